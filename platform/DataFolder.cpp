#include "platform/DataFolder.h"

#include "engine/Log.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <system_error>

namespace {
std::string& Folder()
{
    static std::string folder;
    return folder;
}

bool heldElsewhere = false;
} // namespace

const std::string& DataFolder::Path() { return Folder(); }

bool DataFolder::Set(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    Folder() = path;
    heldElsewhere = false;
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

bool DataFolder::Claim(std::string& holder)
{
    std::string path = File("rimshot.lock");
    // A second lock of its own would be refused: flock goes by open file.
    static std::string claimed;
    if (path == claimed)
        return true;
    // Never through a link, as every file of the folder; kept open (and so
    // locked) for the life of the process, and closed by its end however it ends.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("cannot make " + path + " (" + std::strerror(errno) + "); another game could save to the folder too");
        return true;
    }
    int rc;
    while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc == 0) {
        // The holder's process id, for the message of a game that finds it taken.
        std::string pid = std::to_string(getpid()) + "\n";
        if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
            Log::Info("cannot write the process id into " + path);
        claimed = path;
        return true;
    }
    int lockError = errno;
    char text[16] = {};
    ssize_t got = pread(fd, text, sizeof text - 1, 0);
    close(fd);
    if (lockError != EWOULDBLOCK) {
        Log::Warning("cannot lock " + path + " (" + std::strerror(lockError) +
                     "); another game could save to the folder too");
        return true;
    }
    std::string pid(text, got > 0 ? static_cast<std::size_t>(got) : 0);
    pid = pid.substr(0, pid.find('\n'));
    bool number = !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos;
    holder = number ? "another game (process " + pid + ")" : "another game";
    heldElsewhere = true;
    return false;
}

bool DataFolder::HeldElsewhere() { return heldElsewhere; }
