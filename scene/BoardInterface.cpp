#include "scene/BoardInterface.h"

#include "board/BoardController.h"
#include "board/BoardSettings.h"
#include "board/BonusController.h"
#include "board/BonusTimerManager.h"
#include "board/CounterManager.h"
#include "board/ObjectCollector.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "engine/Renderable.h"
#include "platform/AudioSource.h"
#include "platform/Collider2D.h"
#include "scene/BoardLayout.h"
#include "scene/SceneParts.h"
#include "services/TextLocalizerUI.h"
#include "store/StoreItems.h"

#include <array>
#include <string>
#include <vector>

namespace {

using L = BoardLayout;

// Draw order of the interface, above the board.
constexpr int backgroundOrder = -100;
constexpr int collectibleOrder = 28;
constexpr int uiOrder = 60;
// Above the board's pieces and under the interface.
constexpr int flashOrder = 41;

const Color white = Color::FromHex(0xFFFFFF);
const Color gold = Color::FromHex(0xFFD54A);
const Color timerYellow = Color::FromHex(0xFFE066);

TextField* Text(GameObject& object, float height, Color color, const char* key = nullptr)
{
    auto* field = object.AddComponent<TextField>();
    field->height = height;
    field->color = color;
    field->sortingOrder = uiOrder + 2;
    if (key) {
        auto* localizer = object.AddComponent<TextLocalizerUI>();
        localizer->textField = field;
        localizer->key = key;
    }
    return field;
}

// A state that pops its object up and settles it, as the score texts and
// the compliment do when they change.
AnimationClip Pop(float seconds, bool fadeOut)
{
    AnimationClip clip(seconds);
    clip.Track("", AnimatedProperty::ScaleUniform).Key(0, 0.6f).Key(0.12f, 1.25f).Key(0.25f, 1);
    if (fadeOut)
        clip.Track("", AnimatedProperty::ColorA).Key(0, 1).Key(seconds * 0.7f, 1).Key(seconds, 0);
    return clip;
}

void BuildCounter(GameObject& root)
{
    AddPicture(root, "art/check_box.svg", {0.34f, 0.34f}, uiOrder);
    GameObject* mark = root.engine().CreateObject("CheckMark", &root);
    AddPicture(*mark, "art/check_mark.svg", {0.34f, 0.34f}, uiOrder + 1);
    mark->SetActive(false);
    AnimationClip tick(0.3f);
    tick.Track("CheckMark", AnimatedProperty::ScaleUniform).Key(0, 0.3f).Key(0.15f, 1.3f).Key(0.3f, 1);
    root.AddComponent<Animator>()->AddState("CounterAnimation", tick);
    root.AddComponent<AudioSource>();
    root.AddConfiguredComponent<CounterManager>([mark](CounterManager& counter) {
        counter.checkMark = mark;
        counter.dingSound = "ding";
    });
}

void BuildBonus(GameObject& root)
{
    auto* source = root.AddComponent<AudioSource>();
    auto* zone = root.AddComponent<CircleCollider2D>();
    zone->radius = 0.4f;
    zone->isTrigger = true;
    zone->layer = L::zoneLayer;
    zone->SetEnabled(false);
    std::vector<Ref<GameObject>> iconObjects;
    // One icon per bonus type, in type order; only three types are ever put on the board.
    const std::array<const char*, 5> icons{"art/spark.svg", "art/bonus_enlarge.svg", "art/bonus_double.svg",
                                           "art/spark.svg", "art/bonus_nofail.svg"};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        GameObject* icon = root.engine().CreateObject("Bonus_" + std::to_string(i), &root);
        AddPicture(*icon, icons[i], {0.75f, 0.75f}, collectibleOrder + 1);
        icon->SetActive(false);
        iconObjects.push_back(icon);
    }
    GameObject* collect = root.engine().CreateObject("CollectFX", &root);
    auto* burst = collect->AddComponent<ParticleEffect>();
    burst->burstCount = 30;
    burst->playOnAwake = true;
    burst->image = "art/spark.svg";
    burst->startColor = gold;
    burst->minimumSpeed = 1;
    burst->maximumSpeed = 3;
    burst->lifetime = 0.6f;
    burst->sortingOrder = collectibleOrder + 2;
    collect->SetActive(false);
    root.AddConfiguredComponent<BonusController>([&](BonusController& bonus) {
        bonus.bonusParentObject = &root;
        bonus.xLowerBound = -1.8f;
        bonus.xUpperBound = 1.8f;
        bonus.yLowerBound = -1.5f;
        bonus.yUpperBound = 2.5f;
        bonus.bonusAppearSound = "bonus_appear";
        bonus.bonusCollectSound = "bonus_collect";
        bonus.efxSource = source;
        bonus.coll = zone;
        bonus.bonuses = iconObjects;
        bonus.bonusCollectFX = collect;
    });
}

// A diamond or star of a layout: picture, turning glow, float, touch zone.
void AddCollectible(Engine& engine, GameObject& layout, Vec2 at, int index)
{
    GameObject* object = AddObject(engine, "Collectible_" + std::to_string(index), &layout, at);
    GameObject* glow = AddObject(engine, "Glow", object);
    AddPicture(*glow, "art/glow.svg", {0.9f, 0.9f}, collectibleOrder - 1);
    std::array<const char*, 2> pictures{"art/diamond.svg", "art/star.svg"};
    std::array<Ref<GameObject>, 2> shown;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        GameObject* picture = AddObject(engine, i == 0 ? "Diamond" : "Star", object);
        AddPicture(*picture, pictures[i], {0.5f, 0.5f}, collectibleOrder);
        picture->SetActive(i == 0);
        shown[i] = picture;
    }
    AnimationClip floating(1.6f, true);
    floating.Track("Diamond", AnimatedProperty::PositionY).Key(0, 0).Key(0.8f, 0.08f).Key(1.6f, 0);
    floating.Track("Star", AnimatedProperty::PositionY).Key(0, 0).Key(0.8f, 0.08f).Key(1.6f, 0);
    auto* animator = object->AddComponent<Animator>();
    animator->AddState("Still", AnimationClip(0.1f));
    animator->AddState("ObjectFloatAnimation", floating);
    auto* source = object->AddComponent<AudioSource>();
    auto* zone = object->AddComponent<CircleCollider2D>();
    zone->radius = 0.25f;
    zone->isTrigger = true;
    zone->layer = L::zoneLayer;
    object->AddConfiguredComponent<ObjectCollector>([&](ObjectCollector& collector) {
        collector.glow = glow;
        collector.collectedObjects = shown;
        collector.objectAnimator = animator;
        collector.efxSource = source;
        collector.objectCollectSound = "object_collect";
        collector.coll = zone;
    });
}

GameObject* Layout(Engine& engine, const std::string& name, const std::vector<Vec2>& points)
{
    GameObject* layout = AddObject(engine, name, nullptr);
    for (std::size_t i = 0; i < points.size(); ++i)
        AddCollectible(engine, *layout, points[i], static_cast<int>(i));
    layout->SetActive(false);
    return layout;
}

// Seven star layouts, for the challenge numbers 0-2, 3-5, ... 18-19, and
// the diamond layout: spread over the space the shots reach, clear of the
// baskets' lanes along the walls.
std::vector<std::vector<Vec2>> StarLayouts()
{
    return {
        {{-1.2f, 1.0f}, {0, 2.2f}, {1.2f, 1.0f}, {0, -0.2f}, {-0.6f, 3.2f}, {0.6f, 3.2f}},
        {{-1.5f, 0.0f}, {-0.8f, 1.5f}, {0, 3.0f}, {0.8f, 1.5f}, {1.5f, 0.0f}, {0, 0.8f}},
        {{-1.6f, 2.8f}, {-0.8f, 2.0f}, {0, 1.2f}, {0.8f, 2.0f}, {1.6f, 2.8f}, {0, -0.4f}},
        {{-1.0f, -0.5f}, {1.0f, -0.5f}, {-1.4f, 1.4f}, {1.4f, 1.4f}, {-0.5f, 3.1f}, {0.5f, 3.1f}},
        {{0, -0.8f}, {0, 0.4f}, {0, 1.6f}, {0, 2.8f}, {-1.3f, 2.2f}, {1.3f, 2.2f}},
        {{-1.7f, 3.2f}, {1.7f, 3.2f}, {-1.1f, 1.8f}, {1.1f, 1.8f}, {-0.5f, 0.4f}, {0.5f, 0.4f}},
        {{-0.9f, 0.2f}, {0.9f, 0.2f}, {-1.5f, 2.0f}, {1.5f, 2.0f}, {0, 1.1f}, {0, 3.3f}},
    };
}

const std::vector<Vec2> diamondPoints{{-1.6f, 3.0f}, {-0.5f, 3.3f}, {0.5f, 3.3f}, {1.6f, 3.0f},
                                      {-1.2f, 1.6f}, {0, 2.0f},     {1.2f, 1.6f}, {-0.7f, 0.3f},
                                      {0.7f, 0.3f},  {0, -0.9f}};

} // namespace

void AddBoardInterface(Engine& engine, BoardSettings& board)
{
    // Backgrounds: the court the first level shows is index 3.
    auto background = [&engine](const char* name, const char* image, bool shown) {
        GameObject* object = AddObject(engine, name, nullptr);
        AddPicture(*object, image, {8.6f, 14}, backgroundOrder);
        object->SetActive(shown);
        return Ref<GameObject>(object);
    };
    board.defaultBackgroundImages = {background("Background_0", "art/background_hardwood.svg", false),
                                     background("Background_1", "art/background_street.svg", false),
                                     background("Background_2", "art/background_night.svg", false),
                                     background("Background_3", "art/background_court.svg", true),
                                     background("Background_4", "art/background_ocean.svg", false)};
    board.bossLevelBackground = background("Boss Background", "art/background_boss.svg", false);
    board.challengeBackgroundImages = {
        background("Challenge Background Timed", "art/background_challenge_timed.svg", false),
        background("Challenge Background Shootout", "art/background_challenge_shootout.svg", false),
        background("Challenge Background Star", "art/background_challenge_star.svg", false)};
    // Indexed by item number; item 0 stands for the defaults above and is
    // never shown on the board.
    for (int item = 0; item < StoreItems::noOfBackgroundItems; ++item)
        board.storeBackgroundImages.push_back(background(("Store Background " + std::to_string(item)).c_str(),
                                                         StoreItems::ImagePath(ItemType::background, item).c_str(),
                                                         false));

    // The top interface, inside the arch on every screen: the board puts it
    // there on phones and tablets, and tall screens keep the band above the
    // arch for the gem counter and the settings button.
    GameObject* ui = AddObject(engine, "Board UI", nullptr, BoardController::UIPosition.xy());
    ui->localPosition.z = BoardController::UIPosition.z;
    board.uiTransform = ui;

    GameObject* levelBoard = AddObject(engine, "Level Score Board", ui, {0, -0.45f});
    GameObject* levelNo = AddObject(engine, "Level Number", levelBoard, {0, 0.42f});
    // Narrower than the gap between the bonus timer and the key row.
    Text(*levelNo, 0.38f, white, "Level_Number")->maxWidth = 2.6f;
    board.levelNo = levelNo->GetComponent<TextLocalizerUI>();
    // The board fills the number in; left to itself the field would show the bare format.
    board.levelNo->updatedInternally = true;
    levelBoard->SetActive(false);
    board.levelScoreBoard = levelBoard;
    board.counterTemplate = BuildCounter;

    GameObject* challengeBoard = AddObject(engine, "Challenge Score Board", ui, {0, -0.25f});
    GameObject* bar = AddObject(engine, "Time Bar", challengeBoard, {0, 0.3f});
    AddPicture(*bar, "art/bar_back.svg", {3, 0.3f}, uiOrder);
    // Scaled along x from its left end to show the time used.
    GameObject* mask = AddObject(engine, "Time Bar Fill", bar, {-1.5f, 0});
    mask->localScale = {0, 1};
    GameObject* fill = AddObject(engine, "Fill", mask, {1.5f, 0});
    AddPicture(*fill, "art/bar.svg", {3, 0.3f}, uiOrder + 1);
    board.challengeProgressBar = bar;
    board.challengeProgressBarMask = mask;
    GameObject* clock = AddObject(engine, "Clock", challengeBoard, {-1.85f, 0.3f});
    AddPicture(*clock, "art/clock.svg", {0.42f, 0.42f}, uiOrder + 2);
    board.missionTimerImage = clock;
    GameObject* bossText = AddObject(engine, "Boss Level Text", challengeBoard, {0, 0.75f});
    Text(*bossText, 0.36f, Color::FromHex(0xFF6B6B), "Board_BossLevel")->maxWidth = 2.6f;
    bossText->SetActive(false);
    board.bossLevelText = bossText;
    GameObject* shootoutText = AddObject(engine, "Shootout Text", challengeBoard, {0, 0.75f});
    Text(*shootoutText, 0.36f, gold, "Board_Shootout")->maxWidth = 2.6f;
    shootoutText->SetActive(false);
    board.shootoutText = shootoutText;
    // Balls left, where timed levels show their clock: a ball and the count,
    // shown with the caption.
    GameObject* ballsLeft = AddObject(engine, "Shootout Ball Count", shootoutText, {-0.02f, -0.45f});
    board.shootoutBallCountText = Text(*ballsLeft, 0.42f, white);
    board.shootoutBallCountText->align = TextAlign::Left;
    GameObject* ballIcon = AddObject(engine, "Ball Icon", ballsLeft, {-0.28f, 0});
    AddPicture(*ballIcon, "art/ball_basketball.svg", {0.38f, 0.38f}, uiOrder);
    challengeBoard->SetActive(false);
    board.challengeScoreBoard = challengeBoard;

    GameObject* endlessBoard = AddObject(engine, "Endless Score Board", ui, {0, -0.2f});
    GameObject* score = AddObject(engine, "Score", endlessBoard, {0, 0});
    board.scoreText = Text(*score, 0.8f, white);
    auto* scoreAnimator = score->AddComponent<Animator>();
    scoreAnimator->AddState("Still", AnimationClip(0.1f));
    scoreAnimator->AddState("ScoreTextAnimation", Pop(0.3f, false));
    board.scoreTextAnimator = scoreAnimator;
    GameObject* best = AddObject(engine, "Best Score", endlessBoard, {0.0f, 0.64f});
    board.bestScoreText = Text(*best, 0.32f, gold);
    board.bestScoreText->align = TextAlign::Left;
    GameObject* crown = AddObject(engine, "Crown", best, {-0.22f, 0.01f});
    AddPicture(*crown, "art/crown.svg", {0.32f, 0.32f}, uiOrder);
    endlessBoard->SetActive(false);
    board.endlessScoreBoard = endlessBoard;

    // Keys and the bonus timer flank the level number, clear of ten counters below.
    GameObject* keys = AddObject(engine, "Keys", ui, {1.75f, 0.06f});
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = AddObject(engine, "Key Slot " + std::to_string(i), keys, {0.42f * static_cast<float>(i - 1), 0});
        AddPicture(*slot, "art/key_slot.svg", {0.4f, 0.4f}, uiOrder);
        GameObject* key = AddObject(engine, "Key", slot);
        AddPicture(*key, "art/key.svg", {0.4f, 0.4f}, uiOrder + 1);
        key->SetActive(false);
        board.keys.push_back(key);
    }
    keys->SetActive(false);
    board.keysUI = keys;

    // Under the time bar, where the other levels have their counters.
    GameObject* collected = AddObject(engine, "Collected Objects", ui, {0, -0.5f});
    for (int i = 0; i < 2; ++i) {
        GameObject* icon = AddObject(engine, i == 0 ? "Diamond Icon" : "Star Icon", collected, {-0.3f, 0});
        AddPicture(*icon, i == 0 ? "art/diamond.svg" : "art/star.svg", {0.45f, 0.45f}, uiOrder);
        icon->SetActive(false);
        board.collectedObjectImages[static_cast<std::size_t>(i)] = icon;
    }
    GameObject* count = AddObject(engine, "Count", collected, {-0.02f, 0});
    board.collectedObjectCountText = Text(*count, 0.42f, white);
    board.collectedObjectCountText->align = TextAlign::Left;
    board.collectedObjectCountText->text = "0";
    collected->SetActive(false);
    board.collectedObjectCounter = collected;

    // Prompts and compliment, over the middle of the board.
    GameObject* start = AddObject(engine, "Start Text", nullptr, {0, -2.2f});
    Text(*start, 0.5f, Color::FromHex(0xFFE0A0), "Board_StartText");
    board.startText = start;
    GameObject* shoot = AddObject(engine, "Shoot Text", nullptr, {0, -2.2f});
    Text(*shoot, 0.5f, Color::FromHex(0xFFE0A0), "Board_ShootText");
    shoot->SetActive(false);
    board.shootText = shoot;
    GameObject* compliment = AddObject(engine, "Compliment", nullptr, {0, 3.4f});
    Text(*compliment, 0.7f, gold, "Compliment_");
    board.complimentText = compliment->GetComponent<TextLocalizerUI>();
    // Only ever shows a drawn compliment, never the key itself.
    board.complimentText->updatedInternally = true;
    auto* complimentAnimator = compliment->AddComponent<Animator>();
    AnimationClip hidden(0.1f);
    hidden.Track("", AnimatedProperty::ColorA).Key(0, 0);
    complimentAnimator->AddState("Hidden", hidden);
    complimentAnimator->AddState("ComplimentTextAnimation", Pop(1.2f, true));
    board.complimentAnimator = complimentAnimator;

    // Flash, camera shake and confetti of a basket and a win. The flash is a
    // short bright burst at the hoop scored through, not a veil over the screen.
    GameObject* flash = AddObject(engine, "Flash", nullptr);
    auto* flashSprite = AddPicture(*flash, "art/score_burst.svg", {2.6f, 2.6f}, flashOrder);
    flashSprite->color = Color::FromHex(0xFFF3C4, 0);
    auto* flashAnimator = flash->AddComponent<Animator>();
    AnimationClip dark(0.1f);
    dark.Track("", AnimatedProperty::ColorA).Key(0, 0);
    AnimationClip flashClip(0.25f);
    flashClip.Track("", AnimatedProperty::ColorA).Key(0, 0.95f).Key(0.08f, 0.8f).Key(0.25f, 0);
    flashClip.Track("", AnimatedProperty::ScaleUniform).Key(0, 0.45f).Key(0.08f, 1).Key(0.25f, 1.25f);
    flashAnimator->AddState("Clear", dark);
    flashAnimator->AddState("FlashAnimation", flashClip);
    board.flashAnimator = flashAnimator;
    if (GameObject* camera = engine.FindObject("Main Camera")) {
        auto* shake = camera->AddComponent<Animator>();
        AnimationClip still(0.1f);
        still.Track("", AnimatedProperty::PositionX).Key(0, 0);
        AnimationClip shaking(0.3f);
        shaking.Track("", AnimatedProperty::PositionX)
            .Key(0, 0).Key(0.05f, 0.09f).Key(0.1f, -0.08f).Key(0.15f, 0.06f).Key(0.2f, -0.04f).Key(0.3f, 0);
        shaking.Track("", AnimatedProperty::PositionY).Key(0, 0).Key(0.07f, -0.06f).Key(0.16f, 0.04f).Key(0.3f, 0);
        shake->AddState("Still", still);
        shake->AddState("CameraShakeAnimation", shaking);
        board.cameraAnimator = shake;
    }
    GameObject* confetti = AddObject(engine, "Confetti", nullptr, {0, 5.8f});
    auto* confettiFX = confetti->AddComponent<ParticleEffect>();
    confettiFX->burstCount = 160;
    confettiFX->lifetime = 2.5f;
    confettiFX->duration = 2.5f;
    confettiFX->direction = -90;
    confettiFX->spread = 140;
    confettiFX->minimumSpeed = 2;
    confettiFX->maximumSpeed = 6;
    confettiFX->gravity = 4;
    confettiFX->startSize = 0.16f;
    confettiFX->endSize = 0.1f;
    confettiFX->palette = {Color::FromHex(0xFF4FA3), Color::FromHex(0x4FC3FF), Color::FromHex(0xFFD54A),
                           Color::FromHex(0x5EE07A), Color::FromHex(0xFF8A3D), Color::FromHex(0xFFFFFF)};
    confettiFX->endColor = Color::FromHex(0xFFFFFF, 0.3f);
    confettiFX->maximumSpin = 540;
    // Behind the interface's texts and counters: they stay readable through it.
    confettiFX->sortingOrder = uiOrder - 1;
    board.confettiFX = confettiFX;

    // Where a ball drains: a glow rising from the bottom edge and a puff.
    GameObject* drain = AddObject(engine, "Drain Flash", nullptr);
    auto* drainSprite = AddPicture(*drain, "art/score_burst.svg", {2.2f, 2.2f}, flashOrder);
    drainSprite->color = Color::FromHex(0xFF5A3C, 0);
    auto* drainAnimator = drain->AddComponent<Animator>();
    drainAnimator->AddState("Clear", dark);
    AnimationClip drainClip(0.6f);
    drainClip.Track("", AnimatedProperty::ColorA).Key(0, 0.9f).Key(0.15f, 0.75f).Key(0.6f, 0);
    drainClip.Track("", AnimatedProperty::ScaleUniform).Key(0, 0.5f).Key(0.15f, 1).Key(0.6f, 1.3f);
    drainAnimator->AddState("DrainFlashAnimation", drainClip);
    board.drainFlashAnimator = drainAnimator;
    GameObject* puff = AddObject(engine, "Drain Puff", nullptr);
    auto* puffFX = puff->AddComponent<ParticleEffect>();
    puffFX->burstCount = 24;
    puffFX->image = "art/score_burst.svg";
    puffFX->direction = 90;
    puffFX->spread = 120;
    puffFX->minimumSpeed = 1.5f;
    puffFX->maximumSpeed = 3.5f;
    puffFX->gravity = 3;
    puffFX->lifetime = 0.6f;
    puffFX->startSize = 0.3f;
    puffFX->endSize = 0.05f;
    puffFX->startColor = Color::FromHex(0xFFB08A);
    puffFX->endColor = Color::FromHex(0xFF5A3C, 0);
    puffFX->sortingOrder = flashOrder;
    board.drainPuffFX = puffFX;

    // Layouts of the diamond level and of the star challenges.
    board.diamondLevel = Layout(engine, "Diamond Level", diamondPoints);
    std::vector<std::vector<Vec2>> stars = StarLayouts();
    for (std::size_t i = 0; i < stars.size(); ++i)
        board.starLevels.push_back(Layout(engine, "Star Level " + std::to_string(i), stars[i]));

    // The no-fail platform under the flippers and the portal a saved ball
    // comes out of: above the ball's start, so it drops in the usual way.
    GameObject* safety = AddObject(engine, "No Fail Portal", nullptr, {0, -5.0f});
    AddPicture(*safety, "art/portal.svg", {2.4f, 0.7f}, collectibleOrder);
    safety->SetActive(false);
    board.noFailPortal = safety;
    GameObject* regeneration = AddObject(engine, "Regeneration Portal", nullptr, {L::ballStart.x, L::ballStart.y - 0.35f});
    AddPicture(*regeneration, "art/portal.svg", {1.2f, 0.4f}, collectibleOrder);
    regeneration->SetActive(false);
    board.regenerationPortal = regeneration;
    GameObject* platform = AddObject(engine, "Right Platform", nullptr, {L::ballStart.x, L::ballStart.y - 0.45f});
    AddPicture(*platform, "art/ledge.svg", {0.9f, 0.18f}, collectibleOrder - 2);
    // Holds the ball while the level waits for its first touch, seen as the
    // ball drops from it, then gone: left standing it would sit over
    // compliments and collectibles for the whole level.
    AnimationClip dropped(0.9f);
    dropped.Track("", AnimatedProperty::ColorA).Key(0, 1).Key(0.4f, 1).Key(0.9f, 0);
    auto* platformAnimator = platform->AddComponent<Animator>();
    platformAnimator->AddState("Holding", AnimationClip());
    platformAnimator->AddState("Dropped", dropped);
    platformAnimator->AddTransition("Holding", "ballDropped", true, "Dropped");
    platform->SetActive(false);
    board.rightPlatform = platform;

    // The bonus pick-up and its timer ring. Each half of the ring turns away
    // under a mask over its own side as the time runs, the right half first.
    board.bonusTemplate = BuildBonus;
    GameObject* timer = AddObject(engine, "Bonus Timer", ui, {-1.8f, 0.06f});
    GameObject* ring = AddObject(engine, "Ring", timer);
    AddPicture(*ring, "art/timer_ring.svg", {0.62f, 0.62f}, uiOrder);
    auto addHalf = [&](const char* name, float sweep) {
        GameObject* half = AddObject(engine, name, timer);
        auto* arc = half->AddComponent<ArcRenderer>();
        // On the track of the ring's picture.
        arc->innerRadius = 0.223f;
        arc->outerRadius = 0.281f;
        arc->startAngle = arc->maskStart = 90;
        arc->sweep = arc->maskSweep = sweep;
        arc->color = timerYellow;
        arc->sortingOrder = uiOrder + 1;
        return half;
    };
    GameObject* rightHalf = addHalf("Right Half", -180);
    GameObject* leftHalf = addHalf("Left Half", 180);
    std::vector<Ref<GameObject>> timerIcons;
    const std::array<const char*, 5> icons{"art/spark.svg", "art/bonus_enlarge.svg", "art/bonus_double.svg",
                                           "art/spark.svg", "art/bonus_nofail.svg"};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        GameObject* icon = AddObject(engine, "Icon_" + std::to_string(i), timer);
        AddPicture(*icon, icons[i], {0.4f, 0.4f}, uiOrder + 2);
        icon->SetActive(false);
        timerIcons.push_back(icon);
    }
    auto* timerSource = timer->AddComponent<AudioSource>();
    auto* timerManager = timer->AddConfiguredComponent<BonusTimerManager>([&](BonusTimerManager& manager) {
        manager.timerImage = ring;
        manager.progressBarRightPart = rightHalf;
        manager.progressBarLeftPart = leftHalf;
        manager.bonuses = timerIcons;
        manager.efxSource = timerSource;
        manager.disappearSound = "timer_vanish";
    });
    timer->SetActive(false);
    board.bonusTimer = timer;
    board.bonusTimerManager = timerManager;

    // A cradle under the waiting ball, clear of the counters above it.
    GameObject* rack = AddObject(engine, "Shootout Ball Generator", nullptr, {L::shootoutBallStart.x, L::shootoutBallStart.y - 0.155f});
    AddPicture(*rack, "art/ball_rack.svg", {0.9f, 0.4f}, collectibleOrder);
    rack->SetActive(false);
    board.shootoutBallGenerator = rack;
}
