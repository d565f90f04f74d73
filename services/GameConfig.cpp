/*
 * Reads the JSON file once and copies over only the values that pass their form check. Each value
 * is judged alone, so one bad entry costs that entry and a log line while the rest still load.
 * Callers get a complete object in every case and must expect empty fields.
 */
#include "services/GameConfig.h"

#include "engine/Log.h"
#include "services/JsonConfigFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

const GameConfig& GameConfig::Get()
{
    // Loaded at the first call; later changes to the file are not seen until the process restarts.
    static const GameConfig config = Load(RIMSHOT_RESOURCE_DIR "/game_config.json");
    return config;
}

GameConfig GameConfig::Load(const std::string& path)
{
    GameConfig config;
    std::string problem;
    std::optional<nlohmann::json> parsed = ReadJsonConfigFile(path, problem);
    if (!parsed) {
        Log::Error("game config: " + path + " " + problem + "; no ad unit and no attribution token");
        return config;
    }
    const nlohmann::json& root = *parsed;
    nlohmann::json adUnits = root.value("rewardedAdUnitIds", nlohmann::json::array());
    // A single id written without brackets is accepted too, by wrapping it into a list of one.
    if (!adUnits.is_array())
        adUnits = nlohmann::json::array({adUnits});
    for (const nlohmann::json& id : adUnits) {
        // The type is tested first because get<std::string> throws on a value that is not a
        // string. Ids that pass keep their file order, so a rejected first entry moves the second
        // to the front.
        if (!id.is_string() || !IsAdUnitId(id.get<std::string>())) {
            Log::Error("game config: the ad unit id " + Log::Describe(id) + " is not 32 hexadecimal digits; left out");
            continue;
        }
        config.rewardedAdUnitIds.push_back(id.get<std::string>());
    }
    if (config.rewardedAdUnitIds.empty())
        Log::Error("game config: no valid rewarded ad unit id in " + path);
    nlohmann::json tokens = root.value("attributionTokens", nlohmann::json::object());
    if (!tokens.is_object()) {
        Log::Error("game config: attributionTokens is not an object of names and tokens");
        // An empty object makes the loop below do nothing; items() on an array would hand out its
        // indexes as names.
        tokens = nlohmann::json::object();
    }
    for (const auto& [name, token] : tokens.items()) {
        if (!token.is_string() || !IsAttributionToken(token.get<std::string>())) {
            Log::Error("game config: the attribution token of " + Log::Excerpt(name) +
                       " is not 6 letters or digits: " + Log::Describe(token) + "; left out");
            continue;
        }
        config.attributionTokens[name] = token.get<std::string>();
    }
    // A missing key gives null, which fails the string test and ends in the same error as a wrong
    // value.
    nlohmann::json storePage = root.value("storePageUrl", nlohmann::json());
    if (storePage.is_string() && storePage.get<std::string>().starts_with("https://"))
        config.storePageUrl = storePage.get<std::string>();
    else
        Log::Error("game config: storePageUrl " + Log::Describe(storePage) + " is no https link; the rate button opens nothing");
    return config;
}

bool GameConfig::IsAdUnitId(const std::string& text)
{
    // The lambda takes unsigned char because the <cctype> functions are undefined for negative
    // values, which a plain char can hold for bytes above 127.
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

bool GameConfig::IsAttributionToken(const std::string& text)
{
    return text.size() == 6 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}
