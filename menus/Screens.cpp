#include "menus/Screens.h"

#include "board/BoardController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/Renderable.h"
#include "engine/TouchArea.h"
#include "menus/ButtonManager.h"
#include "menus/ChallengeButton.h"
#include "menus/ChestButton.h"
#include "menus/GameOverDisplayManager.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "menus/PagerController.h"
#include "menus/StoreButton.h"
#include "menus/StoreManager.h"
#include "progression/Challenges.h"
#include "progression/DailyMissions.h"
#include "services/AdMediationService.h"
#include "store/StoreItems.h"

#include <algorithm>
#include <cmath>

namespace {

using MenuScene::IsShown;

template <Ref<GameObject> MenuSettings::*screen>
bool Shown(const MenuController& menu)
{
    return IsShown(menu.settings.*screen);
}

// The missions popup is the daily missions screen from the home screen and the
// completed mission's screen after a level; its back or continue button tells which.
bool MissionsShown(const MenuController& menu)
{
    return IsShown(menu.settings.missionsPopup) && IsShown(menu.settings.missionPopupBackButton);
}

bool MissionCompletedShown(const MenuController& menu)
{
    return IsShown(menu.settings.missionsPopup) && IsShown(menu.settings.missionPopupContinueButton);
}

constexpr int endedRunScore = 9;

// The save-me popup once its countdown has run out: the video is covered,
// the decline is the way on.
bool GameOverShown(const MenuController& menu)
{
    return IsShown(menu.settings.saveMePopup) && menu.settings.gameOverDisplayManager &&
           menu.settings.gameOverDisplayManager->timeIsUp();
}

template <Ref<StoreManager> MenuSettings::*store>
bool StoreShown(const MenuController& menu)
{
    return menu.settings.*store && (menu.settings.*store)->gameObject().activeInHierarchy();
}

bool VideoShown(const MenuController&) { return AdMediationService::IsVideoOnScreen(); }

// Baskets scored as the board scores them, with all that follows from a
// point: the counters, the best score, the missions, and the win at the
// level's target.
void ScoreBaskets(BoardController& board, int baskets) { board.ScoredBaskets(baskets); }

// A regular level won with every basket, its gems paid as the win pays them.
void WonLevel(BoardController& board)
{
    board.PlayedTo(board.state().targetScore);
    board.CalculateGemCount();
}

// An endless run that scored, by a player who has been asked to rate the game
// before (the first ask still comes over the popup); its end popup pays the gems.
void EndedRun(BoardController& board)
{
    GameController::instance->ratePopupShown = true;
    ScoreBaskets(board, endedRunScore);
}

// A challenge won by its last basket, the first win of it, which pays the reward.
void WonChallenge(BoardController& board) { ScoreBaskets(board, board.state().targetScore - board.state().score); }

// A level under way whose ball was lost after a basket: a lost ball without
// one starts the level again instead.
void LostTheBall(BoardController& board)
{
    ScoreBaskets(board, 1);
    for (const Ref<GameObject>& ball : board.state().balls)
        if (ball)
            ball->SetActive(false);
}

// A regular level won that holds a mission's last step, which the missions
// screen pays as it opens.
void CompletedAMission(BoardController& board)
{
    WonLevel(board);
    for (const DailyMission& mission : DailyMissions::todaysMissions) {
        int* progress = DailyMissions::ProgressOf(mission.missionType);
        const bool* paid = DailyMissions::CompletedFlagOf(mission.missionType);
        if (progress && paid && !*paid) {
            *progress = std::max(*progress, mission.missionTarget);
            return;
        }
    }
}

// The level reached is the next that unlocks a challenge (a multiple of ten),
// and that challenge is still locked.
void ReachedAChallenge(BoardController&)
{
    int& level = GameController::instance->currentLevel;
    level = std::max(10, (level + 9) / 10 * 10);
    int challengeNo = level / 10 - 1;
    if (challengeNo < Challenges::noOfChallenges)
        Challenges::challengeOpenStates[challengeNo] = 0;
}

// The room comes after a win with a full key row.
void HoldAFullKeyRow(BoardController&)
{
    int& keys = GameController::instance->noOfKeysCollected;
    keys = std::max(keys, StoreItems::noOfKeysToCollect);
}

// The second chance's countdown run to its end.
void RanOut(MenuController& menu)
{
    if (menu.settings.gameOverDisplayManager)
        menu.settings.gameOverDisplayManager->RunOut();
}

// The first level on which a lost ball can follow a basket: level 1 is won by one.
constexpr int firstLevelWithASecondChance = 2;

using M = MenuController;
using S = MenuSettings;
using enum GameMode;

const std::vector<ScreenEntry> screens{
    {"home", &M::GoToHomeScreen, Shown<&S::home>, {}},
    {"missions", &M::OpenMissionsPopup, MissionsShown, {}},
    {"challenges", &M::OpenChallengesPopup, Shown<&S::challengesPopup>, {}},
    {"ballStore", &M::OpenBallStore, StoreShown<&S::ballStoreManager>, {}},
    {"flipperStore", &M::OpenFlipperStore, StoreShown<&S::flipperStoreManager>, {}},
    {"backgroundStore", &M::OpenBackgroundStore, StoreShown<&S::backgroundStoreManager>, {}},
    {"settings", &M::OpenSettingsPopup, Shown<&S::settingsMenuPopup>, {}},
    {"saveMe", &M::OpenSaveMePopup, Shown<&S::saveMePopup>, regular, false, LostTheBall, nullptr,
     firstLevelWithASecondChance},
    {"missionCompleted", &M::OpenMissionCompletedPopup, MissionCompletedShown, regular, false, CompletedAMission},
    // Opened as a won level opens it.
    {"chestRoom", &M::OpenSuccessPopup, Shown<&S::chestPopup>, regular, false, HoldAFullKeyRow},
    {"unlockItem", &M::OpenUnlockItemPopup, Shown<&S::unlockItemPopup>, regular},
    {"success", &M::OpenGameOverPopup, Shown<&S::successPopup>, regular, false, WonLevel},
    // The end popup of an endless run.
    {"fail", &M::OpenGameOverPopup, Shown<&S::failPopup>, endless, false, EndedRun},
    {"gameOver", &M::OpenSaveMePopup, GameOverShown, regular, false, LostTheBall, RanOut, firstLevelWithASecondChance},
    {"bossFail", &M::OpenBossLevelFailPopup, Shown<&S::bossLevelFailPopup>, regular},
    {"challengeEnd", &M::OpenChallengeLevelEndPopup, Shown<&S::challengeLevelEndPopup>, challenge, false, WonChallenge},
    {"diamondLevel", &M::OpenDiamondLevelPopup, Shown<&S::diamondLevelPopup>, diamond},
    {"challengeUnlocked", &M::OpenChallengeUnlockedPopup, Shown<&S::challengeUnlockedPopup>, regular, false,
     ReachedAChallenge},
    {"error", &M::OpenErrorPopup, Shown<&S::errorPopup>, regular},
    {"rate", &M::OpenRatePopup, Shown<&S::ratePopup>, regular},
    // The rewarded video's cover, over everything; the home screen's
    // diamond-level button is one way there.
    {"video", &M::WatchAdToGetGems, VideoShown, {}, true},
};

// Runs a screen's opener as soon as the scene has started (the controller
// shows the home screen when it starts), or once a video is ready; then it
// is done. A scene load ends it like everything else.
class ScreenOpener : public Component {
public:
    const ScreenEntry* screen = nullptr;

protected:
    void Update() override
    {
        MenuController* menu = MenuController::instance;
        if (!menu || !screen)
            return;
        if (screen->waitsForVideo && !AdMediationService::Instance().isRewardedVideoAvailable())
            return;
        // By the time the game opens it the level has begun, and the home
        // screen and the gear are gone; the board stays as it is, so that no
        // tap on the popup starts the level behind it.
        if (screen->duringLevelOf) {
            if (menu->settings.home)
                menu->settings.home->SetActive(false);
            menu->DisableSettingsButton();
            if (BoardController::instance) {
                BoardController::instance->SetEnabled(false);
                if (screen->playedBefore)
                    screen->playedBefore(*BoardController::instance);
            }
        }
        (menu->*screen->opener)();
        if (screen->shownFor)
            screen->shownFor(*menu);
        gameObject().Destroy();
    }
};

} // namespace

const std::vector<ScreenEntry>& Screens() { return screens; }

const ScreenEntry* FindScreen(std::string_view name)
{
    auto found = std::find_if(screens.begin(), screens.end(), [&](const ScreenEntry& e) { return e.name == name; });
    return found == screens.end() ? nullptr : &*found;
}

std::string ScreenNames()
{
    std::string names;
    for (const ScreenEntry& screen : screens)
        names += (names.empty() ? "" : ", ") + std::string(screen.name);
    return names;
}

std::vector<std::string> ShownScreens(const MenuController& menu)
{
    std::vector<std::string> shown;
    for (const ScreenEntry& screen : screens)
        if (screen.shown(menu))
            shown.push_back(screen.name);
    return shown;
}

namespace {

// The touch area's box in screen pixels, its lower-left corner and size with
// y from the bottom, and whether any of it lies on the screen.
nlohmann::json ScreenBox(const Camera& camera, const GameObject& object, const TouchArea& area, bool& onScreen)
{
    Vec2 low{INFINITY, INFINITY};
    Vec2 high{-INFINITY, -INFINITY};
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            Vec2 corner =
                camera.WorldToScreen(object.TransformPoint(area.offset + Vec2{sx * area.size.x, sy * area.size.y}));
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
        }
    onScreen = high.x > 0 && high.y > 0 && low.x < static_cast<float>(Screen::width()) &&
               low.y < static_cast<float>(Screen::height());
    return {{"x", std::lround(low.x)},
            {"y", std::lround(low.y)},
            {"w", std::lround(high.x - low.x)},
            {"h", std::lround(high.y - low.y)}};
}

// A shown component's touch area, or null.
const TouchArea* ShownArea(const Component& component)
{
    const GameObject& object = component.gameObject();
    const TouchArea* area = object.GetComponent<TouchArea>();
    if (!area || !component.enabled() || !object.activeInHierarchy() || object.isBeingDestroyed())
        return nullptr;
    return area;
}

// Whether the button takes a tap at its middle: a cover over it (a spent
// offer) takes the tap in its place.
bool OnTop(const Gestures* gestures, const TouchArea& area, const nlohmann::json& box)
{
    Vec2 middle{box["x"].get<float>() + box["w"].get<float>() / 2, box["y"].get<float>() + box["h"].get<float>() / 2};
    return !gestures || gestures->Pick(middle) == &area;
}

// The button's visible text in the language shown: its first text, or none
// (a picture alone, such as the gear).
std::string LabelOf(const GameObject& object)
{
    const TextField* text = object.GetComponentInChildren<TextField>();
    return text ? text->text : "";
}

} // namespace

nlohmann::json ShownButtons(const Engine& engine)
{
    nlohmann::json buttons = nlohmann::json::array();
    const Camera* camera = Camera::Main();
    if (!camera)
        return buttons;
    // Buttons ignore taps while the video covers the screen.
    bool covered = AdMediationService::IsVideoOnScreen();
    const Gestures* gestures = engine.GetSystem<Gestures>();
    bool onScreen = false;
    for (const ButtonManager* button : engine.ComponentsOfType<ButtonManager>()) {
        const TouchArea* area = ShownArea(*button);
        if (!area)
            continue;
        nlohmann::json shown = ScreenBox(*camera, button->gameObject(), *area, onScreen);
        shown["operation"] = button->isRateStarButton ? "SetRateStar" : button->methodName();
        shown["label"] = LabelOf(button->gameObject());
        shown["enabled"] = area->enabled() && !covered && OnTop(gestures, *area, shown);
        if (button->isRateStarButton)
            shown["starNo"] = button->starNo;
        if (const auto* card = dynamic_cast<const ChallengeButton*>(button))
            shown["challengeNo"] = card->challengeNo;
        buttons.push_back(std::move(shown));
    }
    for (const ChestButton* chest : engine.ComponentsOfType<ChestButton>()) {
        const TouchArea* area = ShownArea(*chest);
        if (!area)
            continue;
        nlohmann::json shown = ScreenBox(*camera, chest->gameObject(), *area, onScreen);
        shown["operation"] = "OpenChest";
        shown["label"] = LabelOf(chest->gameObject());
        shown["enabled"] = area->enabled() && chest->CanOpen() && !covered && OnTop(gestures, *area, shown);
        shown["chestNo"] = chest->chestNo;
        buttons.push_back(std::move(shown));
    }
    // A store's items and tabs, on the page shown (the other pages lie off the screen).
    for (const StoreButton* button : engine.ComponentsOfType<StoreButton>()) {
        const TouchArea* area = ShownArea(*button);
        if (!area)
            continue;
        nlohmann::json shown = ScreenBox(*camera, button->gameObject(), *area, onScreen);
        if (!onScreen)
            continue;
        shown["operation"] = button->storeTabButton ? "ChangeTab" : "ChangeActiveItem";
        shown["label"] = LabelOf(button->gameObject());
        // The shown store's own tab does nothing.
        shown["enabled"] = area->enabled() && !covered && button->buttonObject;
        shown["itemType"] = ItemTypeName(button->storeTabButton ? button->tabType : button->itemType);
        if (!button->storeTabButton)
            shown["itemNo"] = button->itemNo;
        buttons.push_back(std::move(shown));
    }
    for (const PagerController* pager : engine.ComponentsOfType<PagerController>()) {
        const TouchArea* area = ShownArea(*pager);
        if (!area)
            continue;
        nlohmann::json shown = ScreenBox(*camera, pager->gameObject(), *area, onScreen);
        shown["operation"] = "GoToPage";
        shown["label"] = std::to_string(pager->pagerNo + 1);
        shown["enabled"] = area->enabled() && !covered;
        shown["pageNo"] = pager->pagerNo;
        buttons.push_back(std::move(shown));
    }
    return buttons;
}

nlohmann::json TodaysMissions()
{
    nlohmann::json missions = nlohmann::json::array();
    for (const DailyMission& mission : DailyMissions::todaysMissions) {
        const int* progress = DailyMissions::ProgressOf(mission.missionType);
        const bool* completed = DailyMissions::CompletedFlagOf(mission.missionType);
        missions.push_back({{"type", MissionTypeName(mission.missionType)},
                            {"target", mission.missionTarget},
                            {"progress", progress ? *progress : 0},
                            {"completed", completed && *completed}});
    }
    return missions;
}

void OpenAtStart(Engine& engine, const ScreenEntry& screen)
{
    engine.CreateObject("ScreenOpener")->AddComponent<ScreenOpener>()->screen = &screen;
}
