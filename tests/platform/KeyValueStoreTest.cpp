/*
 * Drives a key-value store backed by an SQLite file through round trips in memory, reopening,
 * process death, locks, damage and failing input or output, and checks both the values and the log
 * lines that result. The fixture gives each file test its own folder, and the helpers above it
 * shape the file from outside: raw bytes, plain SQL, or a child process that dies. Most tests then
 * follow one path: prepare the file in an inner block so the first store is closed, disturb it,
 * open a new store and compare its JSON. The recent log lines are state shared by the whole
 * process, so they are cleared before a step whose messages matter. Later tests install a hook
 * that makes chosen file operations fail, and it must outlive the store it disturbs.
 */
#include "platform/KeyValueStore.h"

#include "engine/Log.h"
#include "tests/platform/StoreFileHook.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes exact, which the before-and-after comparisons rely on. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream replaces earlier content and is closed at the end of this statement, so
    // the bytes are in the file before the caller opens a store on it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs plain SQL on a file behind the store's back, to shape its content.
void RunSql(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    // Opening creates the file if it is missing, which lets a test build a database with a table
    // of its own choosing. A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Runs `work` in a child process that ends without running any destructor,
// and waits for it.
void InChildProcess(const std::function<void()>& work, bool killed)
{
    // The child gets a copy of the test's memory, so what it does to objects there is not seen by
    // the parent. The two share the files on disk, and the parent makes its checks there.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Locals of `work` are destroyed when it returns normally. A test that needs a scope still
        // open at death has to raise the signal inside `work`.
        work();
        // SIGKILL cannot be caught or delayed by a handler, so nothing after this line runs in a
        // killed child.
        if (killed)
            raise(SIGKILL);
        // Unlike exit, _exit runs no atexit handlers or static destructors, and the child never
        // returns into the test runner, where it would carry on with the remaining tests as a
        // second copy.
        _exit(0);
    }
    int status = 0;
    // Waiting here means the child is gone and its file locks are released before the parent opens
    // the same file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (killed)
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    else
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
} // namespace

// A fresh folder per test with the store file inside it.
class KeyValueStoreFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/rimshot-kv-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder + "/player.db";
        // Lines logged by an earlier test in the same process could otherwise satisfy a Contains
        // check here.
        Log::ClearRecent();
    }
    // Removing the folder takes journals and moved-aside copies with it, whatever they are called.
    void TearDown() override { fs::remove_all(folder); }

    // Files in the folder whose names start with the store's name and mark damage.
    std::vector<std::string> DamagedCopies() const
    {
        std::vector<std::string> found;
        // rfind with start position 0 can match nowhere but at the beginning, so this is a prefix
        // test. The order of the results is that of the directory listing, which is unspecified.
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("player.db.damaged-", 0) == 0)
                found.push_back(entry.path().string());
        return found;
    }

    std::string folder;
    std::string path;
};

TEST(KeyValueStoreMemory, SetGetHasDeleteRoundTrip)
{
    KeyValueStore store("");
    EXPECT_FALSE(store.HasKey("gems"));
    // A missing key yields the caller's default, and asking for it does not create it: the JSON at
    // the end holds just the keys that were set.
    EXPECT_EQ(store.GetInt("gems", 7), 7);
    EXPECT_EQ(store.GetString("activeLanguage", "en-US"), "en-US");

    store.SetInt("gems", 120);
    store.SetString("activeLanguage", "fr-FR");
    EXPECT_TRUE(store.HasKey("gems"));
    EXPECT_EQ(store.GetInt("gems", 7), 120);
    EXPECT_EQ(store.GetString("activeLanguage"), "fr-FR");

    store.SetInt("gems", -5);
    EXPECT_EQ(store.GetInt("gems"), -5);

    store.DeleteKey("gems");
    // Deleting a key that was never set is allowed and changes nothing.
    store.DeleteKey("neverSet");
    EXPECT_FALSE(store.HasKey("gems"));
    EXPECT_EQ(store.GetInt("gems", 3), 3);
    EXPECT_TRUE(store.HasKey("activeLanguage"));
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.ToJson(), nlohmann::json({{"activeLanguage", "fr-FR"}}));
}

TEST(KeyValueStoreMemory, ReadingTheWrongKindFallsBackAndNamesTheKey)
{
    KeyValueStore store("");
    // The text looks like a number on purpose: the kind is decided by the setter used, not by
    // whether the content could be parsed.
    store.SetString("missionDeadline", "-8585000000000000000");
    store.SetInt("currentLevel", 12);
    Log::ClearRecent();

    // The default 4 comes back instead of a converted value, and the log names the key and the
    // kind it really holds.
    EXPECT_EQ(store.GetInt("missionDeadline", 4), 4);
    EXPECT_TRUE(Log::Contains("\"missionDeadline\" holds a text"));
    EXPECT_EQ(store.GetString("currentLevel", "none"), "none");
    EXPECT_TRUE(Log::Contains("\"currentLevel\" holds an integer"));

    // A key set again with the other kind takes that kind.
    store.SetInt("missionDeadline", 9);
    EXPECT_EQ(store.GetInt("missionDeadline"), 9);
    EXPECT_EQ(store.ToJson(), nlohmann::json({{"currentLevel", 12}, {"missionDeadline", 9}}));
}

TEST_F(KeyValueStoreFile, SharedIsTheStoreSetElseOneInMemory)
{
    {
        KeyValueStore store(path);
        // The store registers by address, so the end of this block, where it is destroyed, is the
        // moment the registration has to be given up.
        KeyValueStore::SetShared(&store);
        EXPECT_EQ(&KeyValueStore::Shared(), &store);
    }
    // The store set has gone: the shared one must not point at it any more.
    KeyValueStore& fallback = KeyValueStore::Shared();
    EXPECT_EQ(fallback.path(), "");
    // Asking twice must give the same fallback object, otherwise values set through one call would
    // be missing in the next.
    EXPECT_EQ(&KeyValueStore::Shared(), &fallback);
}

TEST_F(KeyValueStoreFile, SavedValuesSurviveReopeningWithTheirKinds)
{
    const std::string quoted = "it's \"quoted\"; -- and €";
    {
        KeyValueStore store(path);
        store.SetInt("gems", 250);
        // The two ends of the int range show that no value is narrowed or clipped on the way
        // through the file.
        store.SetInt("lowest", INT_MIN);
        store.SetInt("highest", INT_MAX);
        store.SetString("activeLanguage", "ja-JP");
        store.SetString("empty", "");
        // Digits stored as text must come back as text. A column or reader that converts them
        // would turn "42" into the integer 42 and break the JSON comparison below.
        store.SetString("digits", "42");
        store.SetString("quoted", quoted);
        store.SetInt("gone", 1);
        ASSERT_TRUE(store.Save());
        // The first save already put this row and gems = 250 into the file, so the second save has
        // to remove one row and replace another, not just add new ones.
        store.DeleteKey("gone");
        store.SetInt("gems", 251);
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store(path);
    EXPECT_EQ(store.ToJson(), nlohmann::json({{"gems", 251},
                                              {"lowest", INT_MIN},
                                              {"highest", INT_MAX},
                                              {"activeLanguage", "ja-JP"},
                                              {"empty", ""},
                                              {"digits", "42"},
                                              {"quoted", quoted}}));
    // The kind survives the reopening too: an integer read of the text "42" still gives the
    // default, -1.
    EXPECT_EQ(store.GetInt("digits", -1), -1);
    // A stored empty text counts as present, so the fallback is not used.
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_FALSE(Log::Contains("KeyValueStore: " + path + " is damaged"));
}

TEST_F(KeyValueStoreFile, ChangesNotSavedAreDroppedOnClose)
{
    {
        KeyValueStore store(path);
        store.SetInt("gems", 10);
        ASSERT_TRUE(store.Save());
        // Closing the store does not save. The file keeps gems = 10, while the 11 and the new key
        // exist in memory alone and vanish with it.
        store.SetInt("gems", 11);
        store.SetInt("keys", 2);
    }
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("gems"), 10);
    EXPECT_FALSE(store.HasKey("keys"));
}

TEST_F(KeyValueStoreFile, ProcessDeathKeepsExactlyWhatWasSaved)
{
    struct Case {
        const char* name;
        bool killed;
    };
    for (const Case& c : {Case{"exit", false}, Case{"kill", true}}) {
        SCOPED_TRACE(c.name);
        // The second round must start without the first round's file, or its values could come
        // from there.
        fs::remove(path);
        InChildProcess(
            [&] {
                KeyValueStore store(path);
                store.SetInt("currentLevel", 5);
                store.SetString("activeLanguage", "de-DE");
                store.Save();
                // Everything from here on follows the last Save: a changed value, a new key and a
                // deletion. None of the three may show up in the file, so the expected JSON still
                // has level 5 and the language.
                store.SetInt("currentLevel", 6);
                store.SetInt("unsaved", 1);
                store.DeleteKey("activeLanguage");
            },
            c.killed);
        KeyValueStore store(path);
        EXPECT_EQ(store.ToJson(), nlohmann::json({{"currentLevel", 5}, {"activeLanguage", "de-DE"}}));
    }
}

TEST_F(KeyValueStoreFile, KilledRightAfterSaveKeepsEverySavedChange)
{
    {
        KeyValueStore store(path);
        store.SetInt("gems", 1);
        store.SetInt("old", 1);
        ASSERT_TRUE(store.Save());
    }
    InChildProcess(
        [&] {
            // The child starts from the file the parent saved and closed, so this save mixes 200
            // new rows, one replaced row and one deleted row.
            KeyValueStore store(path);
            for (int n = 0; n < 200; ++n)
                store.SetInt("challengeOpenState_" + std::to_string(n), n);
            store.SetInt("gems", 2);
            store.DeleteKey("old");
            store.Save();
        },
        true);
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("gems"), 2);
    EXPECT_FALSE(store.HasKey("old"));
    EXPECT_EQ(store.GetInt("challengeOpenState_199"), 199);
    // 200 challenge keys plus gems make 201; the deleted "old" is not among them.
    EXPECT_EQ(store.ToJson().size(), 201u);
}

// A won level saves its missions, its gems and its next level from three
// pieces: a death between their saves must keep all of them or none.
TEST_F(KeyValueStoreFile, SavesHeldTogetherReachTheFileAsOne)
{
    {
        KeyValueStore store(path);
        store.SetInt("gems", 1);
        ASSERT_TRUE(store.Save());
    }
    InChildProcess(
        [&] {
            KeyValueStore store(path);
            KeyValueStore::SaveTogether outer(store);
            store.SetInt("missions", 1);
            // Save is called while `outer` is open, so it writes nothing yet. The same holds for
            // the one under `inner`, and closing `inner` does not release the save, because
            // `outer` is still open.
            store.Save();
            {
                KeyValueStore::SaveTogether inner(store);
                store.SetInt("gems", 4);
                store.Save();
            }
            store.SetInt("currentLevel", 2);
            // Raised here, inside the work, the signal ends the process with `outer` still alive.
            // Its destructor never runs, so the held save never reaches the file and gems stays at
            // 1.
            raise(SIGKILL);
        },
        true);
    {
        KeyValueStore store(path);
        EXPECT_EQ(store.ToJson(), nlohmann::json({{"gems", 1}}));
    }
    InChildProcess(
        [&] {
            KeyValueStore store(path);
            {
                KeyValueStore::SaveTogether outer(store);
                store.SetInt("missions", 1);
                store.Save();
                // This value is set after the last call to Save inside the scope, yet it is
                // expected in the file: the held save runs when `outer` closes and takes the
                // changes made up to then.
                store.SetInt("currentLevel", 2);
            }
            // Set after `outer` has closed and never saved, so it must be lost with the process
            // although the held values are kept.
            store.SetInt("unsaved", 1);
        },
        true);
    KeyValueStore store(path);
    EXPECT_EQ(store.ToJson(), nlohmann::json({{"gems", 1}, {"missions", 1}, {"currentLevel", 2}}));
}

// A value set again as it stands is no change: saving it writes nothing, so
// even a store another process holds locked saves it at once.
TEST_F(KeyValueStoreFile, AValueSetAgainAsItStandsNeedsNoWrite)
{
    KeyValueStore store(path);
    store.SetInt("gems", 1);
    store.SetString("activeLanguage", "de-DE");
    ASSERT_TRUE(store.Save());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from writing until it ends. Were the save
    // below to attempt a write, it would fail, so its success shows that none was attempted.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("gems", 1);
    store.SetString("activeLanguage", "de-DE");
    EXPECT_TRUE(store.Save());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(KeyValueStoreFile, SaveThatCannotWriteKeepsTheChangesForTheNextSave)
{
    KeyValueStore store(path);
    store.SetInt("gems", 1);
    ASSERT_TRUE(store.Save());

    // Another connection holding the write lock makes the save fail as a whole.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The lock is held until the ROLLBACK below, longer than the store is willing to wait, so the
    // save gives up.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("gems", 2);
    store.SetInt("keys", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(Log::Contains("saving to " + path + " failed"));
    // A failed save does not roll memory back: the game goes on with the new value.
    EXPECT_EQ(store.GetInt("gems"), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    {
        // A second store on the same file shows what really reached the disk. Neither change may
        // be there, since a save goes in as a whole or not at all.
        KeyValueStore reopened(path);
        EXPECT_EQ(reopened.ToJson(), nlohmann::json({{"gems", 1}}));
    }
    // Nothing is set between the failed save and this one, so both changes must still be marked as
    // pending for it to write them.
    EXPECT_TRUE(store.Save());
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.ToJson(), nlohmann::json({{"gems", 2}, {"keys", 3}}));
}

TEST_F(KeyValueStoreFile, DamagedFileIsMovedAsideAndTheStoreStartsEmpty)
{
    // Builds a real store, closes it through the inner block and then cuts the file. The caller's
    // function maps the full size to the new one, so a case can ask for a fixed length or one
    // relative to the size.
    auto truncateTo = [this](std::function<std::uintmax_t(std::uintmax_t)> length) {
        {
            KeyValueStore store(path);
            // Fifty texts of 100 characters take at least 5000 bytes, so the cuts at the end and
            // in the middle fall into a file with real content.
            for (int n = 0; n < 50; ++n)
                store.SetString("item_" + std::to_string(n), std::string(100, 'x'));
            ASSERT_TRUE(store.Save());
        }
        fs::resize_file(path, length(fs::file_size(path)));
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    // The first four cases break the bytes: no database at all, a file shorter than SQLite's
    // 100-byte header, and two that end too early. The last two are sound databases whose kv table
    // does not have the expected shape, and they count as damage as well.
    const Case cases[] = {
        {"garbage", [this] { WriteFile(path, std::string(3000, '\x5a') + "not a database"); }},
        {"header cut", [&] { truncateTo([](std::uintmax_t) { return 50; }); }},
        {"last page cut", [&] { truncateTo([](std::uintmax_t size) { return size - 1000; }); }},
        {"half cut", [&] { truncateTo([](std::uintmax_t size) { return size / 2; }); }},
        {"wrong columns", [this] { RunSql(path, "CREATE TABLE kv (name TEXT, amount INTEGER)"); }},
        {"numeric values", [this] {
             // SQLite converts text that looks like a number when it is stored in an INTEGER
             // column, so "42" would become 42 and lose its kind.
             RunSql(path, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting each case in an empty folder is what makes the count of exactly one damaged
        // copy below meaningful.
        fs::remove_all(folder);
        fs::create_directory(folder);
        c.damage();
        // The bytes are taken before the store opens the file, so the comparison with the copy
        // proves that it was moved unaltered.
        const std::string damagedBytes = ReadFile(path);
        Log::ClearRecent();

        {
            KeyValueStore store(path);
            EXPECT_EQ(store.ToJson(), nlohmann::json::object());
            std::vector<std::string> copies = DamagedCopies();
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(ReadFile(copies[0]), damagedBytes);
            EXPECT_TRUE(Log::Contains(path + " is damaged"));
            EXPECT_TRUE(Log::Contains("moved it to " + copies[0]));

            // The store must be usable at the same path right after the move, in the same session,
            // and not just after a restart.
            store.SetString("activeLanguage", "it-IT");
            EXPECT_TRUE(store.Save());
        }
        KeyValueStore store(path);
        EXPECT_EQ(store.ToJson(), nlohmann::json({{"activeLanguage", "it-IT"}}));
    }
}

TEST_F(KeyValueStoreFile, SecondDamageInTheSameSecondGetsItsOwnName)
{
    for (int round = 0; round < 2; ++round) {
        WriteFile(path, "garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage!");
        // The store's constructor alone does the moving aside. Both rounds run so quickly that
        // they normally fall in one second, and a reused name would leave one copy instead of two.
        KeyValueStore store(path);
    }
    EXPECT_EQ(DamagedCopies().size(), 2u);
}

TEST_F(KeyValueStoreFile, RowsOfOtherKindsAreSkippedAndCounted)
{
    // The value column has no declared type, so SQLite keeps each value in the kind it was
    // inserted with. 5000000000 is an integer in SQL but above INT_MAX (2147483647), so it is
    // skipped like the fraction and the blob.
    RunSql(path, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                 "INSERT INTO kv VALUES ('gems', 40), ('ratio', 0.5), ('blob', x'0102'), ('huge', 5000000000);");
    {
        KeyValueStore store(path);
        EXPECT_EQ(store.ToJson(), nlohmann::json({{"gems", 40}}));
        EXPECT_TRUE(Log::Contains("3 rows in " + path + " hold neither an integer nor a text (\"ratio\", \"blob\", "
                                  "\"huge\"); ignoring them"));
        // Unusable rows do not make the file damaged; it stays in place and gems is still read
        // from it.
        EXPECT_TRUE(DamagedCopies().empty());
    }

    // Thousands of them make one line, not one each.
    RunSql(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                 "INSERT INTO kv SELECT 'junk' || i, 0.25 FROM n;");
    Log::ClearRecent();
    KeyValueStore store(path);
    EXPECT_EQ(store.ToJson(), nlohmann::json({{"gems", 40}}));
    // The 3 rows from before and the 5000 added here give 5003. The rows are still in the file, so
    // opening the store had not deleted them.
    EXPECT_TRUE(Log::Contains("5003 rows in " + path + " hold neither"));
    EXPECT_LT(Log::RecentLines().size(), 5u);
}

TEST_F(KeyValueStoreFile, FolderThatCannotHoldTheFileKeepsTheStoreInMemory)
{
    // A regular file where the folder should be: nothing can be created below it.
    WriteFile(folder + "/notAFolder", "");
    const std::string unreachable = folder + "/notAFolder/player.db";
    KeyValueStore store(unreachable);
    EXPECT_TRUE(Log::Contains("cannot use " + unreachable));

    store.SetInt("gems", 9);
    EXPECT_EQ(store.GetInt("gems"), 9);
    Log::ClearRecent();
    // The store works as a plain in-memory one, but Save still reports failure, so a caller can
    // tell that the values will not survive.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(Log::Contains("cannot save to " + unreachable));
    EXPECT_EQ(store.GetInt("gems"), 9);
}

TEST_F(KeyValueStoreFile, KeysAndValuesThatLookLikeSqlAreStoredAsData)
{
    // Each key would change the meaning of a statement, or be cut short, if it were pasted into
    // SQL text or passed as a C string. The explicit length 10 is needed for the key with the NUL:
    // 3 + 1 + 6 characters.
    const std::string keys[] = {
        "x'); DROP TABLE kv;--",
        "\" OR 1=1 --",
        "a'b\"c`d",
        "?1",
        std::string("nul\0inside", 10),
        "",
    };
    {
        KeyValueStore store(path);
        int n = 0;
        for (const std::string& key : keys)
            store.SetInt(key, ++n);
        store.SetString("payload", "'); DELETE FROM kv; --");
        ASSERT_TRUE(store.Save());
        // The deletion must remove this one row. Read as SQL, the condition in the key would match
        // the whole table.
        store.DeleteKey(keys[1]);
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store(path);
    int n = 0;
    for (const std::string& key : keys) {
        ++n;
        if (key == keys[1])
            EXPECT_FALSE(store.HasKey(key));
        else
            EXPECT_EQ(store.GetInt(key), n) << key;
    }
    // A key cut at its NUL character would have been stored under this shorter name.
    EXPECT_FALSE(store.HasKey("nul"));
    EXPECT_EQ(store.GetString("payload"), "'); DELETE FROM kv; --");
    // Six keys less the deleted one, plus the payload, make 6.
    EXPECT_EQ(store.ToJson().size(), 6u);
}

// Another process holding the store's lock for half a second, at the open or
// at a save, costs a short wait and nothing else.
TEST_F(KeyValueStoreFile, BriefLockByAnotherProcessIsWaitedFor)
{
    {
        KeyValueStore store(path);
        store.SetInt("currentLevel", 40);
        ASSERT_TRUE(store.Save());
    }
    // The lock is taken on the calling thread before the new thread starts, so it is certainly
    // held when this returns; the thread just sleeps and lets go. It captures by value because
    // these locals are gone by then.
    auto holdLock = [this](std::chrono::milliseconds length) {
        sqlite3* other = nullptr;
        sqlite3_open(path.c_str(), &other);
        sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        return std::thread([other, length] {
            std::this_thread::sleep_for(length);
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        });
    };
    std::thread holder = holdLock(std::chrono::milliseconds(500));
    KeyValueStore store(path);
    // Joining before the next holdLock matters: assigning to a std::thread that is still joinable
    // ends the program.
    holder.join();
    EXPECT_EQ(store.GetInt("currentLevel"), 40);

    holder = holdLock(std::chrono::milliseconds(500));
    store.SetInt("currentLevel", 41);
    EXPECT_TRUE(store.Save());
    holder.join();
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("currentLevel"), 41);
}

TEST_F(KeyValueStoreFile, LockHeldPastTheWaitKeepsTheFileAsItWas)
{
    {
        KeyValueStore store(path);
        store.SetInt("currentLevel", 40);
        ASSERT_TRUE(store.Save());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        KeyValueStore store(path);
        // The values could not be loaded, so the key seems to be missing. Saving the level 1 set
        // next would overwrite the real 40, which is why Save has to refuse.
        EXPECT_FALSE(store.HasKey("currentLevel"));
        store.SetInt("currentLevel", 1);
        EXPECT_FALSE(store.Save());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A locked file is not a damaged one and must not be moved aside.
    EXPECT_TRUE(DamagedCopies().empty());
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("currentLevel"), 40);
}

// A flipped byte in the key index: the table still reads, so only the full
// check sees it; the index is rebuilt and no value is lost.
TEST_F(KeyValueStoreFile, BrokenIndexIsRebuiltFromTheRows)
{
    {
        KeyValueStore store(path);
        for (int n = 0; n < 200; ++n)
            store.SetInt("itemState_" + std::to_string(n), n);
        ASSERT_TRUE(store.Save());
    }
    int indexPage = 0;
    int pageSize = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // This is the name SQLite gives the index it creates for the table's PRIMARY KEY. The row
        // holds the page number where that index begins.
        sqlite3_exec(db, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_kv_1'",
                     [](void* out, int, char** values, char**) { *static_cast<int*>(out) = std::atoi(values[0]); return 0; },
                     &indexPage, nullptr);
        sqlite3_exec(db, "PRAGMA page_size", [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = std::atoi(values[0]);
            return 0;
        }, &pageSize, nullptr);
        sqlite3_close(db);
    }
    ASSERT_GT(indexPage, 0);
    std::string bytes = ReadFile(path);
    // SQLite numbers pages from 1, so page p starts at (p - 1) * pageSize; page 3 with 4096-byte
    // pages starts at byte 8192. Starting the search there skips copies of the key on earlier
    // pages.
    std::size_t key = bytes.find("itemState_7", static_cast<std::size_t>(indexPage - 1) * pageSize);
    ASSERT_NE(key, std::string::npos);
    // The match must lie inside the index page. A hit further on could be in the table, and
    // changing it would alter a row instead of the index.
    ASSERT_LT(key, static_cast<std::size_t>(indexPage) * pageSize);
    bytes[key] = 'j';
    WriteFile(path, bytes);

    KeyValueStore store(path);
    EXPECT_TRUE(DamagedCopies().empty());
    EXPECT_TRUE(Log::Contains("had a broken index; rebuilt it"));
    EXPECT_EQ(store.ToJson().size(), 200u);
    // The rows still hold the right key, so the lookup works again once the index has been built
    // anew from them.
    EXPECT_EQ(store.GetInt("itemState_7"), 7);
}

namespace {
using Op = StoreFileHook::Op;

// The whole path has to match, so operations on the "-journal" file beside the store are not
// counted as operations on the store.
bool IsStore(const std::string& file, const std::string& path) { return file == path; }

// Fails the first `times` operations of kind `op` on the store file with `code`.
StoreFileHook::Hook FailFirst(const std::string& path, Op op, int code, int times)
{
    // The hook is stored as a copyable function, so the counter is shared by pointer and copies
    // count down together. With `times` = 2, the first two matching operations get `code` and the
    // third gets SQLITE_OK.
    auto left = std::make_shared<int>(times);
    return [=](Op seen, const std::string& file) {
        if (seen != op || !IsStore(file, path) || *left == 0)
            return SQLITE_OK;
        --*left;
        return code;
    };
}
} // namespace

// A store that cannot be opened or read is not known to be damaged: it stays
// exactly as it was, nothing is written to it, and the store says why.
TEST_F(KeyValueStoreFile, AFileThatCannotBeOpenedOrReadIsLeftAsItIs)
{
    struct Case {
        const char* name;
        Op op;
        int code;
    };
    const Case cases[] = {
        {"open refused", Op::Open, SQLITE_CANTOPEN},
        {"every read fails", Op::Read, SQLITE_IOERR_READ},
        {"every lock fails", Op::Lock, SQLITE_IOERR_LOCK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directory(folder);
        {
            KeyValueStore store(path);
            store.SetInt("currentLevel", 11);
            store.SetInt("totalGemCount", 113);
            ASSERT_TRUE(store.Save());
        }
        const std::string bytes = ReadFile(path);
        Log::ClearRecent();
        {
            // A thousand failures outlast the retries at opening. The hook is declared before the
            // store, so it is destroyed after it and also covers the store's closing.
            StoreFileHook hook(FailFirst(path, c.op, c.code, 1000));
            KeyValueStore store(path);
            EXPECT_FALSE(store.Loaded());
            EXPECT_THAT(store.NotSavingBecause(), ::testing::HasSubstr(path + " cannot be read"));
            EXPECT_TRUE(Log::Contains("cannot use " + path));
            EXPECT_TRUE(Log::Contains("it is left as it is"));
            store.SetInt("currentLevel", 1);
            EXPECT_FALSE(store.Save());
        }
        EXPECT_EQ(ReadFile(path), bytes);
        EXPECT_TRUE(DamagedCopies().empty());
        EXPECT_FALSE(fs::exists(path + "-journal"));
        // With the hook gone the same file opens normally, and both values are there.
        KeyValueStore store(path);
        EXPECT_EQ(store.ToJson(), nlohmann::json({{"currentLevel", 11}, {"totalGemCount", 113}}));
    }
}

TEST_F(KeyValueStoreFile, APassingErrorAtTheOpenIsTriedAgainAndTheStoreUsed)
{
    {
        KeyValueStore store(path);
        store.SetInt("currentLevel", 11);
        ASSERT_TRUE(store.Save());
    }
    struct Case {
        const char* name;
        Op op;
        int code;
        int times;
    };
    // The counts are small enough for the retries to get past them: up to two failures in a row
    // must still end in a loaded store that can save.
    const Case cases[] = {
        {"one EIO on a read", Op::Read, SQLITE_IOERR_READ, 1},
        {"two EIO on a read", Op::Read, SQLITE_IOERR_READ, 2},
        {"a lock refused once", Op::Lock, SQLITE_IOERR_LOCK, 1},
        {"an open refused once", Op::Open, SQLITE_CANTOPEN, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::ClearRecent();
        StoreFileHook hook(FailFirst(path, c.op, c.code, c.times));
        KeyValueStore store(path);
        EXPECT_TRUE(store.Loaded());
        EXPECT_EQ(store.NotSavingBecause(), "");
        EXPECT_EQ(store.GetInt("currentLevel"), 11);
        EXPECT_TRUE(Log::Contains("trying again"));
        store.SetInt("currentLevel", 12);
        EXPECT_TRUE(store.Save());
        // The level goes back to 11 because the next case opens the same file and expects that
        // value.
        store.SetInt("currentLevel", 11);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_TRUE(DamagedCopies().empty());
}

// Writes failing for a moment cost a retry; failing for longer, the changes
// wait in memory and reach the file, all together, when it can be written again.
TEST_F(KeyValueStoreFile, WritesThatFailAreKeptUntilTheFileComesBack)
{
    // Writes to the store file fail this many more times; below 0, all of them.
    int failing = 0;
    StoreFileHook hook([&](Op op, const std::string& file) {
        if (op != Op::Write || file != path || failing == 0)
            return SQLITE_OK;
        // A positive count goes down by one per failed write, while a negative one stays as it is
        // and fails until the test sets 0.
        failing -= failing > 0 ? 1 : 0;
        return SQLITE_IOERR_WRITE;
    });
    KeyValueStore store(path);
    store.SetInt("totalGemCount", 100);
    ASSERT_TRUE(store.Save());

    failing = 1;
    store.SetInt("totalGemCount", 90);
    // The single failure is used up by a retry inside this one call, so the caller sees success
    // and `failing` is 0 afterwards.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(failing, 0);
    EXPECT_EQ(KeyValueStore(path).GetInt("totalGemCount"), 90);

    Log::ClearRecent();
    failing = -1;
    store.SetInt("totalGemCount", 80);
    store.SetString("ballItemState_3", "unlocked");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(Log::Contains("the changes stay in memory"));
    failing = 0;
    // The file still has the last saved state, 90 gems and no ball item; no part of the failed
    // save got through.
    EXPECT_EQ(KeyValueStore(path).ToJson(), nlohmann::json({{"totalGemCount", 90}}));
    store.SetInt("keys", 1);
    // This save carries the new key and the two changes left over from the failed one.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(Log::Contains(path + " can be written again"));
    EXPECT_EQ(KeyValueStore(path).ToJson(),
              nlohmann::json({{"totalGemCount", 80}, {"ballItemState_3", "unlocked"}, {"keys", 1}}));
}

TEST_F(KeyValueStoreFile, AStoreOrJournalThatIsALinkIsNeverUsed)
{
    // The link's target is a well-formed store, so the refusal cannot be due to its content and
    // must come from the link itself.
    const std::string other = folder + "/other.db";
    RunSql(other, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL); INSERT INTO kv VALUES ('x', 1);");
    const std::string otherBytes = ReadFile(other);
    for (const std::string& link : {path, path + "-journal"}) {
        SCOPED_TRACE(link);
        // Removing a symbolic link deletes the link and leaves its target alone, so the other file
        // lasts for both rounds.
        fs::remove(path);
        fs::remove(path + "-journal");
        fs::create_symlink(other, link);
        Log::ClearRecent();
        {
            KeyValueStore store(path);
            EXPECT_FALSE(store.Loaded());
            EXPECT_THAT(store.NotSavingBecause(), ::testing::HasSubstr("is a symbolic link"));
            store.SetInt("currentLevel", 5);
            EXPECT_FALSE(store.Save());
        }
        EXPECT_TRUE(fs::is_symlink(link));
        // The target must be unchanged and have no journal of its own, which a write through the
        // link could have left behind.
        EXPECT_EQ(ReadFile(other), otherBytes);
        EXPECT_FALSE(fs::exists(other + "-journal"));
        EXPECT_TRUE(DamagedCopies().empty());
    }
}

// A second game on the folder reads the progress and never writes to it.
TEST_F(KeyValueStoreFile, AStoreOpenedOnlyToReadNeverWrites)
{
    {
        KeyValueStore store(path);
        store.SetInt("currentLevel", 11);
        ASSERT_TRUE(store.Save());
    }
    const std::string bytes = ReadFile(path);
    {
        // Passing a reason makes the store read-only, and NotSavingBecause gives the same text
        // back. Values can still be set in memory, but Save keeps returning false.
        KeyValueStore store(path, "in use by another game");
        EXPECT_TRUE(store.Loaded());
        EXPECT_EQ(store.NotSavingBecause(), "in use by another game");
        EXPECT_EQ(store.GetInt("currentLevel"), 11);
        store.SetInt("currentLevel", 2);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_FALSE(fs::exists(path + "-journal"));

    fs::remove(path);
    KeyValueStore fresh(path, "in use by another game");
    // A missing file counts as loaded and empty, and opening it this way must not create it.
    EXPECT_TRUE(fresh.Loaded());
    EXPECT_EQ(fresh.ToJson(), nlohmann::json::object());
    EXPECT_FALSE(fs::exists(path));
}
