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
    // The first game claims the folder before its first board setup starts
    // the mission day and saves; what the second must leave alone is after it.
    nlohmann::json before = Dump();
    for (int waited = 0; waited < 600 && !before.contains("missionDeadline"); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        before = Dump();
    }
    ASSERT_TRUE(before.contains("missionDeadline"));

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
