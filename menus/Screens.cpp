#include "menus/Screens.h"

#include "board/BoardController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Renderable.h"
#include "engine/TouchArea.h"
#include "menus/ButtonManager.h"
#include "menus/ChallengeButton.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "progression/DailyMissions.h"
#include "services/AdMediationService.h"

#include <algorithm>
#include <cmath>

namespace {

using MenuScene::IsShown;

template <Ref<GameObject> MenuController::*screen>
bool Shown(const MenuController& menu)
{
    return IsShown(menu.*screen);
}

// The missions popup is the daily missions screen from the home screen and the
// completed mission's screen after a level; its back or continue button tells which.
bool MissionsShown(const MenuController& menu)
{
    return IsShown(menu.missionsPopup) && IsShown(menu.missionPopupBackButton);
}

bool MissionCompletedShown(const MenuController& menu)
{
    return IsShown(menu.missionsPopup) && IsShown(menu.missionPopupContinueButton);
}

bool NeverShown(const MenuController&) { return false; }

bool VideoShown(const MenuController&) { return AdMediationService::IsVideoOnScreen(); }

// Whether a tap in the middle of the area reaches it, and not a popup over it.
bool OnTop(const TouchArea& area)
{
    const Gestures* gestures = area.gameObject().engine().GetSystem<Gestures>();
    const Camera* camera = Camera::Main();
    if (!gestures || !camera)
        return true;
    return gestures->Pick(camera->WorldToScreen(area.gameObject().TransformPoint(area.offset))) == &area;
}

using M = MenuController;
using enum GameMode;

const std::vector<ScreenEntry> screens{
    {"home", "GoToHomeScreen", Shown<&M::home>, {}},
    {"missions", "OpenMissionsPopup", MissionsShown, {}},
    {"challenges", "OpenChallengesPopup", Shown<&M::challengesPopup>, {}},
    {"ballStore", nullptr, NeverShown, {}},
    {"flipperStore", nullptr, NeverShown, {}},
    {"backgroundStore", nullptr, NeverShown, {}},
    {"settings", "OpenSettingsPopup", Shown<&M::settingsMenuPopup>, {}},
    {"saveMe", "OpenSaveMePopup", Shown<&M::saveMePopup>, regular},
    {"missionCompleted", "OpenMissionCompletedPopup", MissionCompletedShown, regular},
    {"chestRoom", nullptr, Shown<&M::chestPopup>, regular},
    {"unlockItem", "OpenUnlockItemPopup", Shown<&M::unlockItemPopup>, regular},
    {"success", "OpenGameOverPopup", Shown<&M::successPopup>, regular},
    // The end popup of an endless run.
    {"fail", "OpenGameOverPopup", Shown<&M::failPopup>, endless},
    {"gameOver", nullptr, NeverShown, {}},
    {"bossFail", "OpenBossLevelFailPopup", Shown<&M::bossLevelFailPopup>, regular},
    {"challengeEnd", "OpenChallengeLevelEndPopup", Shown<&M::challengeLevelEndPopup>, challenge},
    {"diamondLevel", "OpenDiamondLevelPopup", Shown<&M::diamondLevelPopup>, diamond},
    {"challengeUnlocked", "OpenChallengeUnlockedPopup", Shown<&M::challengeUnlockedPopup>, regular},
    {"error", "OpenErrorPopup", Shown<&M::errorPopup>, regular},
    {"rate", "OpenRatePopup", Shown<&M::ratePopup>, regular},
    // The rewarded video's cover, over everything; the home screen's
    // diamond-level button is one way there.
    {"video", "WatchAdToGetGems", VideoShown, {}, true},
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
        // By the time the game opens it the level has begun and the home
        // screen is gone; the board stays as it is, so that no tap on the
        // popup starts the level behind it.
        if (screen->duringLevelOf) {
            if (menu->home)
                menu->home->SetActive(false);
            if (BoardController::instance)
                BoardController::instance->SetEnabled(false);
        }
        menu->CallOperation(screen->opener);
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
        names += (names.empty() ? "" : ", ") + std::string(screen.name) + (screen.opener ? "" : " (not built yet)");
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

nlohmann::json ShownButtons(const Engine& engine)
{
    nlohmann::json buttons = nlohmann::json::array();
    const Camera* camera = Camera::Main();
    if (!camera)
        return buttons;
    // Buttons ignore taps while the video covers the screen.
    bool covered = AdMediationService::IsVideoOnScreen();
    for (const ButtonManager* button : engine.ComponentsOfType<ButtonManager>()) {
        const GameObject& object = button->gameObject();
        const TouchArea* area = object.GetComponent<TouchArea>();
        if (!area || !button->enabled() || !object.activeInHierarchy() || object.isBeingDestroyed())
            continue;
        Vec2 low{INFINITY, INFINITY};
        Vec2 high{-INFINITY, -INFINITY};
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f}) {
                Vec2 corner = camera->WorldToScreen(
                    object.TransformPoint(area->offset + Vec2{sx * area->size.x, sy * area->size.y}));
                low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
                high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
            }
        nlohmann::json shown{{"operation", button->isRateStarButton ? "SetRateStar" : button->methodName},
                             {"x", std::lround(low.x)},
                             {"y", std::lround(low.y)},
                             {"w", std::lround(high.x - low.x)},
                             {"h", std::lround(high.y - low.y)},
                             {"enabled", area->enabled() && !covered && OnTop(*area)}};
        if (button->isRateStarButton)
            shown["starNo"] = button->starNo;
        if (const auto* card = dynamic_cast<const ChallengeButton*>(button))
            shown["challengeNo"] = card->challengeNo;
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
    if (!screen.opener)
        return;
    engine.CreateObject("ScreenOpener")->AddComponent<ScreenOpener>()->screen = &screen;
}
