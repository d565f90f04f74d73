// The player's store opened on any file: it loads, or moves the file aside
// and starts empty; either way it then saves and reads back what it saved.

#include "fuzz/FuzzInput.h"
#include "platform/KeyValueStore.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string path = AsFile("player.db", data, size);
    {
        KeyValueStore store(path);
        store.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        store.GetInt("currentLevel", 1);
        store.GetString("activeLanguage", "");
        store.SetInt("currentLevel", 7);
        if (store.Save()) {
            KeyValueStore reopened(path);
            if (reopened.GetInt("currentLevel", 0) != 7)
                std::abort();
        }
    }
    // Damaged inputs leave their copies beside the file.
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder()))
        std::filesystem::remove(entry.path());
    ForgetLog();
    return 0;
}
