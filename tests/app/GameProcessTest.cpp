#include "tests/app/GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL_image.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

TEST_F(GameProcess, HeadlessRunWritesScreenshotAndReport)
{
    ProcessResult run = RunGame("--headless --frames 100 " + DataDir() + " --screenshot " + File("s.png") +
                                " --report " + File("r.json"));
    ASSERT_EQ(run.exitCode, 0);

    SDL_Surface* shot = IMG_Load(File("s.png").c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1080);
    EXPECT_EQ(shot->h, 1920);
    SDL_FreeSurface(shot);

    nlohmann::json report = nlohmann::json::parse(ReadFile(File("r.json")));
    EXPECT_EQ(report["frames"], 100);
    EXPECT_EQ(report["scene"], "MainScene");
    EXPECT_NEAR(report["engineTime"].get<double>(), 1.0, 1e-9);
}

TEST_F(GameProcess, ScreenFlagSetsTheSurface)
{
    ASSERT_EQ(RunGame("--headless --frames 1 --screen 768x1024 " + DataDir() + " --screenshot " + File("t.png")).exitCode, 0);
    SDL_Surface* shot = IMG_Load(File("t.png").c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 768);
    EXPECT_EQ(shot->h, 1024);
    SDL_FreeSurface(shot);
}

TEST_F(GameProcess, StoreValuesSetInOneProcessAreReadInTheNext)
{
    ASSERT_EQ(RunGame(DataDir() + " --set currentLevel=7 --set \"greeting='hello world'\" --dump-store").exitCode, 0);
    ProcessResult dump = RunGame(DataDir() + " --dump-store");
    ASSERT_EQ(dump.exitCode, 0);
    nlohmann::json store = nlohmann::json::parse(dump.output);
    EXPECT_EQ(store["currentLevel"], 7);
    EXPECT_EQ(store["greeting"], "hello world");
}

TEST_F(GameProcess, BadFlagsExitWithCodeTwo)
{
    for (const char* arguments : {"--bogus", "--frames", "--screen 12", "--now 2026-02-30T10:00:00"}) {
        ProcessResult run = RunGame(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
    }
}

TEST_F(GameProcess, ARecordingThatCannotBeWrittenFailsTheRun)
{
    for (std::string target : {std::string("/dev/full"), File("no-such-folder/recording.txt")}) {
        ProcessResult run = RunGame("--headless --frames 10 " + DataDir() + " --record " + target);
        EXPECT_EQ(run.exitCode, 1) << target;
    }
    ASSERT_EQ(RunGame("--headless --frames 10 " + DataDir() + " --record " + File("recording.txt")).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(File("recording.txt")));
}

TEST_F(GameProcess, ScriptedInputReproducesTheSameFrames)
{
    std::ofstream(File("taps.txt")) << "# lift the flippers twice\n"
                                       "0.30 down 540 400\n0.55 up 540 400\n"
                                       "1.10 down 200 900\n1.40 up 200 900\n";
    std::string common = "--headless --frames 200 " + DataDir() + " --input " + File("taps.txt");
    ASSERT_EQ(RunGame(common + " --screenshot " + File("a.png") + " --record " + File("rec.txt")).exitCode, 0);
    ASSERT_EQ(RunGame(common + " --screenshot " + File("b.png")).exitCode, 0);
    std::string firstPicture = ReadFile(File("a.png"));
    ASSERT_FALSE(firstPicture.empty());
    // Compared as a whole: a dump of the bytes would tell nothing.
    EXPECT_TRUE(firstPicture == ReadFile(File("b.png"))) << "the two runs' screenshots differ";

    ASSERT_EQ(RunGame("--headless --frames 200 " + DataDir() + " --screenshot " + File("still.png")).exitCode, 0);
    EXPECT_NE(ReadFile(File("a.png")), ReadFile(File("still.png"))) << "the taps must change what is shown";

    // A recording of the scripted run replays to the same picture.
    std::string replay = "--headless --frames 200 " + DataDir() + " --input " + File("rec.txt");
    ASSERT_EQ(RunGame(replay + " --screenshot " + File("c.png")).exitCode, 0);
    EXPECT_EQ(ReadFile(File("a.png")), ReadFile(File("c.png")));
}

TEST_F(GameProcess, LanguageFlagSwitchesAndKeepsTheLanguage)
{
    ASSERT_EQ(RunGame("--headless --frames 1 --language ru-RU " + DataDir()).exitCode, 0);
    nlohmann::json store = nlohmann::json::parse(RunGame(DataDir() + " --dump-store").output);
    EXPECT_EQ(store["activeLanguage"], "ru-RU");
}

TEST_F(GameProcess, ModeLevelAndStartChooseTheBoardForThisRunOnly)
{
    ASSERT_EQ(RunGame("--headless --frames 5 --mode regular --level 25 --start " + DataDir() + " --report " +
                      File("r.json"))
                  .exitCode,
              0);
    nlohmann::json report = nlohmann::json::parse(ReadFile(File("r.json")));
    EXPECT_EQ(report["gameMode"], "regular");
    EXPECT_EQ(report["currentLevel"], 25);
    EXPECT_EQ(report["startGame"], true);
    nlohmann::json store = nlohmann::json::parse(RunGame(DataDir() + " --dump-store").output);
    EXPECT_EQ(store["currentLevel"], 1) << "a chosen level is not stored";

    ASSERT_EQ(RunGame("--headless --frames 5 --mode challenge:4 " + DataDir() + " --report " + File("c.json")).exitCode, 0);
    nlohmann::json challenge = nlohmann::json::parse(ReadFile(File("c.json")));
    EXPECT_EQ(challenge["gameMode"], "challenge");
    EXPECT_EQ(challenge["currentChallengeNumber"], 4);
}

TEST_F(GameProcess, DebugLogHoldsTheLastRunAndSurvivesAStoreDump)
{
    std::ofstream(File("bad.json")) << "{ not json";
    ASSERT_EQ(RunGame("--headless --frames 1 --remote-config " + File("bad.json") + " " + DataDir()).exitCode, 0);
    const std::string complaint = "is not a JSON object";
    std::string first = ReadFile(folder / "data" / "debug.log");
    EXPECT_NE(first.find(complaint), std::string::npos) << first;

    ASSERT_EQ(RunGame(DataDir() + " --dump-store").exitCode, 0);
    EXPECT_EQ(ReadFile(folder / "data" / "debug.log"), first);

    ASSERT_EQ(RunGame("--headless --frames 1 " + DataDir()).exitCode, 0);
    EXPECT_EQ(ReadFile(folder / "data" / "debug.log").find(complaint), std::string::npos) << "the log starts afresh";
}

TEST_F(GameProcess, TheAssetCheckPassesAndLeavesThePlayersFolderAlone)
{
    ASSERT_EQ(RunGame("--headless --frames 1 --set currentLevel=12 " + DataDir()).exitCode, 0);
    std::string store = RunGame(DataDir() + " --dump-store").output;
    std::string log = ReadFile(folder / "data" / "debug.log");

    ProcessResult check = RunGame(DataDir() + " --check-assets");
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_EQ(RunGame(DataDir() + " --dump-store").output, store);
    EXPECT_EQ(ReadFile(folder / "data" / "debug.log"), log);
}

TEST_F(GameProcess, StopSignalsEndTheRunAsAQuitDoesWithTheSaveAndTheReport)
{
    for (int number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        std::string report = File("r" + std::to_string(number) + ".json");
        std::vector<std::string> arguments{RIMSHOT_GAME_BINARY, "--headless", "--frames", "100000000", "--data-dir",
                                           (folder / "data").string(), "--report", report, "--set", "totalGemCount=41"};
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        // Well into play: start-up is done and frames are running.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        kill(child, number);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << number << " killed the game";
        EXPECT_EQ(WEXITSTATUS(status), 0) << number;
        nlohmann::json fields = nlohmann::json::parse(ReadFile(report), nullptr, false);
        ASSERT_TRUE(fields.is_object()) << "no report after signal " << number;
        EXPECT_EQ(fields["stopSignal"], number);
        EXPECT_GT(fields["frames"].get<long long>(), 0) << number;
        EXPECT_LT(fields["frames"].get<long long>(), 100000000) << number;
    }
    nlohmann::json store = nlohmann::json::parse(RunGame(DataDir() + " --dump-store").output);
    EXPECT_EQ(store["totalGemCount"], 41);
}

// One flipped bit in a stored text, a device model or a folder name from the
// system: the run, the report and the store dump go on with U+FFFD in its place.
TEST_F(GameProcess, TextsThatAreNotUtf8NeitherStopTheGameNorItsOutputs)
{
    std::string data = (folder / "d\xff").string();
    std::string flags = "--data-dir '" + data + "' --set \"k\xfe='\xc3('\" --set \"currentLevel='7\xff'\"";
    ASSERT_EQ(RunGame("--headless --frames 3 " + flags + " --device-model 'x\xffy' --report " + File("r.json")).exitCode,
              0);
    nlohmann::json report = nlohmann::json::parse(ReadFile(File("r.json")), nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["deviceID"], "x\xef\xbf\xbdy");
    EXPECT_EQ(report["currentLevel"], 1);
    ProcessResult dump = RunGame("--data-dir '" + data + "' --dump-store");
    ASSERT_EQ(dump.exitCode, 0);
    nlohmann::json store = nlohmann::json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(store.is_object());
    EXPECT_EQ(store["k\xef\xbf\xbd"], "\xef\xbf\xbd(");
}

// The human player draws from its own seeded generator and the game's clock
// is pinned: a seed replays the same run, report and all, and seeds differ.
// On level 1 the first basket wins, so both of the report's seconds tell it.
TEST_F(GameProcess, HumanPlayerReplaysItsSeed)
{
    int runs = 0;
    // Each run in a fresh data folder, as a first run of the game.
    auto play = [this, &runs](int seed) {
        std::string run = std::to_string(++runs);
        std::string report = File("human-" + run + ".json");
        EXPECT_EQ(RunGame("--headless --autoplay human --seed " + std::to_string(seed) +
                          " --start --level 1 --now 2026-12-01T10:00:00 --frames 2000 --data-dir " +
                          File("data-" + run) + " --report " + report)
                      .exitCode,
                  0);
        nlohmann::json fields = nlohmann::json::parse(ReadFile(report), nullptr, false);
        // Wall-clock and folder facts differ between any two runs.
        fields.erase("startToFirstFrameMs");
        fields.erase("dataDir");
        return fields;
    };
    nlohmann::json first = play(2);
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(play(2), first);
    bool differs = false;
    for (int seed : {3, 4, 5}) {
        nlohmann::json other = play(seed);
        differs = differs || other != first;
        if (other["levelEnds"] == nlohmann::json::array({"won"})) {
            EXPECT_EQ(other["firstBasketSeconds"], other["levelEndSeconds"][0]) << seed;
        }
    }
    EXPECT_TRUE(differs);
}

// Every basket reseeds the compliments' stream from the clock's milliseconds, so
// without --now the headless clock itself must repeat: two runs of the same
// day (each on a fresh data folder) play alike to the last frame.
TEST_F(GameProcess, HeadlessEndlessRunsRepeatWithoutAStartTime)
{
    auto run = [&](const std::string& name) {
        std::string flags = "--headless --frames 3000 --mode endless --start --autoplay --data-dir " + File(name) +
                            " --screenshot " + File(name + ".png") + " --report " + File(name + ".json");
        EXPECT_EQ(RunGame(flags).exitCode, 0) << name;
        nlohmann::json report = nlohmann::json::parse(ReadFile(File(name + ".json")), nullptr, false);
        // Where a run keeps its data and how long its start took on the wall clock differ by nature.
        report.erase("dataDir");
        report.erase("startToFirstFrameMs");
        return report;
    };
    nlohmann::json first = run("a");
    nlohmann::json second = run("b");
    ASSERT_TRUE(first.is_object());
    ASSERT_GE(first.value("score", 0), 2) << "with fewer baskets the clock's seeds would not show";
    EXPECT_EQ(first, second);
    std::string firstPicture = ReadFile(File("a.png"));
    ASSERT_FALSE(firstPicture.empty());
    // Compared as a whole: a dump of the bytes would tell nothing.
    EXPECT_TRUE(firstPicture == ReadFile(File("b.png"))) << "the two runs' screenshots differ";
}

TEST_F(GameProcess, TheSoakBotPlaysOnThroughThePopupsWhereThePlainBotStops)
{
    struct Case {
        const char* autoplay;
        std::size_t fewestEnds;
        std::size_t mostEnds;
    };
    const Case cases[] = {{"--autoplay", 1, 1}, {"--autoplay soak", 3, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoplay);
        std::filesystem::remove_all(folder / "data");
        ASSERT_EQ(RunGame("--headless --start --now 2026-01-01T12:00:07 --frames 12000 " + std::string(c.autoplay) +
                          " " + DataDir() + " --report " + File("r.json"))
                      .exitCode,
                  0);
        nlohmann::json report = nlohmann::json::parse(ReadFile(File("r.json")));
        std::size_t ends = report["levelEnds"].size();
        EXPECT_GE(ends, c.fewestEnds);
        EXPECT_LE(ends, c.mostEnds);
        nlohmann::json store = nlohmann::json::parse(RunGame(DataDir() + " --dump-store").output);
        // A win is stored the moment it is won; the level in play moves on
        // when its success popup opens, so a run may end between the two.
        int stored = store["currentLevel"], played = report["currentLevel"];
        EXPECT_TRUE(stored == played || stored == played + 1)
            << "stored " << stored << " while playing " << played << ": a won level is stored as it is won";
    }
    std::string log = ReadFile(folder / "data" / "debug.log");
    EXPECT_NE(log.find("autoplay: level end 3: "), std::string::npos) << log.substr(0, 2000);
    EXPECT_EQ(log.find("error: "), std::string::npos) << log.substr(0, 2000);
}

// Opened at start, the chest room lies over a board that waits for its
// first touch but takes none: the board's bot keeps off the pointer, and
// the soak bot's first tap opens a chest.
TEST_F(GameProcess, TheSoakBotsFirstTapInAChestRoomOpenedAtStartOpensAChest)
{
    ASSERT_EQ(
        RunGame("--headless --frames 250 --open chestRoom --autoplay soak " + DataDir() + " --report " + File("r.json"))
            .exitCode,
        0);
    nlohmann::json report = nlohmann::json::parse(ReadFile(File("r.json")));
    EXPECT_FALSE(report["chestRewardsRevealed"].empty());
    std::string log = ReadFile(folder / "data" / "debug.log");
    EXPECT_NE(log.find("autoplay: chestRoom: taps OpenChest"), std::string::npos) << log.substr(0, 2000);
    EXPECT_EQ(log.find("is still there after a tap"), std::string::npos) << log.substr(0, 2000);
}
