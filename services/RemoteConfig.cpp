/*
 * Serves integer and boolean settings from a JSON file, falling back to the caller's default when
 * a setting is absent, of the wrong type or out of range. GetInstance is the way in: it loads the
 * file on first use and again when the path changes, whereas Shared returns the object without
 * loading. Load leaves `settings` an object whatever happens, which the lookups in Find rely on.
 */
#include "services/RemoteConfig.h"

#include "engine/Log.h"
#include "platform/DataFolder.h"
#include "services/JsonConfigFile.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string_view>

RemoteConfig& RemoteConfig::Shared()
{
    static RemoteConfig config;
    return config;
}

RemoteConfig& RemoteConfig::GetInstance()
{
    RemoteConfig& config = Shared();
    std::string path = config.configuredPath.empty() ? DataFolder::File("remote_config.json") : config.configuredPath;
    if (!config.loaded || path != config.loadedPath)
        config.Load(path);
    return config;
}

void RemoteConfig::UseFile(std::string path)
{
    RemoteConfig& config = Shared();
    config.configuredPath = std::move(path);
    // Forces a fresh read even when the path is the same as before, so changed contents are picked
    // up. An empty path returns to the file in the data folder.
    config.loaded = false;
}

void RemoteConfig::Load(const std::string& path)
{
    // Set before anything can fail, so a missing or unusable file is tried and logged once, not at
    // every GetInstance call.
    loaded = true;
    loadedPath = path;
    settings = nlohmann::json::object();
    std::error_code error;
    // The error_code form does not throw; a path that cannot be examined counts as absent.
    if (!std::filesystem::exists(path, error)) {
        Log::Info("remote config: no file " + path + "; every setting takes its default");
        return;
    }
    std::string problem;
    std::optional<nlohmann::json> parsed = ReadJsonConfigFile(path, problem);
    if (!parsed) {
        Log::Warning("remote config: " + path + " " + problem + "; every setting takes its default");
        return;
    }
    settings = std::move(*parsed);
}

RemoteConfig::Range RemoteConfig::RangeOf(const std::string& key)
{
    // A level's target is shown as one counter per basket; no designed level
    // asks for more than a few dozen.
    const std::string_view head = "level_", tail = "_basket";
    std::string_view number = key;
    // The length test keeps the subtraction below from wrapping: in "level_basket" head and tail
    // share an underscore, so both match although the name is shorter than the two together.
    // "level_12_basket" leaves "12".
    if (number.size() > head.size() + tail.size() && number.starts_with(head) && number.ends_with(tail)) {
        number = number.substr(head.size(), number.size() - head.size() - tail.size());
        if (!number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return {0, 100};
    }
    // Wins between two unlock-item popups; 0 opens it after every win.
    if (key == "item_frequency")
        return {0, 1000};
    return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
}

// The default text is only for the log. The returned pointer leads into `settings` and is good
// until the next Load.
const nlohmann::json* RemoteConfig::Find(const std::string& key, const std::string& defaultText) const
{
    auto found = settings.find(key);
    if (found == settings.end()) {
        Log::Info("remote config: no setting " + key + "; using the default " + defaultText);
        return nullptr;
    }
    return &*found;
}

int RemoteConfig::GetInt(const std::string& key, int defaultValue) const
{
    const nlohmann::json* value = Find(key, std::to_string(defaultValue));
    if (!value)
        return defaultValue;
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // kind is compared in its own 64-bit type before narrowing. 3000000000 is refused here instead
    // of wrapping, and so is 2.0, which is a floating-point value.
    bool fits = value->is_number_unsigned()
                    ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                    : value->is_number_integer() && value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          value->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        Log::Warning("remote config: " + key + " is " + Log::Describe(*value) +
                     ", not a 32-bit integer; using the default " + std::to_string(defaultValue));
        return defaultValue;
    }
    int number = value->get<int>();
    Range range = RangeOf(key);
    // A value out of range is dropped, not clamped: 250 for "level_12_basket" gives the default,
    // not 100. The default itself is not checked against the range.
    if (number < range.lowest || number > range.highest) {
        Log::Warning("remote config: " + key + " is " + std::to_string(number) + ", outside " +
                     std::to_string(range.lowest) + " to " + std::to_string(range.highest) + "; using the default " +
                     std::to_string(defaultValue));
        return defaultValue;
    }
    return number;
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue) const
{
    const char* defaultText = defaultValue ? "true" : "false";
    const nlohmann::json* value = Find(key, defaultText);
    if (!value)
        return defaultValue;
    // There is no conversion: 1 or the string "true" leads to the warning and the default.
    if (value->is_boolean())
        return value->get<bool>();
    Log::Warning("remote config: " + key + " is " + Log::Describe(*value) + ", not true or false; using the default " +
                 defaultText);
    return defaultValue;
}
