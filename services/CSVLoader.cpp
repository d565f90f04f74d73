/*
 * Loads a table as one string and cuts it into views, first by line and then by comma, to build a
 * map for one column. GetColumn copies what it keeps, so its result does not depend on the text
 * staying alive. Problems are logged and leave texts out; they do not stop the caller.
 */
#include "services/CSVLoader.h"

#include "engine/Log.h"

#include <filesystem>
#include <fstream>
#include <iterator>

std::vector<std::string_view> CSVLoader::Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last separator. If the text ends in one, start equals its size, which
    // substr accepts and answers with an empty piece: "x," gives "x" and "".
    parts.push_back(text.substr(start));
    return parts;
}

std::string CSVLoader::LoadText(const std::string& path)
{
    // Passing an error code keeps is_regular_file from throwing on a bad path.
    std::error_code error;
    std::ifstream file(path, std::ios::binary);
    // A folder opens as a stream but reads as nothing.
    if (!file || !std::filesystem::is_regular_file(path, error)) {
        Log::Warning("CSVLoader: cannot read the table " + path + "; no texts");
        return {};
    }
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        Log::Warning("CSVLoader: reading the table " + path + " failed; no texts");
        return {};
    }
    return text;
}

std::map<std::string, std::string> CSVLoader::GetColumn(const std::string& text, int column)
{
    std::map<std::string, std::string> values;
    std::string skipped;
    int skippedCount = 0;
    std::vector<std::string_view> lines = Split(text, '\n');
    for (std::size_t line = 1; line < lines.size(); ++line) {
        std::vector<std::string_view> fields = Split(lines[line], ',');
        // Column 2 needs at least three fields. A negative column fits no row, so each non-empty
        // line is counted as skipped.
        if (column >= 0 && fields.size() > static_cast<std::size_t>(column)) {
            values.try_emplace(std::string(fields[0]), fields[static_cast<std::size_t>(column)]);
            continue;
        }
        // The empty line after the last line feed is no row.
        if (lines[line].empty())
            continue;
        ++skippedCount;
        // Only the first five keys are named, while the count covers them all, so a badly damaged
        // table still gives one short warning. The index starts at 0, hence line + 1.
        if (skippedCount <= 5)
            // A damaged line may have no comma at all, so its "key" is cut short.
            skipped += (skippedCount > 1 ? ", " : "") + std::string(fields[0].substr(0, 40)) + " (line " +
                       std::to_string(line + 1) + ")";
    }
    if (skippedCount > 0)
        Log::Warning("CSVLoader: " + std::to_string(skippedCount) + " rows too short for column " +
                     std::to_string(column) + " have no text: " + skipped + (skippedCount > 5 ? ", ..." : ""));
    return values;
}
