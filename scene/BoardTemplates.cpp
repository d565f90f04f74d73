/*
 * Builds the playfield's solid parts from the BoardLayout numbers: the rails, the ball, the
 * flippers and the two kinds of trigger zone inside a sliding basket. An object's children and
 * colliders are made first, and its controller component is added once the parts it points to
 * exist. Left and right share one set of values, turned over by a sign: side is +1 on the right
 * for walls and flippers, while dir in a basket points to the middle and so is -1 on the right.
 * The colliders here only carry layer numbers; which layers meet is set by SetUpBoardPhysics, so
 * both are needed for zones and flippers to react to balls alone.
 */
#include "scene/BoardTemplates.h"

#include "board/BallController.h"
#include "board/BasketController.h"
#include "board/BasketEntryPoint.h"
#include "board/BasketExitPoint.h"
#include "board/FlipperController.h"
#include "board/KeyManager.h"
#include "engine/Animator.h"
#include "engine/Cloth.h"
#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "engine/Renderable.h"
#include "platform/AudioSource.h"
#include "platform/Collider2D.h"
#include "platform/HingeJoint2D.h"
#include "platform/PhysicsWorld.h"
#include "platform/RigidBody2D.h"
#include "scene/BoardLayout.h"
#include "scene/SceneParts.h"
#include "store/StoreItems.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using L = BoardLayout;

const Color railColor = Color::FromHex(0x7FD1FF);
const Color rimColor = Color::FromHex(0xFF7A21);
const Color netColor = Color::FromHex(0xF4F7FB, 0.9f);

// Draw order of the board, back to front.
constexpr int wallOrder = 5;
constexpr int backboardOrder = 12;
constexpr int rimBackOrder = 14;
constexpr int trailOrder = 25;
// The ball lies between the two halves of the rim (14 and 34) and under the net (32), which makes
// it look as if it drops through the hoop. Moving any of these orders past another breaks that.
constexpr int ballOrder = 30;
constexpr int netOrder = 32;
constexpr int rimFrontOrder = 34;
constexpr int flipperOrder = 36;
constexpr int effectOrder = 40;

GameObject* Child(GameObject& parent, const char* name, Vec2 at = {})
{
    return AddObject(parent.engine(), name, &parent, at);
}

// A rail gets no rigid body, only an open chain of edges. Walls and arches meet because their end
// points coincide, not because they are joined.
void AddRail(Engine& engine, const char* name, std::vector<Vec2> points)
{
    GameObject* rail = engine.CreateObject(name);
    auto* edge = rail->AddComponent<EdgeCollider2D>();
    edge->points = std::move(points);
    edge->friction = L::wallFriction;
    edge->bounciness = L::wallBounciness;
}

// One half of the arched top, from the middle to the shoulder, in `steps`
// straight pieces; mirrored about x = 0.
std::vector<Vec2> Arch(float side, int steps = 8)
{
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        // The angle runs from 0 to a quarter turn, tracing a quarter ellipse 3.15 wide and 1.15
        // high. For side = 1 the first point is (0, 5.55) and the last (3.15, 4.4), which is where
        // Wall starts. steps must be above zero, as it is the divisor.
        float a = static_cast<float>(i) / steps * 1.5707963f;
        points.push_back({side * L::wallX * std::sin(a), L::shoulderY + (L::ceilingY - L::shoulderY) * std::cos(a)});
    }
    return points;
}

// Sets the values that the board's effects share; callers set speed, size and the rest on the
// returned effect. The draw order is set here too, so a caller wanting another one has to assign
// it afterwards, as the ball's trail does.
ParticleEffect* Effect(GameObject& object, int burst, float life, Color from, Color to)
{
    auto* effect = object.AddComponent<ParticleEffect>();
    effect->burstCount = burst;
    effect->lifetime = life;
    effect->duration = life;
    effect->startColor = from;
    effect->endColor = to;
    effect->image = "art/spark.svg";
    effect->sortingOrder = effectOrder;
    return effect;
}

// side is -1 for the left flipper, +1 for the right one; the tip points to
// the middle of the board.
void BuildFlipper(GameObject& pair, const char* name, float side)
{
    GameObject* flipper = Child(pair, name, {side * L::flipperPivot.x, L::flipperPivot.y});
    // Made at its rest angle, so the joint's zero is the rest position.
    float rest = -side * L::flipperRestAngle;
    // The sign turns the right-hand angles into rotations: the right flipper rests at +33 degrees
    // and is raised at -25, the left one rests at -33 and is raised at +25.
    float raised = -side * L::flipperRaisedAngle;
    flipper->localRotation = rest;
    auto* body = flipper->AddComponent<RigidBody2D>();
    // Without gravity the flipper's position depends on the motor and the ball's push, not on its
    // own weight.
    body->gravityScale = 0;
    auto* shape = flipper->AddComponent<PolygonCollider2D>();
    float tip = -side * L::flipperLength;
    float back = side * L::flipperPivotRadius;
    // A tapered bar along local x with its rounded end at the pivot, the origin. On the right it
    // runs from 0.15 behind the pivot to -1.58 at the point of the tip. Mirroring by sign also
    // reverses the winding: counter-clockwise on the right, clockwise on the left.
    shape->points = {{back, 0},
                     {back * 0.7f, L::flipperPivotRadius * 0.7f},
                     {0, L::flipperPivotRadius},
                     {tip, L::flipperTipRadius},
                     {tip - side * L::flipperTipRadius, 0},
                     {tip, -L::flipperTipRadius},
                     {0, -L::flipperPivotRadius},
                     {back * 0.7f, -L::flipperPivotRadius * 0.7f}};
    shape->density = L::flipperDensity;
    shape->friction = L::flipperFriction;
    shape->bounciness = L::flipperBounciness;
    shape->layer = L::flipperLayer;
    auto* hinge = flipper->AddComponent<HingeJoint2D>();
    hinge->useLimits = true;
    // Limits count from the rest angle, so one of them is zero and the other is the whole swing of
    // 58 degrees. Right: -25 - 33 = -58, giving -58 to 0. Left: 25 + 33 = 58, giving 0 to 58. The
    // min and max keep lower below upper on both sides.
    hinge->lowerAngle = std::min(0.0f, raised - rest);
    hinge->upperAngle = std::max(0.0f, raised - rest);
    hinge->useMotor = true;
    // The right flipper rests at its upper limit (turned counter-clockwise,
    // tip down); a press drives it the other way. The left one mirrors it.
    hinge->motorSpeed = side * L::flipperMotorSpeed;
    hinge->maxMotorTorque = L::flipperMotorTorque;

    float pictureLength = L::flipperLength + L::flipperPivotRadius + L::flipperTipRadius;
    // The pictures' round end is on their left: the left flipper shows them as drawn.
    Vec2 pictureSize{side < 0 ? pictureLength : -pictureLength, L::flipperPivotRadius * 2.3f};
    // Centres the picture on the collider rather than on the pivot: the length is 1.5 + 0.15 +
    // 0.08 = 1.73, so the middle lies 0.715 from the pivot towards the tip.
    Vec2 pictureAt{-side * (pictureLength / 2 - L::flipperPivotRadius), 0};
    // One picture per store item, all hidden until the controller shows the
    // equipped one; a hidden picture is never rasterized.
    std::vector<Ref<GameObject>> pictures;
    // The position in the list is the store item's number, so the pictures must be added in item
    // order with none left out.
    for (int item = 0; item < StoreItems::noOfFlipperItems; ++item) {
        GameObject* picture = Child(*flipper, ("Flipper_" + std::to_string(item)).c_str(), pictureAt);
        AddItemPicture(flipper->engine(), *picture, ItemType::flipper, item, pictureSize, flipperOrder);
        picture->SetActive(false);
        pictures.emplace_back(picture);
    }
    flipper->AddConfiguredComponent<FlipperController>([&](FlipperController& controller) {
        // The speed keeps its sign, +620 on the right and -620 on the left. It is the resting
        // direction, and the controller is given no side to work it out from.
        controller.speed = hinge->motorSpeed;
        controller.flipperImages = std::move(pictures);
    });
}

// The basket's animator: "enlarge" grows the hoop, "doubleScore" shows the
// x2 badge, in any combination.
Animator* AddBasketAnimator(GameObject& basket)
{
    constexpr float grow = 0.25f;
    // Every clip below keys both the hoop's scale and the badge's visibility, so a state looks the
    // same whichever state it was entered from. A new state needs both as well. The track names
    // are those of the basket's children made in AddBasket and must change with them.
    auto hoopScale = [](AnimationClip& clip, float from, float to) {
        clip.Track("Hoop", AnimatedProperty::ScaleUniform).Key(0, from).Key(clip.length, to);
    };
    auto badge = [](AnimationClip& clip, bool on) {
        clip.Track("DoubleScore", AnimatedProperty::Visible).Key(0, on ? 1.0f : 0.0f);
        // The pulse ends at the scale it began with, so the looping clips repeat without a jump.
        if (on)
            clip.Track("DoubleScore", AnimatedProperty::ScaleUniform).Key(0, 1).Key(0.3f, 1.2f).Key(0.6f, 1);
    };
    AnimationClip idle(0.1f), enlarge(grow), enlarged(0.1f), shrink(grow);
    AnimationClip doubled(0.6f, true), enlargedDoubled(0.6f, true);
    hoopScale(idle, 1, 1);
    hoopScale(enlarge, 1, L::enlargedScale);
    hoopScale(enlarged, L::enlargedScale, L::enlargedScale);
    hoopScale(shrink, L::enlargedScale, 1);
    hoopScale(doubled, 1, 1);
    hoopScale(enlargedDoubled, L::enlargedScale, L::enlargedScale);
    for (AnimationClip* clip : {&idle, &enlarge, &enlarged, &shrink})
        badge(*clip, false);
    badge(doubled, true);
    badge(enlargedDoubled, true);

    auto* animator = basket.AddComponent<Animator>();
    animator->AddState("Idle", idle);
    animator->AddState("Enlarge", enlarge);
    animator->AddState("Enlarged", enlarged);
    animator->AddState("Shrink", shrink);
    animator->AddState("DoubleScore", doubled);
    animator->AddState("EnlargedDoubleScore", enlargedDoubled);
    // Shrink ends at Idle's scale and has no transition to Idle, so it takes the same ways out. If
    // both flags are set, either first step leads on to EnlargedDoubleScore.
    for (const char* small : {"Idle", "Shrink"}) {
        animator->AddTransition(small, "enlarge", true, "Enlarge");
        animator->AddTransition(small, "doubleScore", true, "DoubleScore");
    }
    // Enlarge likewise has no transition to Enlarged and shares its exits. Enlarged is entered
    // when only the badge goes away, which keeps the hoop at full size instead of playing the
    // growth again.
    for (const char* big : {"Enlarge", "Enlarged"}) {
        animator->AddTransition(big, "enlarge", false, "Shrink");
        animator->AddTransition(big, "doubleScore", true, "EnlargedDoubleScore");
    }
    animator->AddTransition("DoubleScore", "enlarge", true, "EnlargedDoubleScore");
    animator->AddTransition("DoubleScore", "doubleScore", false, "Idle");
    animator->AddTransition("EnlargedDoubleScore", "enlarge", false, "DoubleScore");
    animator->AddTransition("EnlargedDoubleScore", "doubleScore", false, "Enlarged");
    return animator;
}

// Makes a ball-only trigger centred on the opening, with bottom and top measured from the rim
// line. The exit zone from -0.95 to -0.22 becomes a box 0.73 high centred at -0.585. As a child of
// the hoop it follows the hoop's scale.
BoxCollider2D* Zone(GameObject& hoop, const char* name, float dir, float bottom, float top)
{
    GameObject* zone = Child(hoop, name, {dir * L::hoopCentreX(), (bottom + top) / 2});
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->size = {2 * L::zoneHalfWidth, top - bottom};
    box->isTrigger = true;
    box->layer = L::zoneLayer;
    return box;
}

} // namespace

void SetUpBoardPhysics(Engine& engine)
{
    PhysicsWorld* physics = engine.GetSystem<PhysicsWorld>();
    if (!physics)
        return;
    physics->SetGravity({0, L::gravity});
    for (int layer = 0; layer < PhysicsWorld::layerCount; ++layer) {
        bool ball = layer == L::ballLayer;
        // Both layers are switched off against every layer but the ball's, including themselves
        // and each other. Pairs that involve neither keep the setting they had.
        physics->SetLayersMeet(L::zoneLayer, layer, ball);
        physics->SetLayersMeet(L::flipperLayer, layer, ball);
    }
}

// One side's wall: down from the shoulder, then slanting in to the flipper.
std::vector<Vec2> Wall(float side)
{
    // The last point is (1.94, -3.72) on the right, just above and outside the flipper's pivot, so
    // the guide hands the ball over to the flipper. Moving the pivot moves this end along.
    return {{side * L::wallX, L::shoulderY},
            {side * L::wallX, L::guideTopY},
            {side * (L::flipperPivot.x + L::flipperPivotRadius * 0.6f), L::flipperPivot.y + L::flipperPivotRadius * 1.2f}};
}

void AddPlayfield(Engine& engine)
{
    for (float side : {-1.0f, 1.0f}) {
        bool left = side < 0;
        AddRail(engine, left ? "Left Wall" : "Right Wall", Wall(side));
        AddRail(engine, left ? "Left Arch" : "Right Arch", Arch(side));
    }
    // Drawn as one line from flipper to flipper: pieces drawn apart would
    // show a seam where they meet.
    std::vector<Vec2> outline;
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Vec2> wall = Wall(side);
        // Finer than the collider's, so the curve shows no corners.
        std::vector<Vec2> arch = Arch(side, 32);
        if (side < 0) {
            // The left side is walked backwards, from the flipper up to the middle of the arch,
            // and the right side forwards. Each + 1 skips a point the line already has (a shoulder
            // or the middle), leaving 3 + 32 + 32 + 2 = 69 points without doubles.
            outline.insert(outline.end(), wall.rbegin(), wall.rend());
            outline.insert(outline.end(), arch.rbegin() + 1, arch.rend());
        } else {
            outline.insert(outline.end(), arch.begin() + 1, arch.end());
            outline.insert(outline.end(), wall.begin() + 1, wall.end());
        }
    }
    auto* line = engine.CreateObject("Rails")->AddComponent<LineRenderer>();
    line->points = std::move(outline);
    line->width = 0.09f;
    line->color = railColor;
    line->sortingOrder = wallOrder;
}

void BuildBall(GameObject& root)
{
    root.tag = "Ball";
    auto* body = root.AddComponent<RigidBody2D>();
    body->gravityScale = L::ballGravityScale;
    auto* circle = root.AddComponent<CircleCollider2D>();
    circle->radius = L::ballRadius;
    circle->density = L::ballDensity;
    circle->bounciness = L::ballBounciness;
    circle->friction = L::ballFriction;
    circle->layer = L::ballLayer;
    auto* source = root.AddComponent<AudioSource>();

    std::vector<Ref<GameObject>> pictures;
    for (int item = 0; item < StoreItems::noOfBallItems; ++item) {
        GameObject* picture = Child(root, ("Ball_" + std::to_string(item)).c_str());
        AddItemPicture(root.engine(), *picture, ItemType::ball, item, {2 * L::ballRadius, 2 * L::ballRadius},
                       ballOrder);
        picture->SetActive(false);
        pictures.emplace_back(picture);
    }

    GameObject* trail = Child(root, "Trail");
    auto* trailEffect = Effect(*trail, 0, 0.25f, Color::FromHex(0xFFB347, 0.55f), Color::FromHex(0xFF7A21, 0));
    // At 60 particles a second, each living 0.25 s, about 15 are alive at once. The burst count is
    // 0 because the trail is a steady stream.
    trailEffect->ratePerSecond = 60;
    trailEffect->looping = true;
    trailEffect->playOnAwake = true;
    trailEffect->minimumSpeed = 0;
    trailEffect->maximumSpeed = 0.2f;
    trailEffect->startSize = 1.5f * L::ballRadius;
    // Replaces the order set by Effect, which would draw the trail over the ball.
    trailEffect->sortingOrder = trailOrder;

    GameObject* dissolve = Child(root, "Dissolve");
    auto* dissolveEffect = Effect(*dissolve, 40, 0.7f, Color::FromHex(0xFFE6A8), Color::FromHex(0xFFB347, 0));
    dissolveEffect->playOnAwake = true;
    dissolveEffect->minimumSpeed = 0.3f;
    dissolveEffect->maximumSpeed = 1.6f;
    dissolveEffect->startSize = 0.16f;
    dissolve->SetActive(false);

    GameObject* puff = Child(root, "Puff");
    auto* puffEffect = Effect(*puff, 24, 0.45f, Color::FromHex(0xE8EEF6, 0.9f), Color::FromHex(0x9AA7B6, 0));
    puffEffect->playOnAwake = true;
    puffEffect->minimumSpeed = 1.5f;
    puffEffect->maximumSpeed = 3.5f;
    puffEffect->startSize = 0.3f;
    puffEffect->endSize = 0.5f;
    puff->SetActive(false);

    // The lambda holds the local variables by reference and empties the picture list by moving it,
    // so it has to run before this function returns, and only once.
    root.AddConfiguredComponent<BallController>([&](BallController& ball) {
        ball.rb2D = body;
        ball.efxSource = source;
        ball.dribbleSound = "bounce";
        ball.puffFXSound = "puff";
        ball.ballImages = std::move(pictures);
        ball.trailFX = trail;
        ball.disappearFX = dissolve;
        ball.puffFX = puff;
    });
}

void BuildFlipperPair(GameObject& root)
{
    // The pivots are relative to the root, while the guides from AddPlayfield stand in board
    // coordinates; the two fit together when the root is at the origin.
    BuildFlipper(root, "Left Flipper", -1);
    BuildFlipper(root, "Right Flipper", 1);
}

BasketController* AddBasket(Engine& engine, Side side)
{
    bool right = side == Side::right;
    // Towards the middle of the board from the backboard.
    float dir = right ? -1.0f : 1.0f;
    GameObject* basket = engine.CreateObject(right ? "Right Basket" : "Left Basket");
    // The basket's origin is the backboard's face at rim height. It starts parked: at 5.6 the
    // inner edge of the normal hoop is at 5.6 - 1.06 - 0.07 = 4.47, beyond the 4.26 that a tablet
    // shows.
    basket->localPosition = {-dir * L::basketBackX, 1, 0};
    // A kinematic body is moved by code; gravity and the ball's hits leave it where it is.
    basket->AddComponent<RigidBody2D>()->bodyType = BodyType::Kinematic;
    auto* source = basket->AddComponent<AudioSource>();

    GameObject* board = Child(*basket, "Backboard",
                              {-dir * L::backboardThickness / 2, (L::backboardBottom + L::backboardTop) / 2});
    auto* boardBox = board->AddComponent<BoxCollider2D>();
    boardBox->size = {L::backboardThickness, L::backboardTop - L::backboardBottom};
    boardBox->bounciness = L::rimBounciness;
    boardBox->friction = L::wallFriction;
    // The bracket side of the picture goes to the wall.
    AddPicture(*board, "art/backboard_side.svg", {-dir * 0.5f, (L::backboardTop - L::backboardBottom) * 1.12f},
            backboardOrder);

    // Everything the "enlarge" state scales, about the backboard's face.
    GameObject* hoop = Child(*basket, "Hoop");
    // Seen from the side, the rim is two small circles. Their centres are 1 apart, which leaves an
    // opening of 0.86 for a ball 0.6 across. Enlarged, the opening is about 1.16, and the front
    // circle moves out from 1.06 to 1.43.
    for (auto [name, x] : {std::pair{"Rim Back", L::rimBackX}, std::pair{"Rim Front", L::rimFrontX}}) {
        GameObject* rim = Child(*hoop, name, {dir * x, 0});
        auto* circle = rim->AddComponent<CircleCollider2D>();
        circle->radius = L::rimRadius;
        circle->bounciness = L::rimBounciness;
        circle->friction = L::wallFriction;
    }
    float hoopWidth = L::rimFrontX - L::rimBackX + 2 * L::rimRadius;
    GameObject* rimBack = Child(*hoop, "Rim Picture Back", {dir * L::hoopCentreX(), 0.02f});
    AddPicture(*rimBack, "art/rim_back.svg", {hoopWidth, 0.3f}, rimBackOrder);
    GameObject* rimFront = Child(*hoop, "Rim Picture Front", {dir * L::hoopCentreX(), -0.02f});
    AddPicture(*rimFront, "art/rim_front.svg", {hoopWidth, 0.3f}, rimFrontOrder);

    GameObject* net = Child(*hoop, "Net", {dir * L::hoopCentreX(), -0.05f});
    auto* cloth = net->AddComponent<Cloth>();
    cloth->columns = 6;
    cloth->rows = 5;
    // The net hangs from centre to centre of the two rim circles, so it widens with them if their
    // places change.
    cloth->topWidth = L::rimFrontX - L::rimBackX;
    cloth->bottomWidth = 0.55f;
    cloth->height = 0.75f;
    cloth->gravity = {0, L::gravity};
    // Stiff and quickly still: a net that trails far behind a sliding basket
    // reads as a flag, not a net.
    cloth->damping = 0.9f;
    cloth->iterations = 8;
    cloth->color = netColor;
    cloth->lineWidth = 0.035f;
    cloth->sortingOrder = netOrder;

    auto* rimZone = Zone(*hoop, "Rim Zone", dir, L::rimZoneBottom, L::rimZoneTop);
    // With a radius of 0.3, a ball falling into a normal hoop touches this zone when its centre is
    // at -0.22 + 0.3 = 0.08, after it has met the rim zone at 0.5. In an enlarged hoop the top is
    // at -0.297, so contact comes at about 0.
    auto* exitZone = Zone(*hoop, "Exit Zone", dir, L::exitZoneBottom, L::exitZoneTop);

    GameObject* successFX = Child(*hoop, "Success", {dir * L::hoopCentreX(), -0.3f});
    auto* success = Effect(*successFX, 30, 0.6f, Color::FromHex(0xFFE066), Color::FromHex(0xFF7A21, 0));
    success->minimumSpeed = 1.5f;
    success->maximumSpeed = 3.5f;
    success->gravity = 6;

    // The key hangs above the hoop, in the path of a ball coming down.
    GameObject* key = Child(*hoop, "Key", {dir * L::hoopCentreX(), 0.85f});
    auto* keyZone = key->AddComponent<CircleCollider2D>();
    keyZone->radius = 0.25f;
    keyZone->isTrigger = true;
    keyZone->layer = L::zoneLayer;
    GameObject* rays = Child(*key, "Rays");
    AddPicture(*rays, "art/glow.svg", {0.8f, 0.8f}, ballOrder - 2);
    GameObject* keyImage = Child(*key, "Key Image");
    AddPicture(*keyImage, "art/key.svg", {0.42f, 0.42f}, ballOrder - 1);
    key->AddConfiguredComponent<KeyManager>([&](KeyManager& keyManager) {
        keyManager.keyImage = keyImage;
        keyManager.fx_rays = rays;
    });
    key->SetActive(false);

    // The badge hangs on the basket, not on the hoop, so the hoop's growth does not multiply the
    // badge's own pulse.
    GameObject* badge = Child(*basket, "DoubleScore", {dir * L::hoopCentreX(), 1.2f});
    AddPicture(*badge, "art/double_score.svg", {0.7f, 0.5f}, effectOrder);
    badge->SetActive(false);

    Animator* animator = AddBasketAnimator(*basket);
    auto* controller = basket->AddConfiguredComponent<BasketController>([&](BasketController& values) {
        values.side = side;
        values.xCoord_front = -dir * L::basketFrontX;
        values.xCoord_back = -dir * L::basketBackX;
        values.yLowerBound = L::basketLowest;
        values.yUpperBound = L::basketHighest;
        values.pingpongBound = L::pingpongBound;
        values.dunkSound = "dunk";
        values.enlargeSound = "enlarge";
        values.efxSource = source;
        values.successFX = success;
        values.key = key;
        values.basketAnimator = animator;
    });
    // The order matters: both zones need the controller, and the exit zone also needs the entry
    // component, so it comes last.
    auto* entry = rimZone->gameObject().AddConfiguredComponent<BasketEntryPoint>(
        [controller](BasketEntryPoint& zone) { zone.basketController = controller; });
    exitZone->gameObject().AddConfiguredComponent<BasketExitPoint>([controller, entry](BasketExitPoint& zone) {
        zone.basketController = controller;
        zone.entryPoint = entry;
    });
    return controller;
}
