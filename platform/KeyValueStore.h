#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

// The persistent key/value store of the player's state: one SQLite file in the
// data folder. Values live in memory once set and become durable together at
// Save (one transaction), so a crash before a save loses only what was set
// since the last one. A file whose content is damaged never stops the game: it
// is moved aside, the store starts empty and the debug log says so. A file
// that cannot be opened or read (another owner, a link, a lock held past the
// wait, an error that outlasts a few tries) is left exactly as it is: the
// store keeps to memory, says why (NotSavingBecause) and never writes over it.
class KeyValueStore {
public:
    using Value = std::variant<int, std::string>;

    // Opens (or creates) the store file; an empty path keeps the store in
    // memory only. With a reason to only read (another game saves to the
    // folder), the file's values are read and nothing is ever written to it.
    explicit KeyValueStore(const std::string& path, const std::string& readOnlyBecause = "");
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The process-wide store that the game logic uses; set by the application.
    static KeyValueStore& Shared();
    static void SetShared(KeyValueStore* store);

    bool HasKey(const std::string& key) const;
    // The stored integer, or `fallback` when the key is absent or holds a text
    // (the debug log notes a text where an integer was expected).
    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    // Makes every change since the last save durable. False (and a log line)
    // when the file cannot be written; the values stay in memory.
    bool Save();

    // Changes that must reach the file all or none (a won level's gems, its
    // next level and the missions it advanced, saved by different pieces):
    // while one of these lives, Save only notes that a save is due, and the
    // last of them to end makes the save, one transaction for all.
    class SaveTogether {
    public:
        explicit SaveTogether(KeyValueStore& store);
        ~SaveTogether();
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;

    private:
        KeyValueStore& store;
    };

    // Every key with its value: integers as numbers, texts as strings.
    nlohmann::json ToJson() const;
    const std::string& path() const { return filePath; }
    // False when the file's values could not be read (the store started empty).
    bool Loaded() const { return loaded; }
    // Why this run does not save to the file, as a phrase to show the player;
    // empty while it does (or when the store is in memory by choice).
    const std::string& NotSavingBecause() const { return notSaving; }

private:
    enum class OpenResult { Loaded, Damaged, Unavailable };

    // How long an open or a save waits for another process's lock.
    static constexpr int busyWaitMilliseconds = 2000;
    // Waits before each further try of an open or a save that failed on a
    // passing error (an I/O error, a lock refused at once).
    static constexpr int retryMilliseconds[] = {50, 150, 450};

    // `lasting` when trying again would not help: a link, a lock waited out.
    OpenResult OpenAndLoad(std::string& problem, bool& lasting);
    int Check(std::string& result);
    int ReadRows();
    bool MoveDamagedFileAside(std::string& problem);
    void CloseFile();
    int WritePending();
    void Put(const std::string& key, Value value);

    std::string filePath;
    // Null when the store is memory only, by choice or because the file failed.
    sqlite3* db = nullptr;
    std::map<std::string, Value> values;
    // Changes since the last save; an empty optional is a deleted key.
    std::map<std::string, std::optional<Value>> pending;
    int savesHeld = 0;
    bool saveDue = false;
    bool readOnly = false;
    bool loaded = false;
    std::string notSaving;
    // A save failed and its changes wait for the file to come back.
    bool saveFailed = false;
};
