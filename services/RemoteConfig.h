#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The remote settings that the analytics service delivers, read from one flat
// JSON object in a file: remote_config.json in the data folder, or the file
// the application names (--remote-config). The file is read on first use and
// again whenever the file in question changes (another data folder or
// UseFile). Every read falls back to the caller's default when the file is
// missing or malformed, the key is absent or its value has the wrong type or
// lies outside the range the game accepts for that setting, and the debug log
// says which. One per process.
class RemoteConfig {
public:
    static RemoteConfig& GetInstance();
    // An empty path means remote_config.json in the data folder.
    static void UseFile(std::string path);

    int GetInt(const std::string& key, int defaultValue) const;
    bool GetBool(const std::string& key, bool defaultValue) const;

    struct Range {
        int lowest;
        int highest;
    };
    // The values accepted for an integer setting: each setting the game reads
    // has its own, so a remote value cannot make a level cost unbounded work.
    static Range RangeOf(const std::string& key);

private:
    static RemoteConfig& Shared();
    void Load(const std::string& path);
    // The value under `key`, or null (and a log line) when there is none.
    const nlohmann::json* Find(const std::string& key, const std::string& defaultText) const;

    std::string configuredPath;
    std::string loadedPath;
    bool loaded = false;
    nlohmann::json settings = nlohmann::json::object();
};
