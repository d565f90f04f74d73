#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Reads the localization table: a text file of lines separated by line feeds
// alone, fields separated by commas with no quoting, a header line, the key in
// field 0 and one language per further field. Used by LocalizationManager at
// every rebuild of its texts; holds nothing between calls.
class CSVLoader {
public:
    // The whole file as text; empty, with a log line, when it cannot be read.
    static std::string LoadText(const std::string& path);
    // Key -> field `column` of each line after the header. The first line of
    // a key wins; a line with `column` or fewer fields is skipped (the log
    // names the keys skipped so).
    static std::map<std::string, std::string> GetColumn(const std::string& text, int column);
    // The pieces between separators, empty ones included: "a,,b" is three
    // fields and "" is one. Views into `text`.
    static std::vector<std::string_view> Split(std::string_view text, char separator);
};
