// The player's store as separate runs of the game see it: a store the game
// cannot open, a folder another game holds, an error that passes, a dump of a
// store locked by someone else.

#include "tests/app/GameProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {
pid_t Spawn(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    return child;
}

int Wait(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json ReadJson(const fs::path& path) { return nlohmann::json::parse(ReadFile(path), nullptr, false); }
} // namespace

class StoreProcess : public GameProcess {
protected:
    fs::path Data() const { return folder / "data"; }
    fs::path Store() const { return Data() / "player.db"; }

    // A store of a player at level 11 with 113 gems.
    void MakeProgress() const
    {
        ASSERT_EQ(RunGame(DataDir() + " --set currentLevel=11 --set totalGemCount=113 --dump-store").exitCode, 0);
    }
    nlohmann::json Dump() const { return nlohmann::json::parse(RunGame(DataDir() + " --dump-store").output, nullptr, false); }
    bool AnyDamagedCopy() const
    {
        for (const auto& entry : fs::directory_iterator(Data()))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
                return true;
        return false;
    }
};

// Another user's store (as one left by a run under another account) or a link
// in its place: the game plays without saving, says so, and the file and its
// target stay exactly as they were.
TEST_F(StoreProcess, AStoreTheGameCannotOpenIsLeftAsItIsAndTheRunSaysSo)
{
    struct Case {
        const char* name;
        std::string prefix;
        std::function<void()> make;
    };
    const fs::path other = folder / "elsewhere.db";
    const bool root = geteuid() == 0;
    const Case cases[] = {
        {"owned by another user", root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "",
         [&] {
             // Root reads every file, so the game runs as another user; anyone else cannot read a file of mode 0.
             fs::permissions(Data(), fs::perms::all);
             fs::permissions(folder, fs::perms::all);
             fs::permissions(Store(), root ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
         }},
        {"a link", "",
         [&] {
             fs::rename(Store(), other);
             fs::create_symlink(other, Store());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Data());
        fs::remove(other);
        MakeProgress();
        c.make();
        const fs::path kept = fs::is_symlink(Store()) ? other : Store();
        const std::string bytes = ReadFile(kept);

        ProcessResult run = RunGame("--headless --frames 50 --set totalGemCount=0 " + DataDir() + " --report " +
                                        File("r.json"),
                                    true, c.prefix);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_THAT(run.output, ::testing::HasSubstr("it is left as it is"));
        EXPECT_THAT(ReadFile(Data() / "debug.log"), ::testing::HasSubstr("cannot use " + Store().string()));
        nlohmann::json report = ReadJson(File("r.json"));
        EXPECT_THAT(report.value("storeNotSaving", ""), ::testing::HasSubstr("cannot be read"));
        EXPECT_EQ(ReadFile(kept), bytes);
        EXPECT_FALSE(fs::exists(kept.string() + "-journal"));
        EXPECT_FALSE(AnyDamagedCopy());
    }
}

// Two games on one folder took turns writing their own values; the second one
// now reads the progress, says the folder is in use, and writes nothing there.
TEST_F(StoreProcess, ASecondGameOnTheFolderSaysItIsInUseAndNeverWritesToIt)
{
    MakeProgress();
    pid_t first = Spawn({RIMSHOT_GAME_BINARY, "--headless", "--frames", "100000000", "--data-dir", Data().string()});
    ASSERT_GT(first, 0);
    const std::string pid = std::to_string(first);
    for (int waited = 0; waited < 600 && ReadFile(Data() / "rimshot.lock") != pid + "\n"; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(ReadFile(Data() / "rimshot.lock"), pid + "\n");
    // Its start-up saves are done once the store holds still.
    nlohmann::json before = Dump();
    for (int tries = 0; tries < 40; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        nlohmann::json now = Dump();
        if (now == before)
            break;
        before = now;
    }

    ProcessResult second = RunGame("--headless --autoplay --start --frames 700 --set currentLevel=2 --set totalGemCount=3 " +
                                       DataDir() + " --report " + File("r.json"),
                                   true);
    EXPECT_EQ(second.exitCode, 0);
    const std::string inUse = "in use by another game (process " + pid + ")";
    EXPECT_THAT(second.output, ::testing::HasSubstr(inUse));
    EXPECT_THAT(ReadJson(File("r.json")).value("storeNotSaving", ""), ::testing::HasSubstr(inUse));
    EXPECT_EQ(Dump(), before);
    EXPECT_THAT(ReadFile(Data() / "debug.log"), ::testing::Not(::testing::HasSubstr(inUse)))
        << "the second game's log went into the folder";
    EXPECT_FALSE(fs::exists(Data() / "analytics.jsonl") && ReadFile(Data() / "analytics.jsonl").find("level_started") !=
                                                               std::string::npos);

    kill(first, SIGTERM);
    EXPECT_EQ(Wait(first), 0);
    EXPECT_EQ(Dump()["currentLevel"], 11);
    EXPECT_EQ(Dump()["totalGemCount"], 113);
    // Once the first has ended, the folder is free again.
    ASSERT_EQ(RunGame("--headless --frames 1 --set totalGemCount=5 " + DataDir()).exitCode, 0);
    EXPECT_EQ(Dump()["totalGemCount"], 5);
}

TEST_F(StoreProcess, TheDumpOfAStoreLockedPastTheWaitFailsWithAMessage)
{
    MakeProgress();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Store().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ProcessResult dump = RunGame(DataDir() + " --dump-store", true);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(dump.exitCode, 1);
    EXPECT_THAT(dump.output, ::testing::HasSubstr("rimshot: the progress in " + Store().string() + " cannot be read"));
    EXPECT_EQ(dump.output.find("{}"), std::string::npos);
    EXPECT_EQ(Dump()["currentLevel"], 11);
}

// One EIO on the first read of the store: the open tries again, and the run
// plays and saves on the player's progress instead of on an empty store.
TEST_F(StoreProcess, APassingReadErrorAtTheOpenIsTriedAgainAndTheStoreUsed)
{
    if (std::system("strace -o /dev/null true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace cannot trace here";
    MakeProgress();
    // The sanitizer's leak check cannot run under a tracer.
    ProcessResult run = RunGame("--headless --frames 5 --set totalGemCount=114 " + DataDir() + " --report " + File("r.json"),
                                true,
                                "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o /dev/null -P " + Store().string() +
                                    " -e trace=pread64 -e inject=pread64:error=EIO:when=1 ");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(ReadFile(Data() / "debug.log"), ::testing::HasSubstr("trying again"));
    EXPECT_EQ(ReadJson(File("r.json")).value("storeNotSaving", "?"), "");
    EXPECT_EQ(Dump()["currentLevel"], 11);
    EXPECT_EQ(Dump()["totalGemCount"], 114);
    EXPECT_FALSE(AnyDamagedCopy());
}

// The moment the game can first catch a stop signal, before the store, the
// window or the scene are there: the run still ends as a quit, with its report.
TEST_F(StoreProcess, AStopSignalAtLaunchStillEndsTheRunWithItsReport)
{
    MakeProgress();
    const std::string report = File("r.json");
    pid_t child = Spawn({RIMSHOT_GAME_BINARY, "--headless", "--frames", "100000000", "--data-dir", Data().string(),
                         "--report", report, "--set", "totalGemCount=7"});
    ASSERT_GT(child, 0);
    // SigCgt in /proc: the signals the process catches, in hexadecimal; SIGTERM is bit 15.
    auto catchesTerm = [&] {
        std::ifstream status("/proc/" + std::to_string(child) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("SigCgt:", 0) == 0)
                return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1) & 1) != 0;
        return false;
    };
    auto start = std::chrono::steady_clock::now();
    while (!catchesTerm() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    }
    kill(child, SIGTERM);
    EXPECT_EQ(Wait(child), 0);
    nlohmann::json fields = ReadJson(report);
    ASSERT_TRUE(fields.is_object());
    EXPECT_EQ(fields["stopSignal"], SIGTERM);
    EXPECT_EQ(Dump()["totalGemCount"], 7);
}

// The short form of `tools/killloop.py --purchases`: the ball store's
// "Unlock Random" tapped until the nine gem balls are bought, the game killed
// at seeded random moments and started again on the folder. After each kill
// the gems held and the balls bought account for every gem it started with.
TEST_F(StoreProcess, RandomKillsDuringPurchasesLoseNoGems)
{
    std::string script;
    for (int n = 0; n < 10; ++n)
        script += std::to_string(1.0 + 1.5 * n) + " down 269 252\n" + std::to_string(1.1 + 1.5 * n) + " up 269 252\n";
    std::ofstream(File("buy.txt")) << script;
    constexpr int gems = 1800;
    constexpr int price = 200;
    const std::vector<std::string> play{RIMSHOT_GAME_BINARY, "--headless", "--open",          "ballStore", "--frames",
                                        "1700",              "--input",    File("buy.txt"), "--data-dir"};
    // The kills fall within the time a whole run takes on this machine.
    std::vector<std::string> whole = play;
    whole.insert(whole.end(), {(folder / "whole").string(), "--set", "totalGemCount=" + std::to_string(gems)});
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Wait(Spawn(whole)), 0);
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::mt19937 chance(7);
    std::uniform_int_distribution<long long> wait(took.count() / 10, took.count());
    bool fresh = true;
    int kills = 0;
    int midway = 0;
    while (kills < 24) {
        std::vector<std::string> arguments = play;
        arguments.push_back(Data().string());
        if (fresh) {
            fs::remove_all(Data());
            arguments.insert(arguments.end(), {"--set", "totalGemCount=" + std::to_string(gems)});
        }
        pid_t game = Spawn(arguments);
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(wait(chance)));
        kill(game, SIGKILL);
        Wait(game);
        ++kills;
        nlohmann::json store = Dump();
        ASSERT_TRUE(store.is_object()) << "kill " << kills;
        if (!store.contains("totalGemCount"))
            continue;
        fresh = false;
        int bought = 0;
        for (const auto& [key, value] : store.items())
            bought += key.rfind("ballItemState_", 0) == 0 && key != "ballItemState_0" && value == "unlocked";
        int held = store["totalGemCount"].get<int>();
        EXPECT_EQ(held + price * bought, gems) << "kill " << kills << ": " << held << " gems, " << bought << " bought";
        midway += bought > 0 && bought < 9;
        fresh = held < price;
    }
    // Some kills came between purchases, not only before the first or after the last.
    EXPECT_GT(midway, 0);
}

// Three chests opened at the top of int: the gems stop there, in the store
// and on the counter, and the sanitizer finds no overflow on the way.
TEST_F(StoreProcess, ChestsOpenedAtTheMostGemsKeepTheMost)
{
    // The three chests of the top row, from the bottom left of the 1080x1920 screen.
    std::ofstream(File("tap.txt")) << "1.0 down 244 1182\n1.1 up 244 1182\n2.0 down 539 1182\n2.1 up 539 1182\n"
                                      "3.0 down 835 1182\n3.1 up 835 1182\n";
    ProcessResult run = RunGame("--headless --open chestRoom --frames 800 --set totalGemCount=2147483647 " + DataDir() +
                                    " --input " + File("tap.txt") + " --report " + File("r.json"),
                                true);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("runtime error")));
    nlohmann::json report = ReadJson(File("r.json"));
    EXPECT_EQ(report["gemCounterShown"], 2147483647);
    nlohmann::json store = Dump();
    EXPECT_EQ(store["totalGemCount"], 2147483647);
    EXPECT_EQ(store["noOfKeysCollected"], 0);
    // Gems were paid: they count towards the gem mission.
    EXPECT_GT(store["gemMissionProgress"].get<int>(), 0);
}
