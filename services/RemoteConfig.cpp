#include "services/RemoteConfig.h"

#include "engine/Log.h"
#include "platform/DataFolder.h"

#include <fstream>
#include <limits>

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
    config.loaded = false;
}

void RemoteConfig::Load(const std::string& path)
{
    loaded = true;
    loadedPath = path;
    settings = nlohmann::json::object();
    std::ifstream file(path);
    if (!file) {
        Log::Info("remote config: no file " + path + "; every setting takes its default");
        return;
    }
    nlohmann::json parsed = nlohmann::json::parse(file, nullptr, false);
    if (!parsed.is_object()) {
        Log::Warning("remote config: " + path + " is not a JSON object; every setting takes its default");
        return;
    }
    settings = std::move(parsed);
}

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
    bool fits = value->is_number_unsigned()
                    ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                    : value->is_number_integer() && value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          value->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (fits)
        return value->get<int>();
    Log::Warning("remote config: " + key + " is " + value->dump() + ", not a 32-bit integer; using the default " +
                 std::to_string(defaultValue));
    return defaultValue;
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue) const
{
    const char* defaultText = defaultValue ? "true" : "false";
    const nlohmann::json* value = Find(key, defaultText);
    if (!value)
        return defaultValue;
    if (value->is_boolean())
        return value->get<bool>();
    Log::Warning("remote config: " + key + " is " + value->dump() + ", not true or false; using the default " +
                 defaultText);
    return defaultValue;
}
