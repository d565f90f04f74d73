// The screens' names as outside checks use them: opened by --open, read back
// from the report, and navigated by tapping the reported buttons with --input.

#include "menus/Screens.h"
#include "progression/MissionDeadline.h"
#include "tests/app/GameProcess.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

namespace {

class ScreenProcess : public GameProcess {
protected:
    // Runs the game headless for `frames` and returns its report.
    nlohmann::json RunAndReport(const std::string& arguments, int frames = 60)
    {
        std::string report = File("report.json");
        std::filesystem::remove(report);
        ProcessResult run = RunGame("--headless --frames " + std::to_string(frames) + " " + DataDir() +
                                    " --report " + report + " " + arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments;
        std::string text = ReadFile(report);
        return text.empty() ? nlohmann::json::object() : nlohmann::json::parse(text);
    }

    // The first shown button that calls `operation`, or null.
    static nlohmann::json ButtonFor(const nlohmann::json& report, const std::string& operation)
    {
        for (const nlohmann::json& button : report.value("buttons", nlohmann::json::array()))
            if (button["operation"] == operation)
                return button;
        return nullptr;
    }

    // A script that taps the middle of the button at `seconds`.
    std::string TapScript(const nlohmann::json& button, double seconds)
    {
        int x = button["x"].get<int>() + button["w"].get<int>() / 2;
        int y = button["y"].get<int>() + button["h"].get<int>() / 2;
        std::string path = File("tap.txt");
        std::ofstream(path) << seconds << " down " << x << " " << y << "\n"
                            << seconds + 0.05 << " up " << x << " " << y << "\n";
        return path;
    }
};

} // namespace

TEST_F(ScreenProcess, EachBuiltScreenOpensOnTopOfTheShownOnes)
{
    int built = 0;
    for (const ScreenEntry& screen : Screens()) {
        if (!screen.opener)
            continue;
        ++built;
        SCOPED_TRACE(screen.name);
        std::filesystem::remove_all(folder / "data");
        // The video cover waits for the first video to load.
        bool video = screen.waitsForVideo;
        int frames = video ? 250 : 60;
        nlohmann::json report =
            RunAndReport(std::string("--open ") + screen.name + (video ? " --ad-video-seconds 30" : ""), frames);
        ASSERT_TRUE(report.contains("screens"));
        ASSERT_FALSE(report["screens"].empty());
        EXPECT_EQ(report["screens"].back(), screen.name) << report["screens"].dump();
    }
    EXPECT_GT(built, 0);
}

// A screen opened at start shows what the game would be showing there: the
// level played up to it, not a popup over a board that never got that far.
TEST_F(ScreenProcess, AnOpenedScreenShowsAStateTheGameReachesForIt)
{
    using Check = void (*)(const nlohmann::json& report);
    struct Case {
        const char* screen;
        Check check;
    };
    static const auto gearHidden = +[](const nlohmann::json& report) {
        EXPECT_TRUE(ButtonFor(report, "OpenSettingsPopup").is_null()) << "the gear goes with the level's start";
    };
    static const auto lostAfterABasket = +[](const nlohmann::json& report) {
        gearHidden(report);
        // A ball lost without a basket starts the level again: no second chance.
        EXPECT_GE(report["score"].get<int>(), 1);
        EXPECT_LT(report["score"].get<int>(), report["targetScore"].get<int>());
    };
    const Case cases[] = {
        {"saveMe", lostAfterABasket},
        {"gameOver",
         [](const nlohmann::json& report) {
             lostAfterABasket(report);
             EXPECT_TRUE(ButtonFor(report, "OpenFailPopup")["enabled"].get<bool>()) << "the way on is there";
             EXPECT_FALSE(ButtonFor(report, "WatchAdToRevive")["enabled"].get<bool>()) << "the offer is over";
         }},
        {"missionCompleted",
         [](const nlohmann::json& report) {
             gearHidden(report);
             int completed = 0;
             for (const nlohmann::json& mission : report["missions"])
                 completed += mission["completed"].get<bool>();
             EXPECT_EQ(completed, 1) << report["missions"].dump();
         }},
        {"challengeEnd",
         [](const nlohmann::json& report) {
             gearHidden(report);
             EXPECT_EQ(report["score"], report["targetScore"]);
             EXPECT_GT(report["totalGemCount"].get<int>(), 0) << "a first win pays the challenge's reward";
         }},
        {"challengeUnlocked",
         [](const nlohmann::json& report) {
             gearHidden(report);
             int level = report["currentLevel"];
             EXPECT_GE(level, 10);
             EXPECT_EQ(level % 10, 0) << "a challenge unlocks on reaching a tenth level";
         }},
        {"fail",
         [](const nlohmann::json& report) {
             EXPECT_GT(report["score"].get<int>(), 0);
             EXPECT_GE(report["bestScore"].get<int>(), report["score"].get<int>()) << "the run's score is a best";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        std::filesystem::remove_all(folder / "data");
        nlohmann::json report = RunAndReport(std::string("--open ") + c.screen, 80);
        ASSERT_TRUE(report.contains("screens"));
        ASSERT_FALSE(report["screens"].empty());
        EXPECT_NE(std::find(report["screens"].begin(), report["screens"].end(), c.screen), report["screens"].end())
            << report["screens"].dump();
        c.check(report);
    }
}

TEST_F(ScreenProcess, AnUnknownScreenExitsWithCodeTwoAndListsTheScreens)
{
    ProcessResult unknown = RunGame("--open moon " + DataDir(), true);
    EXPECT_EQ(unknown.exitCode, 2);
    for (const ScreenEntry& screen : Screens())
        EXPECT_NE(unknown.output.find(screen.name), std::string::npos) << screen.name;
}

TEST_F(ScreenProcess, AReportedButtonTappedByScriptRunsItsOperation)
{
    struct Case {
        std::string screen;
        const char* operation;
        // The screens shown after the tap, bottom to top.
        std::vector<std::string> after;
        // When the button is there to tap.
        double tapAt = 0.4;
    };
    const Case cases[] = {
        // Too few gems for the challenge that level 10 reaches; its buttons come after 2.2 s.
        {"challengeUnlocked --level 10", "OpenAndPlayChallenge", {"challengeUnlocked", "error"}, 2.5},
        // The same from its card on the challenges screen.
        {"challenges --set currentLevel=10", "OpenChallenge", {"home", "challenges", "error"}},
        {"challenges", "CloseChallengesPopup", {"home"}},
        {"missions", "CloseMissionsPopup", {"home"}},
        {"error", "CloseErrorPopup", {}},
        // Next reloads the scene, which shows the home screen over the next level.
        // Its buttons come in after 2.2 s.
        {"success", "Play", {"home"}, 2.6},
        {"home", "OpenSettingsPopup", {"home", "settings"}},
        // From the home screen the settings close by a fresh load.
        {"settings", "CloseSettingsPopup", {"home"}},
        {"rate", "RateGame", {}},
        // From the home screen a store closes by a fresh load too.
        {"flipperStore", "CloseStore", {"home"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        std::filesystem::remove_all(folder / "data");
        int frames = static_cast<int>(c.tapAt * 100);
        nlohmann::json before = RunAndReport("--open " + c.screen, frames + 20);
        nlohmann::json button = ButtonFor(before, c.operation);
        ASSERT_TRUE(button.is_object()) << before.value("buttons", nlohmann::json()).dump();
        EXPECT_TRUE(button["enabled"].get<bool>());

        std::filesystem::remove_all(folder / "data");
        nlohmann::json after = RunAndReport("--open " + c.screen + " --input " + TapScript(button, c.tapAt), frames + 60);
        EXPECT_EQ(after["screens"], nlohmann::json(c.after));
    }
}

// Outside checks learn the names from the README: a screen missing there, one
// built since it was written, or a name it keeps after a rename misleads them.
TEST(ScreenNames, TheReadmeListsEachScreenWithWhetherItIsBuilt)
{
    std::ifstream readme(RIMSHOT_RESOURCE_DIR "/../README.md");
    ASSERT_TRUE(readme) << "no README beside " RIMSHOT_RESOURCE_DIR;
    // The rows "| `name` | state | ..." of the screens table.
    std::map<std::string, std::string> listed;
    bool inScreens = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("## "))
            inScreens = line == "## Screens";
        if (!inScreens || !line.starts_with("| `"))
            continue;
        std::size_t nameEnd = line.find('`', 3);
        std::size_t stateEnd = line.find(" |", nameEnd + 4);
        ASSERT_NE(stateEnd, std::string::npos) << line;
        listed[line.substr(3, nameEnd - 3)] = line.substr(nameEnd + 4, stateEnd - nameEnd - 4);
    }
    for (const ScreenEntry& screen : Screens()) {
        auto found = listed.find(screen.name);
        if (found == listed.end()) {
            ADD_FAILURE() << "the README does not list the screen " << screen.name;
            continue;
        }
        EXPECT_EQ(found->second, screen.opener ? "built" : "not built yet") << screen.name;
        listed.erase(found);
    }
    for (const auto& [name, state] : listed)
        ADD_FAILURE() << "the README lists a screen the game does not know: " << name;
}

TEST_F(ScreenProcess, TheHomeScreenReportsItsButtonsAndTheRatePopupItsStars)
{
    nlohmann::json home = RunAndReport("--open home --ads none");
    std::vector<std::string> operations;
    for (const nlohmann::json& button : home["buttons"])
        operations.push_back(button["operation"]);
    for (const char* operation :
         {"PlayEndlessMode", "OpenBallStore", "OpenMissionsPopup", "OpenChallengesPopup", "OpenSettingsPopup"})
        EXPECT_NE(std::find(operations.begin(), operations.end(), operation), operations.end()) << operation;
    // Without a video there is no diamond level to offer.
    EXPECT_TRUE(ButtonFor(home, "WatchAdToPlayDiamondLevel").is_null());

    std::filesystem::remove_all(folder / "data");
    nlohmann::json rate = RunAndReport("--open rate");
    std::vector<int> stars;
    for (const nlohmann::json& button : rate["buttons"])
        if (button["operation"] == "SetRateStar")
            stars.push_back(button["starNo"]);
    EXPECT_EQ(stars, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(ButtonFor(rate, "RateGame").is_object());
    EXPECT_TRUE(ButtonFor(rate, "CloseRatePopup").is_object());
}

// A player who leaves the chest room half open keeps what the chests gave and
// the keys stay spent; the game started again shows no room until three keys
// are held once more.
TEST_F(ScreenProcess, AChestRoomLeftHalfOpenKeepsItsRewardsAndItsSpentKeys)
{
    nlohmann::json room = RunAndReport("--open chestRoom");
    ASSERT_EQ(room["screens"].back(), "chestRoom");
    EXPECT_EQ(room["noOfKeysCollected"], 3);
    std::map<int, nlohmann::json> chests;
    for (const nlohmann::json& button : room["buttons"])
        if (button["operation"] == "OpenChest")
            chests[button["chestNo"].get<int>()] = button;
    ASSERT_EQ(chests.size(), 9u);
    EXPECT_TRUE(room["chestRewardsRevealed"].empty());

    std::string script = File("chests.txt");
    {
        std::ofstream taps(script);
        double seconds = 1.0;
        for (int chestNo : {4, 0}) {
            const nlohmann::json& button = chests[chestNo];
            int x = button["x"].get<int>() + button["w"].get<int>() / 2;
            int y = button["y"].get<int>() + button["h"].get<int>() / 2;
            taps << seconds << " down " << x << " " << y << "\n" << seconds + 0.05 << " up " << x << " " << y << "\n";
            seconds += 0.8;
        }
    }
    nlohmann::json left = RunAndReport("--open chestRoom --input " + script, 300);
    ASSERT_EQ(left["chestRewardsRevealed"].size(), 2u) << left["chestRewardsRevealed"].dump();
    EXPECT_EQ(left["noOfKeysCollected"], 1);
    int gems = 0;
    int items = 0;
    const std::map<std::string, int> amounts{{"threeGems", 3}, {"fourGems", 4},  {"fiveGems", 5}, {"sixGems", 6},
                                             {"sevenGems", 7}, {"eightGems", 8}, {"tenGems", 10}, {"fifteenGems", 15}};
    for (const nlohmann::json& reward : left["chestRewardsRevealed"]) {
        if (reward == "storeItem")
            ++items;
        else
            gems += amounts.at(reward.get<std::string>());
    }

    nlohmann::json again = RunAndReport("");
    EXPECT_EQ(again["screens"], nlohmann::json::array({"home"}));
    EXPECT_TRUE(again["chestRewardsRevealed"].empty());
    EXPECT_EQ(again["noOfKeysCollected"], 1);
    EXPECT_EQ(again["totalGemCount"], gems);
    ProcessResult dump = RunGame("--dump-store " + DataDir());
    ASSERT_EQ(dump.exitCode, 0);
    nlohmann::json stored = nlohmann::json::parse(dump.output);
    EXPECT_EQ(stored["noOfKeysCollected"], 1);
    EXPECT_EQ(stored["totalGemCount"], gems);
    int unlockedChestItems = 0;
    for (const auto& [prefix, first] :
         {std::pair{"ballItemState_", 27}, std::pair{"flipperItemState_", 27}, std::pair{"backgroundItemState_", 18}})
        for (int n = first; n < first + 9; ++n)
            unlockedChestItems += stored[prefix + std::to_string(n)] == "unlocked";
    EXPECT_EQ(unlockedChestItems, items);
}

TEST_F(ScreenProcess, TheReportTellsTheDaysMissionsAndTheChallengeOfEachCardButton)
{
    // A mission day that runs on: the counters are today's.
    std::string deadline = MissionDeadline::ToStoredText({.year = 2026, .month = 3, .day = 15});
    nlohmann::json missions =
        RunAndReport("--now 2026-03-14T12:00:00 --set 'missionDeadline=\"" + deadline +
                     "\"' "
                     "--open missions --set scoreMissionProgress=7 --set scoreMissionCompleted=1 "
                     "--set levelMissionProgress=2 --set endlessMissionProgress=3 --set bossMissionProgress=1 "
                     "--set gemMissionProgress=4 --set powerupMissionProgress=5");
    ASSERT_TRUE(missions.contains("missions"));
    ASSERT_EQ(missions["missions"].size(), 3u);
    const std::map<std::string, std::pair<int, bool>> stored{{"regular", {2, false}}, {"endless", {3, false}},
                                                             {"boss", {1, false}},    {"gem", {4, false}},
                                                             {"score", {7, true}},    {"powerup", {5, false}}};
    std::vector<std::string> types;
    for (const nlohmann::json& mission : missions["missions"]) {
        std::string type = mission["type"];
        ASSERT_TRUE(stored.contains(type)) << type;
        types.push_back(type);
        EXPECT_GT(mission["target"].get<int>(), 0);
        EXPECT_EQ(mission["progress"], stored.at(type).first) << type;
        EXPECT_EQ(mission["completed"], stored.at(type).second) << type;
    }
    std::sort(types.begin(), types.end());
    EXPECT_EQ(std::unique(types.begin(), types.end()), types.end());

    std::filesystem::remove_all(folder / "data");
    nlohmann::json challenges = RunAndReport("--open challenges --set currentLevel=20 --set challengeOpenState_0=1 "
                                             "--set challengeSuccessState_0=1");
    std::vector<std::pair<std::string, int>> cards;
    for (const nlohmann::json& button : challenges["buttons"])
        if (button.contains("challengeNo"))
            cards.push_back({button["operation"], button["challengeNo"]});
    EXPECT_EQ(cards, (std::vector<std::pair<std::string, int>>{{"PlayChallenge", 0}, {"OpenChallenge", 1}}));
}
