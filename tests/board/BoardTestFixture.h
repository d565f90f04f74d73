/*
 * Builds a complete small game around one board, so that tests can open a level, play it frame by
 * frame and look at the result. Open throws the old engine away, loads a new scene through
 * BuildScene, puts the player state into the controller and runs one frame, in which the board
 * sets itself up. The other helpers work on that running scene: some step time or feed input,
 * others read the board or the analytics file. References and pointers taken from a scene are good
 * only until the next Open or reload.
 */
#pragma once

#include "board/BoardController.h"
#include "board/BonusController.h"
#include "board/BonusTimerManager.h"
#include "board/CounterManager.h"
#include "board/KeyManager.h"
#include "board/ObjectCollector.h"
#include "engine/ParticleEffect.h"
#include "menus/MenuController.h"
#include "platform/Collider2D.h"
#include "platform/PhysicsWorld.h"
#include "progression/Challenges.h"
#include "progression/DailyMissions.h"
#include "store/StoreItems.h"
#include "tests/core/GameFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// A small board scene, registered as "MainScene" so that the menus' reloads
// rebuild it: the lasting objects, a menu controller with its end-of-level
// popups, and a board whose scene values are plain stand-ins (no baskets:
// tests score by calling the board directly). Collectible layouts hold
// `layoutSize` stars or diamonds each.
class BoardTest : public GameFixture {
protected:
    // Layout spaces the items for this number: twelve of them, 0.4 apart, run from x -2.2 to 2.2,
    // so another count would no longer be centred.
    static constexpr int layoutSize = 12;
    // The background tests expect endless mode to show index 3, so there must be at least four.
    static constexpr int defaultBackgrounds = 5;
    // The tests use store item 2 as a valid index and 20 as one past the end; a new count has to
    // keep both true.
    static constexpr int storeBackgrounds = 3;

    BoardTest()
    {
        // These values are static and outlive an engine, so without the reset a test would start
        // with what the one before it left.
        DailyMissions::ResetMissionProgress();
        StoreItems::unlockItemCounter = 0;
        GameController::activeBackgroundItemNo = 0;
    }

    // Starts the engine with the board scene loaded; the board sets itself
    // up at the first frame, so set the player state in between.
    void Open(GameMode mode, int level, bool startDirectly = true,
              const std::function<void(GameController&)>& adjust = {})
    {
        // The old engine is destroyed before the new one is made. The assignment below alone would
        // construct the new one first, and for a while two engines would exist side by side.
        engine.reset();
        engine = std::make_unique<Engine>();
        engine->AddSystem<PhysicsWorld>();
        // The builder is stored under the scene's name and runs again on a reload. It captures the
        // fixture, which therefore has to outlive the engine's use of it.
        engine->RegisterScene("MainScene", [this](Engine& e) { BuildScene(e); });
        engine->LoadSceneImmediately("MainScene");
        GameController& gc = controller();
        gc.gameMode = mode;
        gc.currentLevel = level;
        gc.startGame = startDirectly;
        // An empty std::function converts to false, so the default argument skips the call. The
        // callback comes after the assignments above and can override mode, level or start flag.
        if (adjust)
            adjust(gc);
        Frames(1);
    }

    // Valid only after Open, since the instance is dereferenced without a check.
    BoardController& board() const { return *BoardController::instance; }
    MenuController& menu() const { return *MenuController::instance; }

    // An empty reference counts as not shown, so a false result does not prove that the object
    // exists. Only the object's own flag is asked for.
    bool Shown(const Ref<GameObject>& object) const { return object && object->activeSelf(); }

    int TickedCounters() const
    {
        int ticked = 0;
        // The condition adds 1 or 0. A counter that is empty or has no check mark adds 0 and is
        // not dereferenced.
        for (const auto& counter : board().state().counters)
            ticked += counter && counter->checkMark && counter->checkMark->activeSelf();
        return ticked;
    }

    // A touch in the lower part of the screen, held for a frame, then let go.
    void Tap()
    {
        // Press and release get a frame each, so that the game can see the pointer down before it
        // goes up.
        Input::PointerDown({540, 200});
        Frames(1);
        Input::PointerUp({540, 200});
        Frames(1);
    }

    // One second is 100 frames. Adding 0.5 before the cast rounds to the nearest frame, so a
    // product just under a whole number does not lose one: 0.2 gives 20.5 and then 20.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 100 + 0.5f)); }

    // Starts a level that was opened directly and waits until it is in play.
    void StartPlay()
    {
        // The tap is followed by at most 400 frames, or four seconds. If play has not begun by
        // then the loop simply ends without failing, so a test that relies on it should check
        // gameInProgress.
        Tap();
        for (int i = 0; i < 400 && !board().state().gameInProgress; ++i)
            Frames(1);
    }

    // Puts the ball at y -8, well below the flippers at -4. This only moves it; the caller must
    // run frames for the board to react. The index has to name an existing ball, as it is not
    // checked.
    void DropBall(int index = 0)
    {
        board().state().balls[index]->SetPosition({0, -8, 0});
    }

    // Gives one name per analytics line, in file order: an event contributes its own name, and a
    // line of another kind contributes that kind.
    std::vector<std::string> EventNames()
    {
        std::vector<std::string> names;
        for (const auto& line : ReadLines("analytics.jsonl"))
            names.push_back(line["kind"] == "event" ? line["name"] : line["kind"]);
        return names;
    }

    int Count(const std::vector<std::string>& names, const std::string& name)
    {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    // Popups start inactive, so one that is found active was opened during the test.
    GameObject* Popup(Engine& e, GameObject* parent, const char* name)
    {
        GameObject* popup = e.CreateObject(name, parent);
        popup->SetActive(false);
        return popup;
    }

    void BuildScene(Engine& e)
    {
        e.CreateObject("Main Camera")->AddComponent<Camera>();
        AddLastingObjects(e);

        GameObject* menuObject = e.CreateObject("MenuController");
        auto* menuController = menuObject->AddComponent<MenuController>();
        menuController->settings.saveMePopup = Popup(e, menuObject, "SaveMe");
        menuController->settings.successPopup = Popup(e, menuObject, "Success");
        menuController->settings.failPopup = Popup(e, menuObject, "Fail");
        menuController->settings.bossLevelFailPopup = Popup(e, menuObject, "BossFail");
        menuController->settings.challengeLevelEndPopup = Popup(e, menuObject, "ChallengeEnd");
        menuController->settings.diamondLevelPopup = Popup(e, menuObject, "Diamond");
        menuController->settings.missionsPopup = Popup(e, menuObject, "Missions");
        menuController->settings.chestPopup = Popup(e, menuObject, "Chest");
        menuController->settings.unlockItemPopup = Popup(e, menuObject, "UnlockItem");

        GameObject* root = e.CreateObject("Board");
        // The settings can be filled in after the component is added because the board reads them
        // at the first frame, which Open runs once the whole scene is built.
        auto* b = root->AddComponent<BoardController>();
        auto place = [&](const char* name, Vec3 at = {}) {
            GameObject* object = e.CreateObject(name, root);
            object->localPosition = at;
            return object;
        };
        // Used for objects that a setup is expected to switch on: as they start inactive, seeing
        // one shown is proof that the board did it.
        auto hidden = [&](const char* name) {
            GameObject* object = place(name);
            object->SetActive(false);
            return object;
        };
        auto text = [&](const char* name) { return place(name)->AddComponent<TextField>(); };

        // Templates are functions that furnish an object handed to them. The radius of 0.25 comes
        // back in the test of the net colliders.
        b->settings.ballTemplate = [](GameObject& ball) { ball.AddComponent<CircleCollider2D>()->radius = 0.25f; };
        b->settings.ballStartTransform = place("BallStart", {0.5f, 4, 0});
        b->settings.bossLevel_ballStartTransform = place("ShootoutStart", {1.5f, -2, 0});
        b->settings.flipperTemplate = [](GameObject&) {};
        b->settings.flipperTransform = place("Flippers", {0, -4, 0});
        b->settings.rightPlatform = hidden("RightPlatform");
        b->settings.noFailPortal = hidden("NoFailPortal");
        b->settings.regenerationPortal = hidden("RegenerationPortal");
        b->settings.regenerationPortal->localPosition = {0, -3, 0};
        b->settings.leftNetCloth = place("LeftNet")->AddComponent<Cloth>();
        b->settings.rightNetCloth = place("RightNet")->AddComponent<Cloth>();
        // The numbered name is how a report tells which background is on. The temporary string
        // lives until the end of the whole statement, so its c_str stays valid during the call.
        for (int i = 0; i < defaultBackgrounds; ++i)
            b->settings.defaultBackgroundImages.push_back(hidden(("Default" + std::to_string(i)).c_str()));
        for (int i = 0; i < storeBackgrounds; ++i)
            b->settings.storeBackgroundImages.push_back(hidden(("Store" + std::to_string(i)).c_str()));
        for (int i = 0; i < 3; ++i)
            b->settings.challengeBackgroundImages.push_back(hidden(("Challenge" + std::to_string(i)).c_str()));
        b->settings.bossLevelBackground = hidden("BossBackground");
        b->settings.startText = place("StartText");
        b->settings.shootText = hidden("ShootText");
        b->settings.missionTimerImage = place("MissionTimer");
        b->settings.missionText = text("MissionText");
        b->settings.shootoutMissionText = text("ShootoutMissionText");
        // text leaves its object active, so this one is switched off separately.
        b->settings.shootoutMissionText->gameObject().SetActive(false);
        b->settings.keysUI = hidden("KeysUI");
        for (int i = 0; i < 3; ++i)
            b->settings.keys.push_back(hidden(("KeySlot" + std::to_string(i)).c_str()));
        b->settings.levelScoreBoard = hidden("LevelScoreBoard");
        b->settings.challengeScoreBoard = hidden("ChallengeScoreBoard");
        b->settings.endlessScoreBoard = hidden("EndlessScoreBoard");
        b->settings.challengeProgressBar = place("ProgressBar");
        b->settings.challengeProgressBarMask = place("ProgressBarMask");
        // The template runs after this function has returned, so it captures nothing and takes the
        // engine from the counter itself. The check mark starts inactive, which makes
        // TickedCounters begin at 0.
        b->settings.counterTemplate = [](GameObject& counter) {
            GameObject* check = counter.engine().CreateObject("Check", &counter);
            check->SetActive(false);
            counter.AddComponent<CounterManager>()->checkMark = check;
        };
        b->settings.uiTransform = place("UI", {0, 5, -0.1f});
        b->settings.scoreText = text("ScoreText");
        b->settings.bestScoreText = text("BestScoreText");
        b->settings.shootoutText = hidden("ShootoutText");
        b->settings.shootoutBallGenerator = hidden("ShootoutBallGenerator");
        b->settings.shootoutBallCountText = text("ShootoutBallCount");
        b->settings.bossLevelText = hidden("BossLevelText");
        b->settings.collectedObjectCounter = hidden("CollectedObjectCounter");
        b->settings.collectedObjectCounter->localPosition = {2, 5, 0};
        b->settings.collectedObjectCountText = text("CollectedObjectCount");
        // Diamond first, star second: the same order as in each collectible's own list in Layout,
        // and the one the tests index by.
        b->settings.collectedObjectImages = {hidden("DiamondIcon"), hidden("StarIcon")};
        for (int layout = 0; layout < 7; ++layout)
            b->settings.starLevels.push_back(Layout(e, root, "Stars" + std::to_string(layout)));
        b->settings.diamondLevel = Layout(e, root, "Diamonds");
        // Each pick-up gets five icons, all inactive, so whichever is later active was chosen by
        // the game.
        b->settings.bonusTemplate = [](GameObject& pickUp) {
            auto* bonus = pickUp.AddComponent<BonusController>();
            for (int i = 0; i < 5; ++i) {
                GameObject* icon = pickUp.engine().CreateObject("Icon" + std::to_string(i), &pickUp);
                icon->SetActive(false);
                bonus->bonuses.push_back(icon);
            }
        };
        GameObject* timer = hidden("BonusTimer");
        auto* ring = timer->AddComponent<BonusTimerManager>();
        ring->progressBarRightPart = e.CreateObject("RightHalf", timer);
        ring->progressBarLeftPart = e.CreateObject("LeftHalf", timer);
        ring->timerImage = e.CreateObject("Ring", timer);
        // The board receives both the timer object and the ring component on it, and the two must
        // belong together.
        b->settings.bonusTimer = timer;
        b->settings.bonusTimerManager = ring;
        b->settings.confettiFX = place("Confetti")->AddComponent<ParticleEffect>();
    }

    // Makes a row of collectibles under one parent and hides the parent, so a level can switch the
    // whole row on at once.
    GameObject* Layout(Engine& e, GameObject* parent, const std::string& name)
    {
        GameObject* layout = e.CreateObject(name, parent);
        for (int i = 0; i < layoutSize; ++i) {
            GameObject* item = e.CreateObject(name + "_" + std::to_string(i), layout);
            // Item 0 stands at x -2.2 and item 11 at -2.2 + 4.4 = 2.2, all at height 1.
            item->localPosition = {-2.2f + 0.4f * i, 1, 0};
            auto* collector = item->AddComponent<ObjectCollector>();
            collector->collectedObjects = {e.CreateObject("Diamond", item), e.CreateObject("Star", item)};
        }
        layout->SetActive(false);
        return layout;
    }

    // The layout is dereferenced without a check, so it must be set. The returned pointers belong
    // to the scene and are not to be deleted.
    std::vector<ObjectCollector*> Collectibles(const Ref<GameObject>& layout) const
    {
        return layout->GetComponentsInChildren<ObjectCollector>(true);
    }
};
