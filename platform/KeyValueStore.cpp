#include "platform/KeyValueStore.h"

#include "engine/Log.h"
#include "platform/DataFolder.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <filesystem>
#include <functional>
#include <system_error>

namespace {
KeyValueStore* sharedStore = nullptr;
std::unique_ptr<KeyValueStore> memoryFallback;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement Prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw, &sqlite3_finalize);
}

// Runs one fixed statement and hands every result row to `row`. Returns
// SQLITE_OK once all rows were read, else the failing result code.
int Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row)
{
    Statement statement = Prepare(db, sql);
    if (!statement)
        return sqlite3_errcode(db);
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        row(statement.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// What a fresh file cures: the content is not a database, is broken or does
// not fit this store. Locks, a full disk or a read-only folder would come back
// with a fresh file too, so those leave the file where it is.
// The check's findings, one a line, all of the kinds that say an index has
// entries its table does not or lacks entries it does: what REINDEX cures.
bool OnlyIndexEntriesDiffer(const std::string& check)
{
    if (check == "ok" || check.empty())
        return false;
    std::size_t start = 0;
    while (start <= check.size()) {
        std::size_t end = std::min(check.find('\n', start), check.size());
        std::string_view line(check.data() + start, end - start);
        bool aboutEntries = line.find("missing from index") != std::string_view::npos ||
                            line.find("wrong # of entries in index") != std::string_view::npos ||
                            line.find("non-unique entry in index") != std::string_view::npos;
        if (!aboutEntries)
            return false;
        start = end + 1;
    }
    return true;
}

bool IsDamage(int code)
{
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR;
}
} // namespace

KeyValueStore::KeyValueStore(const std::string& path, const std::string& readOnlyBecause)
    : filePath(path), readOnly(!readOnlyBecause.empty())
{
    loaded = filePath.empty();
    if (filePath.empty())
        return;
    std::string problem;
    bool lasting = false;
    OpenResult result = OpenAndLoad(problem, lasting);
    // A passing error (an EIO on a read, a lock refused at once) is tried
    // again after a short wait. A lock that was waited for the whole time is
    // held, not passing; a link is never used.
    for (int wait : retryMilliseconds) {
        if (result != OpenResult::Unavailable || lasting)
            break;
        Log::Info("KeyValueStore: opening " + filePath + " failed (" + problem + "); trying again in " +
                  std::to_string(wait) + " ms");
        sqlite3_sleep(wait);
        result = OpenAndLoad(problem, lasting);
    }
    if (result == OpenResult::Damaged && !readOnly && MoveDamagedFileAside(problem))
        result = OpenAndLoad(problem, lasting);
    loaded = result == OpenResult::Loaded;
    if (!loaded) {
        Log::Error("KeyValueStore: cannot use " + filePath + " (" + problem +
                   "); it is left as it is, the player state is kept in memory only and nothing will be saved");
        notSaving = "the progress in " + filePath + " cannot be read (" + problem + ")";
    }
    if (!readOnly)
        return;
    // Read once, then let go: the game that saves to the file must never wait for this one.
    CloseFile();
    notSaving = notSaving.empty() ? readOnlyBecause : readOnlyBecause + "; " + notSaving;
}

KeyValueStore::~KeyValueStore()
{
    if (sharedStore == this)
        sharedStore = nullptr;
    CloseFile();
}

KeyValueStore& KeyValueStore::Shared()
{
    if (sharedStore)
        return *sharedStore;
    if (!memoryFallback) {
        Log::Warning("KeyValueStore: no store was set up; using one in memory, nothing will be kept");
        memoryFallback = std::make_unique<KeyValueStore>("");
    }
    return *memoryFallback;
}

void KeyValueStore::SetShared(KeyValueStore* store) { sharedStore = store; }

KeyValueStore::OpenResult KeyValueStore::OpenAndLoad(std::string& problem, bool& lasting)
{
    namespace fs = std::filesystem;
    values.clear();
    std::error_code error;
    // Links are refused as for every other file of the folder: a link to
    // another database would take the player's state, and a journal beside
    // it, outside the folder.
    for (const std::string& file : {filePath, filePath + "-journal"})
        if (fs::is_symlink(file, error)) {
            problem = fs::path(file).filename().string() + " is a symbolic link, which the game never writes through";
            lasting = true;
            return OpenResult::Unavailable;
        }
    // Nothing to read yet is an empty store, not a failure, for a reader too.
    if (readOnly && !fs::exists(filePath, error) && !error)
        return OpenResult::Loaded;

    auto started = std::chrono::steady_clock::now();
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOFOLLOW;
    int rc = sqlite3_open_v2(filePath.c_str(), &db, flags, nullptr);
    // Another process (a second game on the folder, a backup) holds the lock
    // only briefly; waiting beats playing on an empty store or losing a save.
    if (db) {
        sqlite3_busy_timeout(db, busyWaitMilliseconds);
        sqlite3_extended_result_codes(db, 1);
    }
    if (rc != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        lasting = false;
        CloseFile();
        // A file that cannot be opened (another owner, a full folder) is not
        // known to be damaged: moving it aside would lose it for good.
        return OpenResult::Unavailable;
    }

    auto fail = [&](int failure, std::string why) {
        problem = std::move(why);
        values.clear();
        CloseFile();
        // Waited for the whole lock wait: the lock is held, not refused in passing.
        bool waited = std::chrono::steady_clock::now() - started >= std::chrono::milliseconds(busyWaitMilliseconds);
        lasting = (failure & 0xff) == SQLITE_BUSY && waited;
        return IsDamage(failure) ? OpenResult::Damaged : OpenResult::Unavailable;
    };
    // A file the process may read but not write is read, and not saved to.
    if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {
        readOnly = true;
        notSaving = "the progress in " + filePath + " cannot be written";
        Log::Error("KeyValueStore: " + filePath + " cannot be written; reading it and saving nothing this run");
    }
    if (readOnly) {
        // Without a table there is nothing to read yet; the rows of one of
        // another shape are not read.
        rc = ReadRows();
        if (rc != SQLITE_OK && std::string(sqlite3_errmsg(db)).find("no such table") != std::string::npos)
            return OpenResult::Loaded;
        return rc == SQLITE_OK ? OpenResult::Loaded : fail(rc, sqlite3_errmsg(db));
    }

    // The rollback journal (DELETE) keeps the store one file at rest, so moving
    // a damaged file aside moves all of it; a write-ahead log left beside it
    // could be replayed onto the fresh file. Saves are few and small, so the
    // extra syncs cost nothing: FULL makes each commit durable and EXTRA also
    // syncs the folder after the journal is removed, which is the commit point.
    rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(db));

    std::string check;
    rc = Check(check);
    // An index that disagrees with its sound table is rebuilt from the table,
    // which keeps every value; any other damage leaves the file untouched.
    if (rc == SQLITE_OK && OnlyIndexEntriesDiffer(check) &&
        sqlite3_exec(db, "REINDEX", nullptr, nullptr, nullptr) == SQLITE_OK && Check(check) == SQLITE_OK &&
        check == "ok")
        Log::Warning("KeyValueStore: " + filePath + " had a broken index; rebuilt it from its rows");
    if (rc != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(db));
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');
        return fail(SQLITE_CORRUPT, "integrity check: " + Log::Excerpt(check, 200));
    }

    rc = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(db));

    // A table of another shape would turn texts into numbers or refuse writes.
    std::string shape;
    rc = Query(db, "PRAGMA table_info(kv)", [&](sqlite3_stmt* row) {
        shape += ColumnText(row, 1) + " " + ColumnText(row, 2) + " " + ColumnText(row, 5) + ";";
    });
    if (rc != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(db));
    if (shape != "key TEXT 1;value  0;")
        return fail(SQLITE_ERROR, "table kv has the wrong columns: " + shape);

    rc = ReadRows();
    if (rc != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(db));
    return OpenResult::Loaded;
}

// The full check, not quick_check: only it compares each index with its
// table, and a player's store is small enough that the difference costs
// well under a millisecond at launch.
int KeyValueStore::Check(std::string& result)
{
    result.clear();
    return Query(db, "PRAGMA integrity_check(20)", [&](sqlite3_stmt* row) {
        result += (result.empty() ? "" : "\n") + ColumnText(row, 0);
    });
}

int KeyValueStore::ReadRows()
{
    // Rows of other kinds are counted, and only the first few named: a store
    // stuffed with them would otherwise write its size in log lines at every launch.
    constexpr int namedJunk = 3;
    int junk = 0;
    std::string named;
    int rc = Query(db, "SELECT key, value FROM kv", [&](sqlite3_stmt* row) {
        std::string key = ColumnText(row, 0);
        switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 number = sqlite3_column_int64(row, 1);
            if (number >= INT_MIN && number <= INT_MAX) {
                values[key] = static_cast<int>(number);
                return;
            }
            break;
        }
        case SQLITE_TEXT:
            values[key] = ColumnText(row, 1);
            return;
        }
        if (junk++ < namedJunk)
            named += (named.empty() ? "\"" : ", \"") + Log::Excerpt(key) + "\"";
    });
    if (junk > 0)
        Log::Warning("KeyValueStore: " + std::to_string(junk) + (junk == 1 ? " row" : " rows") + " in " + filePath +
                     (junk == 1 ? " holds" : " hold") + " neither an integer nor a text (" + named +
                     (junk > namedJunk ? ", ..." : "") + "); ignoring " + (junk == 1 ? "it" : "them"));
    return rc;
}

bool KeyValueStore::MoveDamagedFileAside(std::string& problem)
{
    namespace fs = std::filesystem;
    std::string stamp = filePath + ".damaged-" + std::to_string(std::time(nullptr));
    std::string aside = stamp;
    std::error_code error;
    for (int copy = 2; fs::exists(aside, error); ++copy)
        aside = stamp + "-" + std::to_string(copy);
    fs::rename(filePath, aside, error);
    if (error) {
        problem += "; it cannot be moved aside: " + error.message();
        return false;
    }
    // A journal left by the damaged file would be rolled into the fresh one.
    if (fs::exists(filePath + "-journal", error))
        fs::rename(filePath + "-journal", aside + "-journal", error);
    Log::Error("KeyValueStore: " + filePath + " is damaged (" + problem + "); moved it to " + aside +
               " and starting with an empty store");
    return true;
}

void KeyValueStore::CloseFile()
{
    sqlite3_close(db);
    db = nullptr;
}

bool KeyValueStore::HasKey(const std::string& key) const { return values.count(key) != 0; }

int KeyValueStore::GetInt(const std::string& key, int fallback) const
{
    auto found = values.find(key);
    if (found == values.end())
        return fallback;
    if (const int* number = std::get_if<int>(&found->second))
        return *number;
    Log::Warning("KeyValueStore: \"" + key + "\" holds a text, not an integer; reading " + std::to_string(fallback));
    return fallback;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const
{
    auto found = values.find(key);
    if (found == values.end())
        return fallback;
    if (const std::string* text = std::get_if<std::string>(&found->second))
        return *text;
    Log::Warning("KeyValueStore: \"" + key + "\" holds an integer, not a text; reading \"" + fallback + "\"");
    return fallback;
}

void KeyValueStore::SetInt(const std::string& key, int value) { Put(key, value); }

void KeyValueStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

void KeyValueStore::Put(const std::string& key, Value value)
{
    // A value set again as it stands changes nothing, and costs no write.
    auto found = values.find(key);
    if (found != values.end() && found->second == value)
        return;
    pending[key] = value;
    values[key] = std::move(value);
}

void KeyValueStore::DeleteKey(const std::string& key)
{
    if (values.erase(key) != 0)
        pending[key] = std::nullopt;
}

KeyValueStore::SaveTogether::SaveTogether(KeyValueStore& owner) : store(owner) { ++store.savesHeld; }

KeyValueStore::SaveTogether::~SaveTogether()
{
    if (--store.savesHeld == 0 && store.saveDue) {
        store.saveDue = false;
        store.Save();
    }
}

bool KeyValueStore::Save()
{
    // A failure of the held save is logged when it is made.
    if (savesHeld > 0) {
        saveDue = true;
        return true;
    }
    if (filePath.empty()) {
        pending.clear();
        return true;
    }
    if (!db) {
        // Said once: the open has said why already.
        if (!saveFailed)
            Log::Error("KeyValueStore: cannot save to " + filePath + ", it is not open" +
                       (notSaving.empty() ? "" : " (" + notSaving + ")") + "; the changes stay in memory only");
        saveFailed = true;
        return false;
    }
    if (pending.empty())
        return true;
    int rc = WritePending();
    // An I/O error may pass; a lock has had its wait already.
    for (int wait : retryMilliseconds) {
        if (rc == SQLITE_OK || (rc & 0xff) != SQLITE_IOERR)
            break;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_sleep(wait);
        rc = WritePending();
    }
    if (rc != SQLITE_OK) {
        std::string reason = sqlite3_errstr(rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("KeyValueStore: saving to " + filePath + " failed (" + reason +
                   "); the changes stay in memory and go with the next save");
        saveFailed = true;
        return false;
    }
    if (saveFailed)
        Log::Warning("KeyValueStore: " + filePath + " can be written again; saved the changes kept since it failed");
    saveFailed = false;
    pending.clear();
    DataFolder::Persist();
    return true;
}

// All pending changes in one transaction: after a crash the file holds either
// all of them or none. The result code of the first step that failed.
int KeyValueStore::WritePending()
{
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    Statement upsert = Prepare(db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)");
    Statement erase = Prepare(db, "DELETE FROM kv WHERE key = ?1");
    if (!upsert || !erase)
        return sqlite3_extended_errcode(db);
    for (const auto& [key, change] : pending) {
        sqlite3_stmt* statement = change ? upsert.get() : erase.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (change) {
            if (const int* number = std::get_if<int>(&*change))
                sqlite3_bind_int(statement, 2, *number);
            else {
                const std::string& text = std::get<std::string>(*change);
                sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE)
            return rc;
    }
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

nlohmann::json KeyValueStore::ToJson() const
{
    nlohmann::json json = nlohmann::json::object();
    for (const auto& entry : values)
        std::visit([&](const auto& held) { json[entry.first] = held; }, entry.second);
    return json;
}
