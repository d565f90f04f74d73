#include "tests/app/GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {
nlohmann::json Report(const std::string& path) { return nlohmann::json::parse(ReadFile(path), nullptr, false); }

bool HomeShown(const nlohmann::json& report)
{
    for (const auto& screen : report["screens"])
        if (screen == "home")
            return true;
    return false;
}
} // namespace

// Runs the game headless on a fresh data folder with a script, and reads its report.
class AccessProcess : public GameProcess {
protected:
    nlohmann::json Play(const std::string& script, const std::string& flags, int frames)
    {
        std::string name = std::to_string(++runs);
        std::ofstream(File(name + ".txt")) << script;
        EXPECT_EQ(RunGame("--headless --frames " + std::to_string(frames) + " --data-dir " + File("data-" + name) +
                          " --input " + File(name + ".txt") + " --report " + File(name + ".json") + " " + flags)
                      .exitCode,
                  0);
        return Report(File(name + ".json"));
    }

private:
    int runs = 0;
};

// One input plays the game: on the home screen a press key, the switch key
// or a tap that goes down and up within one frame starts the level, as a
// touch in the lit zone does.
TEST_F(AccessProcess, OnePressFromTheHomeScreenStartsTheLevel)
{
    struct Case {
        const char* what;
        const char* script;
        const char* flags;
        bool starts;
    };
    const std::vector<Case> cases = {
        {"space held", "1.0 key down Space\n1.2 key up Space\n", "", true},
        {"space tapped within a frame", "1.0 key down Space\n1.0 key up Space\n", "", true},
        {"return", "1.0 key down Return\n1.1 key up Return\n", "", true},
        {"the bound switch key", "1.0 key down F\n1.1 key up F\n", "--set 'switchKey=\"F\"'", true},
        {"a key that is not bound", "1.0 key down F\n1.1 key up F\n", "", false},
        {"tab", "1.0 key down Tab\n1.1 key up Tab\n", "", false},
        {"a touch in the lit zone within a frame", "1.0 down 540 200\n1.0 up 540 200\n", "", true},
        {"nothing", "", "", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        nlohmann::json report = Play(test.script, test.flags, 200);
        ASSERT_TRUE(report.is_object());
        EXPECT_EQ(!HomeShown(report), test.starts);
    }
}

// The game speed slows the game's own clock, and the script's clock runs on:
// a stored speed out of its range is the full speed, one between the steps
// the step below.
TEST_F(AccessProcess, TheStoredGameSpeedSlowsTheGamesClock)
{
    struct Case {
        int stored;
        int speed;
    };
    for (Case test : {Case{50, 50}, Case{75, 70}, Case{100, 100}, Case{30, 100}, Case{101, 100}}) {
        SCOPED_TRACE(test.stored);
        nlohmann::json report = Play("", "--set gameSpeed=" + std::to_string(test.stored), 100);
        EXPECT_EQ(report["gameSpeed"], test.speed);
        EXPECT_NEAR(report["engineTime"].get<double>(), test.speed / 100.0, 1e-6);
        EXPECT_EQ(report["paused"], false);
    }
}

// A session played by keys alone is recorded as key lines and replays to
// the same frames.
TEST_F(GameProcess, AKeySessionRecordedReplaysToTheSameFrames)
{
    std::ofstream(File("keys.txt")) << "0.50 key down Tab\n0.52 key up Tab\n"
                                       "1.00 key down Space\n1.30 key up Space\n"
                                       "1.60 key down Return\n1.60 key up Return\n";
    std::string common = "--headless --frames 250 --set gameSpeed=70 ";
    ASSERT_EQ(RunGame(common + "--data-dir " + File("a") + " --input " + File("keys.txt") + " --record " +
                      File("rec.txt") + " --screenshot " + File("a.png"))
                  .exitCode,
              0);
    std::string recording = ReadFile(File("rec.txt"));
    EXPECT_NE(recording.find("key down Space"), std::string::npos) << recording;
    EXPECT_NE(recording.find("key up Return"), std::string::npos) << recording;
    ASSERT_EQ(RunGame(common + "--data-dir " + File("b") + " --input " + File("rec.txt") + " --screenshot " +
                      File("b.png"))
                  .exitCode,
              0);
    EXPECT_TRUE(ReadFile(File("a.png")) == ReadFile(File("b.png"))) << "the replay's screenshot differs";
}

// The pause stops the game's time in play and lets it go on by the same
// input; the home screen has nothing to pause.
TEST_F(AccessProcess, ThePauseStopsPlayAndResumesByTheSameInput)
{
    const std::string start = "1.0 key down Space\n1.1 key up Space\n";
    struct Case {
        const char* what;
        std::string script;
        bool paused;
        bool home;
    };
    const std::vector<Case> cases = {
        {"escape in play", start + "2.0 key down Escape\n2.05 key up Escape\n", true, false},
        {"a gamepad's start in play", start + "2.0 key down Pause\n2.05 key up Pause\n", true, false},
        {"the pause button", start + "2.0 down 92 1826\n2.05 up 92 1826\n", true, false},
        {"escape again resumes", start + "2.0 key down Escape\n2.05 key up Escape\n2.5 key down Escape\n2.55 key up Escape\n",
         false, false},
        {"space presses resume", start + "2.0 key down Escape\n2.05 key up Escape\n2.5 key down Space\n2.55 key up Space\n",
         false, false},
        {"home", start + "2.0 key down Escape\n2.05 key up Escape\n2.5 down 540 580\n2.55 up 540 580\n", false, true},
        {"escape on the home screen", "1.0 key down Escape\n1.05 key up Escape\n", false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        nlohmann::json report = Play(test.script, "", 300);
        ASSERT_TRUE(report.is_object());
        EXPECT_EQ(report["paused"], test.paused);
        EXPECT_EQ(HomeShown(report), test.home);
        // Paused at 2 s (the button at its release), the game's clock stands there.
        if (test.paused) {
            EXPECT_NEAR(report["engineTime"].get<double>(), 2.03, 0.04);
        }
    }
}

// With more time the second chance waits for a button, and the clocks a
// level runs against are twice as long.
TEST_F(AccessProcess, MoreTimeWaitsForTheSecondChanceAndDoublesTheClocks)
{
    auto play = [&](const std::string& flags, int moreTime, int frames) {
        return Play("", "--set moreTime=" + std::to_string(moreTime) + " " + flags, frames);
    };
    for (int moreTime : {0, 1}) {
        SCOPED_TRACE(moreTime);
        nlohmann::json offer = play("--open saveMe", moreTime, 800);
        bool gameOver = false;
        for (const auto& screen : offer["screens"])
            gameOver = gameOver || screen == "gameOver";
        EXPECT_EQ(gameOver, moreTime == 0) << offer["screens"];
    }
    struct Clock {
        const char* mode;
        double factor;
    };
    // A shootout's "duration" is its balls, which stay as they are.
    for (Clock clock : {Clock{"--mode challenge:2", 2}, Clock{"--mode challenge:1", 2}, Clock{"--mode diamond", 2},
                        Clock{"--mode regular --level 10", 2}, Clock{"--mode challenge:0", 1}}) {
        SCOPED_TRACE(clock.mode);
        nlohmann::json usual = play(std::string("--start ") + clock.mode, 0, 5);
        nlohmann::json longer = play(std::string("--start ") + clock.mode, 1, 5);
        ASSERT_GT(usual["challengeDuration"].get<double>(), 0);
        EXPECT_DOUBLE_EQ(longer["challengeDuration"].get<double>(),
                         clock.factor * usual["challengeDuration"].get<double>());
    }
}

// The menus by keys alone, and by one switch: Tab moves the focus in reading
// order and a press key presses the focused button; with switch scanning the
// focus steps by itself.
TEST_F(AccessProcess, KeysAndOneSwitchPressTheFocusedButton)
{
    struct Case {
        const char* what;
        std::string script;
        const char* flags;
        const char* focus;
        const char* screen;
    };
    const std::vector<Case> cases = {
        {"one tab: the gear", "1.0 key down Tab\n1.05 key up Tab\n", "", "OpenSettingsPopup", "home"},
        {"two tabs: the store", "1.0 key down Tab\n1.05 key up Tab\n1.2 key down Tab\n1.25 key up Tab\n", "",
         "OpenBallStore", "home"},
        {"shift tab: the last", "1.0 key down Left Shift\n1.1 key down Tab\n1.15 key up Tab\n", "",
         "OpenChallengesPopup", "home"},
        {"two tabs and return: the store opens",
         "1.0 key down Tab\n1.05 key up Tab\n1.2 key down Tab\n1.25 key up Tab\n1.5 key down Return\n1.55 key up Return\n",
         "", "", "ballStore"},
        {"scanning every second, then the switch", "2.5 key down Space\n2.55 key up Space\n",
         "--set switchScanSeconds=1", "", "ballStore"},
        {"a popup focuses its first button, the first star", "", "--open rate", "SetRateStar", "rate"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        nlohmann::json report = Play(test.script, test.flags, 400);
        ASSERT_TRUE(report.is_object());
        if (*test.focus) {
            EXPECT_EQ(report["focus"], test.focus);
        }
        ASSERT_FALSE(report["screens"].empty());
        EXPECT_EQ(report["screens"].back(), test.screen) << report["screens"];
        for (const auto& button : report["buttons"])
            EXPECT_TRUE(button.contains("label")) << button;
    }
}
