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
    // Claims the folder for this process with a lock on its `rimshot.lock`,
    // held until the process ends, so that two games never save over each
    // other's progress. False when another process holds it, with `holder`
    // saying which; a folder where no lock file can be made (read-only) is
    // not claimed by anyone and counts as free.
    static bool Claim(std::string& holder);
    // Claim found the folder held by another process: nothing of this run
    // may be written into it, the log and the event records included.
    static bool HeldElsewhere();
};
