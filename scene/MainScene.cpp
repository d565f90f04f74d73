/*
 * Builds the board scene's object tree and registers the function that does so with the engine.
 * BuildMainScene runs strictly from top to bottom, and later steps use what earlier ones made: the
 * camera, the lasting objects, sound and physics, then the playfield, baskets and menus, and at
 * last the board, which is handed the baskets, its start points and the task text. Positions and
 * sizes come from BoardLayout, while the objects created here are mostly bare anchors that the
 * controllers get references to.
 */
#include "scene/Scenes.h"

#include "board/BasketController.h"
#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/Cloth.h"
#include "engine/Engine.h"
#include "engine/Renderable.h"
#include "scene/BoardInterface.h"
#include "scene/BoardLayout.h"
#include "scene/BoardTemplates.h"
#include "scene/LastingObjects.h"
#include "scene/Popups.h"
#include "scene/TouchHint.h"
#include "services/SoundManager.h"

// "MainScene": the board, its top interface and the menus, as scene values
// (where things are, what they look like, which template makes what). The
// logic lives in board/, menus/ and the other subsystem folders.

namespace {

using L = BoardLayout;

// The position is local to the parent, at depth 0; without a parent the engine gets null and the
// object stands at the top of the scene.
GameObject* Place(Engine& engine, const char* name, Vec2 at, GameObject* parent = nullptr)
{
    GameObject* place = engine.CreateObject(name, parent);
    place->localPosition = {at.x, at.y, 0};
    return place;
}

// Over the board and under its texts: the lit start zone with its edge, and
// the shot's ring.
void AddTouchHint(Engine& engine)
{
    GameObject* hint = engine.CreateObject("Touch Hint");
    auto* touchHint = hint->AddComponent<TouchHint>();
    GameObject* zone = Place(engine, "Start Zone", {0, 0}, hint);
    auto* fill = zone->AddComponent<SpriteRenderer>();
    fill->color = Color::FromHex(0xFFE0A0, 0.12f);
    fill->sortingOrder = 45;
    auto* edge = zone->AddComponent<LineRenderer>();
    edge->color = Color::FromHex(0xFFE0A0, 0.6f);
    edge->width = 0.04f;
    edge->sortingOrder = 46;
    // Zone and ring both start hidden, and TouchHint gets a reference to each, so they stay unseen
    // until something activates them.
    zone->SetActive(false);
    touchHint->startZone = zone;
    GameObject* ring = Place(engine, "Shot Ring", {0, 0}, hint);
    auto* arc = ring->AddComponent<ArcRenderer>();
    // The ring is a band 0.08 wide that starts 0.06 outside the ball's edge, so it never covers
    // the ball it surrounds.
    arc->innerRadius = L::ballRadius + 0.06f;
    arc->outerRadius = L::ballRadius + 0.14f;
    arc->sortingOrder = 38;
    ring->SetActive(false);
    touchHint->ring = ring;
}

void BuildMainScene(Engine& engine)
{
    GameObject* camera = engine.CreateObject("Main Camera");
    camera->localPosition = {0, 0, -10};
    camera->AddComponent<Camera>()->orthographicSize = L::cameraHalfHeight;
    // Start-up fits this camera to the device, so the camera comes first.
    AddLastingObjects(engine);
    AddSoundManager(engine);
    SetUpBoardPhysics(engine);

    AddPlayfield(engine);
    BasketController* leftBasket = AddBasket(engine, Side::left);
    BasketController* rightBasket = AddBasket(engine, Side::right);

    // The menus come first: the board's task texts live on their task panel.
    AddMenuScreens(engine);
    GameObject* boardObject = engine.CreateObject("Board");
    GameObject* ballStart = Place(engine, "Ball Start", L::ballStart, boardObject);
    GameObject* shootoutBallStart = Place(engine, "Shootout Ball Start", L::shootoutBallStart, boardObject);
    GameObject* flippers = Place(engine, "Flippers", {0, 0}, boardObject);
    // The settings are filled before the component attaches, so the controller wakes with its
    // baskets, start points and templates in place.
    boardObject->AddConfiguredComponent<BoardController>([&](BoardController& controller) {
        BoardSettings& board = controller.settings;
        // The templates are functions, stored here and not called: no ball or flipper is made by
        // this assignment.
        board.ballTemplate = BuildBall;
        board.flipperTemplate = BuildFlipperPair;
        board.ballStartTransform = ballStart;
        board.bossLevel_ballStartTransform = shootoutBallStart;
        board.flipperTransform = flippers;
        board.shootoutTreshold = L::shootoutThreshold;
        controller.shotAssist.layout = {L::flipperPivot, L::basketLowest, L::basketHighest};
        board.leftBasket = leftBasket;
        board.rightBasket = rightBasket;
        board.leftNetCloth = leftBasket->gameObject().GetComponentInChildren<Cloth>(true);
        board.rightNetCloth = rightBasket->gameObject().GetComponentInChildren<Cloth>(true);
        board.cheerSound = "cheer";
        board.levelCompleteSound = "level_complete";
        board.disappointmentSound = "disappointment";
        board.buzzerSound = "buzzer";
        board.keyCollectSound = "key";
        board.doubleScoreIndicatorSound = "double_score";
        board.doubleScoreSound = "double_score";
        board.portalSound = "portal";
        board.portalRegenerateSound = "portal_regenerate";
        AddBoardInterface(engine, board);
        // Found by name, so the menus must already be built; without a match both texts stay
        // unset. Normal and shootout tasks share this one field, so writing either replaces what
        // the other showed.
        if (GameObject* task = engine.FindObject("TaskText")) {
            board.missionText = task->GetComponent<TextField>();
            board.shootoutMissionText = task->GetComponent<TextField>();
        }
    });
    AddTouchHint(engine);
}

} // namespace

// Hands over the builder without running it; nothing is created at registration.
void RegisterScenes(Engine& engine) { engine.RegisterScene("MainScene", BuildMainScene); }
