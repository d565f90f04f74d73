// Runs the real game binary headless, as outside checks do.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL_image.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct ProcessResult {
    int exitCode = -1;
    std::string output;
};

ProcessResult RunGame(const std::string& arguments)
{
    std::string command = std::string(RIMSHOT_GAME_BINARY) + " " + arguments + " 2>/dev/null";
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, read);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class GameProcess : public ::testing::Test {
protected:
    std::filesystem::path folder;

    void SetUp() override
    {
        char pattern[] = "/tmp/rimshot-process-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string DataDir() const { return "--data-dir " + (folder / "data").string(); }
    std::string File(const std::string& name) const { return (folder / name).string(); }
};

} // namespace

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

// Every basket reseeds the shared generator from the clock's milliseconds, so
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
