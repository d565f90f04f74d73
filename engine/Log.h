#pragma once

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <string>
#include <string_view>

// The debug log: every fallback, refused input and service failure leaves a
// line here. Lines go to standard error (unless quiet) and to the log file the
// application opens in the data folder; the most recent ones stay in memory so
// tests can read what was said.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view text) { Write(Level::Info, text); }
    static void Warning(std::string_view text) { Write(Level::Warning, text); }
    static void Error(std::string_view text) { Write(Level::Error, text); }
    static void Write(Level level, std::string_view text);

    // Standard error gets warnings and errors always, info lines only when verbose.
    static void SetVerbose(bool verbose);
    static void SetQuiet(bool quiet);
    // Writes every line to this file from now on, starting it afresh so it
    // holds this run's log only; an empty path closes it.
    static void SetFile(const std::string& path);

    // An outside value as it may appear in a line: at most `limit` bytes,
    // cut at a character boundary and marked "..." when cut, with every byte
    // that is not part of valid UTF-8 shown as '?'. Files, the store and the
    // command line hold whatever anyone put there, so no line quotes them whole.
    static std::string Excerpt(std::string_view text, std::size_t limit = 80);
    // A JSON value the same way: scalars and strings as written, an array or
    // object only by its size, so a value nested deep costs nothing to show.
    static std::string Describe(const nlohmann::json& value);

    static const std::deque<std::string>& RecentLines();
    static bool Contains(std::string_view fragment);
    static void ClearRecent();
};
