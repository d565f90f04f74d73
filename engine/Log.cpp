/*
 * Builds each message into one line and hands it to standard error, the log file and a bounded
 * list of recent lines. Write is the path for all three levels; it passes the text through
 * Excerpt, which walks it character by character with CharacterLength. The switches, the open file
 * and the recent lines share one LogState.
 */
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {
constexpr std::size_t keptLines = 512;
// A bound for a line whose caller forgot to cut an outside value.
constexpr std::size_t longestLine = 2000;

struct LogState {
    std::deque<std::string> recent;
    std::FILE* file = nullptr;
    bool verbose = false;
    bool quiet = false;
};

// Built on the first call, so logging also works from the initialisers of other static objects.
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

// The length of the valid UTF-8 character at the start of `text`, or 0.
std::size_t CharacterLength(std::string_view text)
{
    // The first byte is read before any length check, so the text must not be empty; Excerpt calls
    // this only while bytes remain.
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(0);
    std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || length > text.size())
        return 0;
    // The mask strips the length marker from the lead byte. For 0xC3 0xA9 the length is 2 and the
    // mask 0x1F, leaving 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t at = 1; at < length; ++at) {
        if ((byte(at) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at) & 0x3F);
    }
    // The least code each length may hold, by index. It refuses overlong forms: 0xC0 0x80 decodes
    // to 0, below the 0x80 that two bytes require.
    constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}
} // namespace

std::string Log::Excerpt(std::string_view text, std::size_t limit)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = CharacterLength(text.substr(at));
        // The limit counts output bytes without the dots, so a cut result can be three bytes
        // longer. With 79 bytes written and a limit of 80, a two-byte character no longer fits and
        // is left out whole.
        if (out.size() + std::max<std::size_t>(length, 1) > limit)
            return out + "...";
        if (length == 0) {
            out += '?';
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

std::string Log::Describe(const nlohmann::json& value)
{
    if (value.is_array())
        return "an array of " + std::to_string(value.size());
    if (value.is_object())
        return "an object of " + std::to_string(value.size());
    // Excerpt takes any bytes, whereas dump throws by default on a string that is not valid UTF-8.
    if (value.is_string())
        return "\"" + Excerpt(value.get_ref<const std::string&>()) + "\"";
    return value.dump();
}

void Log::Write(Level level, std::string_view text)
{
    LogState& state = State();
    std::string line = std::string(Prefix(level)) + ": " + Excerpt(text, longestLine);
    if (!state.quiet && (level != Level::Info || state.verbose))
        std::fprintf(stderr, "%s\n", line.c_str());
    if (state.file) {
        std::fprintf(state.file, "%s\n", line.c_str());
        // Flushed line by line, so lines written before a crash have already left the process.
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
    // Cleared before anything can fail: the Warning below comes back through Write, which must not
    // find the closed file.
    state.file = nullptr;
    // Not through a link: a link planted in the data folder would have the
    // game overwrite whatever it points at.
    int fd = path.empty() ? -1 : open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
        // On success the stream owns the descriptor and fclose closes both; on failure it is still
        // ours to close.
        state.file = fdopen(fd, "w");
        if (!state.file)
            close(fd);
    }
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
