// The build's game config file: ad unit ids and attribution tokens.

#include "fuzz/FuzzInput.h"
#include "services/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameConfig config = GameConfig::Load(AsFile("game_config.json", data, size));
    for (const std::string& id : config.rewardedAdUnitIds)
        if (!GameConfig::IsAdUnitId(id))
            std::abort();
    for (const auto& [name, token] : config.attributionTokens)
        if (!GameConfig::IsAttributionToken(token))
            std::abort();
    ForgetLog();
    return 0;
}
