#pragma once

#include "engine/Log.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

// What the targets share: a quiet log (a warning per input would be most of
// the run time) and a scratch folder of this process for inputs that the
// code under test reads as files.
inline const std::string& ScratchFolder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/rimshot-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made)
            std::abort();
        Log::SetQuiet(true);
        return std::string(made);
    }();
    return folder;
}

// The input written whole as a file of the scratch folder; its path.
inline std::string AsFile(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    std::string path = ScratchFolder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    return path;
}

// Keeps the recent-lines buffer from being the thing measured.
inline void ForgetLog() { Log::ClearRecent(); }
