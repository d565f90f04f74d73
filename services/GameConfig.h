#pragma once

#include <map>
#include <string>
#include <vector>

// The configuration values of this build that are not code: the rewarded-video
// ad unit ids, the attribution event tokens and the store page's address, read from
// resources/game_config.json. Get() loads the file once per process and keeps
// it. A missing or damaged file leaves everything empty, and a value of the
// wrong form is left out; either way the debug log says which.
class GameConfig {
public:
    std::vector<std::string> rewardedAdUnitIds;
    // Attribution event name to its 6-character token.
    std::map<std::string, std::string> attributionTokens;
    // The game's page in the platform's store, which the rate popup opens;
    // empty when the file has none that looks like a link.
    std::string storePageUrl;

    static const GameConfig& Get();
    static GameConfig Load(const std::string& path);

    // 32 hexadecimal digits.
    static bool IsAdUnitId(const std::string& text);
    // 6 letters or digits.
    static bool IsAttributionToken(const std::string& text);
};
