// The remote settings file, read through every kind of setting the game asks for.

#include "fuzz/FuzzInput.h"
#include "services/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RemoteConfig::UseFile(AsFile("remote_config.json", data, size));
    RemoteConfig& config = RemoteConfig::GetInstance();
    config.GetBool("first10", false);
    config.GetBool("skip_level", false);
    config.GetBool("level_3_bighoop", false);
    int target = config.GetInt("level_3_basket", 0);
    int frequency = config.GetInt("item_frequency", 3);
    if (target < 0 || target > 100 || frequency < 0 || frequency > 1000)
        std::abort();
    ForgetLog();
    return 0;
}
