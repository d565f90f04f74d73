#include "engine/Log.h"

#include <cstdio>

namespace {
constexpr std::size_t keptLines = 512;

struct LogState {
    std::deque<std::string> recent;
    std::FILE* file = nullptr;
    bool verbose = false;
    bool quiet = false;
};

LogState& State()
{
    static LogState state;
    return state;
}

const char* Prefix(Log::Level level)
{
    switch (level) {
    case Log::Level::Info: return "info";
    case Log::Level::Warning: return "warning";
    case Log::Level::Error: return "error";
    }
    return "";
}
} // namespace

void Log::Write(Level level, std::string_view text)
{
    LogState& state = State();
    std::string line = std::string(Prefix(level)) + ": " + std::string(text);
    if (!state.quiet && (level != Level::Info || state.verbose))
        std::fprintf(stderr, "%s\n", line.c_str());
    if (state.file) {
        std::fprintf(state.file, "%s\n", line.c_str());
        std::fflush(state.file);
    }
    state.recent.push_back(std::move(line));
    if (state.recent.size() > keptLines)
        state.recent.pop_front();
}

void Log::SetVerbose(bool verbose) { State().verbose = verbose; }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

void Log::SetFile(const std::string& path)
{
    LogState& state = State();
    if (state.file)
        std::fclose(state.file);
    state.file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
    if (!path.empty() && !state.file)
        Warning("cannot open the log file " + path + "; logging to standard error only");
}

const std::deque<std::string>& Log::RecentLines() { return State().recent; }

bool Log::Contains(std::string_view fragment)
{
    for (const std::string& line : State().recent)
        if (line.find(fragment) != std::string::npos)
            return true;
    return false;
}

void Log::ClearRecent() { State().recent.clear(); }
