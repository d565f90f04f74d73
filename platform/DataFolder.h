#pragma once

#include <string>

// The player's data folder: the store, the analytics and attribution logs, the
// remote configuration and the debug log live here. SDL_GetPrefPath by
// default, --data-dir on the command line.
class DataFolder {
public:
    static const std::string& Path();
    // Makes the folder if needed; false (and a log line) when it cannot be made.
    static bool Set(const std::string& path);
    static void UseDefault();
    // Makes what was just written into the folder outlast the process. A
    // desktop's files already do; a page's folder lives in memory, which the
    // page copies into the browser's lasting storage after each call.
    static void Persist();
    // A file inside the folder.
    static std::string File(const std::string& name);
};
