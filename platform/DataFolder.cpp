#include "platform/DataFolder.h"

#include "engine/Log.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <filesystem>
#include <system_error>

namespace {
std::string& Folder()
{
    static std::string folder;
    return folder;
}
} // namespace

const std::string& DataFolder::Path() { return Folder(); }

bool DataFolder::Set(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    Folder() = path;
    if (error || !std::filesystem::is_directory(path)) {
        Log::Error("cannot make the data folder " + path + ": " + error.message());
        return false;
    }
    return true;
}

void DataFolder::UseDefault()
{
#ifdef __EMSCRIPTEN__
    // The page mounts the browser's lasting storage here before the game starts.
    Set("/data");
#else
    char* pref = SDL_GetPrefPath("Rimshot", "Rimshot");
    if (pref) {
        Set(pref);
        SDL_free(pref);
    } else {
        Log::Error(std::string("no data folder from the system: ") + SDL_GetError() + "; using ./rimshot-data");
        Set("rimshot-data");
    }
#endif
}

std::string DataFolder::File(const std::string& name)
{
    return (std::filesystem::path(Folder()) / name).string();
}

void DataFolder::Persist()
{
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.persistDataFolder)
            Module.persistDataFolder();
    });
#endif
}
