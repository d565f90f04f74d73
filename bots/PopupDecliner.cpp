#include "bots/PopupDecliner.h"

#include "board/BoardController.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Report.h"
#include "menus/MenuController.h"
#include "menus/Screens.h"
#include "services/AdMediationService.h"

#include <nlohmann/json.hpp>

#include <map>
#include <vector>

namespace {

// A player reads a popup this long before tapping on.
constexpr float readingSeconds = 1.0f;
// Steps a tap is held: a tap, not a swipe or a hold.
constexpr int tapFrames = 2;

// For each popup between levels (by its name in the screens registry), the
// operations of the buttons that go on without watching a video, the first
// that can be tapped first.
const std::map<std::string, std::vector<std::string>, std::less<>> onward{
    {"saveMe", {"OpenFailPopup"}},
    {"missionCompleted", {"CloseMissionCompletedPopup"}},
    {"chestRoom", {"OpenChest", "CloseChestPopup"}},
    {"unlockItem", {"CloseUnlockItemPopup"}},
    {"success", {"Play"}},
    {"fail", {"Play"}},
    {"bossFail", {"Replay"}},
    {"challengeEnd", {"Play"}},
    {"diamondLevel", {"GoToHomeScreen"}},
    {"challengeUnlocked", {"CloseChallengeUnlockedPopup"}},
    {"error", {"CloseErrorPopup"}},
    {"rate", {"CloseRatePopup"}},
};

} // namespace

// The board keeps every end of this run for the report; reading the report
// once a second costs nothing next to a frame's physics.
void PopupDecliner::LogLevelEnds()
{
    nlohmann::json report = Report::Collect();
    const nlohmann::json& ends = report["levelEnds"];
    if (!ends.is_array())
        return;
    for (; levelEndsLogged < ends.size(); ++levelEndsLogged)
        Log::Info("autoplay: level end " + std::to_string(levelEndsLogged + 1) + ": " +
                  ends[levelEndsLogged].get<std::string>() + " on " +
                  report.value("gameMode", std::string()) + " level " +
                  std::to_string(report.value("currentLevel", 0)));
}

void PopupDecliner::BeforeSceneUnload()
{
    LogLevelEnds();
    if (releaseIn > 0)
        Input::PointerUp(tapAt);
    releaseIn = 0;
    popup.clear();
    shownFor = 0;
    lastTapped.clear();
}

void PopupDecliner::FixedStep(float step)
{
    // A level ends as its play stops; the once-a-second look catches an end
    // without play, before the level's counter moves on.
    bool inPlay = BoardController::instance && BoardController::instance->state().gameInProgress;
    sinceLevelEndsRead += step;
    if ((wasInPlay && !inPlay) || sinceLevelEndsRead >= 1) {
        sinceLevelEndsRead = 0;
        LogLevelEnds();
    }
    wasInPlay = inPlay;
    if (releaseIn > 0) {
        if (--releaseIn == 0)
            Input::PointerUp(tapAt);
        return;
    }
    const MenuController* menu = MenuController::instance;
    if (!menu || AdMediationService::IsVideoOnScreen())
        return;
    // The top popup that has a way on; the home screen under them has none.
    std::vector<std::string> shown = ShownScreens(*menu);
    std::string top;
    const std::vector<std::string>* operations = nullptr;
    for (auto screen = shown.rbegin(); screen != shown.rend() && !operations; ++screen)
        if (auto found = onward.find(*screen); found != onward.end()) {
            top = *screen;
            operations = &found->second;
        }
    if (top != popup) {
        popup = top;
        shownFor = 0;
        lastTapped.clear();
    }
    if (!operations)
        return;
    shownFor += step;
    if (shownFor < readingSeconds)
        return;
    nlohmann::json buttons = ShownButtons(Engine::Current());
    for (const std::string& operation : *operations)
        for (const nlohmann::json& button : buttons) {
            if (button["operation"] != operation || !button["enabled"].get<bool>())
                continue;
            std::string tapped = operation + " at " + button["x"].dump() + "," + button["y"].dump();
            if (tapped == lastTapped)
                Log::Warning("autoplay: the " + popup + " popup is still there after a tap on " + operation);
            Log::Info("autoplay: " + popup + ": taps " + operation);
            tapAt = {button["x"].get<float>() + button["w"].get<float>() / 2,
                     button["y"].get<float>() + button["h"].get<float>() / 2};
            Input::PointerDown(tapAt);
            releaseIn = tapFrames;
            shownFor = 0;
            lastTapped = tapped;
            return;
        }
}
