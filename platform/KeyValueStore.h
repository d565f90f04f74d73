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
// since the last one. A damaged or unreadable file never stops the game: it is
// moved aside, the store starts empty and the debug log says so. A file
// locked by another process is waited for a while, and if it stays locked the
// store keeps to memory and never writes defaults over it.
class KeyValueStore {
public:
    using Value = std::variant<int, std::string>;

    // Opens (or creates) the store file; an empty path keeps the store in memory only.
    explicit KeyValueStore(const std::string& path);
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

private:
    enum class OpenResult { Loaded, Damaged, Unavailable };

    // How long an open or a save waits for another process's lock.
    static constexpr int busyWaitMilliseconds = 2000;

    OpenResult OpenAndLoad(std::string& problem);
    int Check(std::string& result);
    int ReadRows();
    bool MoveDamagedFileAside(std::string& problem);
    void CloseFile();
    bool WritePending();
    void Put(const std::string& key, Value value);

    std::string filePath;
    // Null when the store is memory only, by choice or because the file failed.
    sqlite3* db = nullptr;
    std::map<std::string, Value> values;
    // Changes since the last save; an empty optional is a deleted key.
    std::map<std::string, std::optional<Value>> pending;
    int savesHeld = 0;
    bool saveDue = false;
};
