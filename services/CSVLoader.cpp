#include "services/CSVLoader.h"

#include "engine/Log.h"
#include "platform/SmallFile.h"

#include <optional>

std::vector<std::string_view> CSVLoader::Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// A table saved with Windows line ends keeps working: the carriage return
// would otherwise end every text of the last language.
static std::string_view WithoutCarriageReturn(std::string_view line)
{
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

namespace {
// The table is some hundreds of kilobytes.
constexpr std::size_t largestTable = 16u << 20;
} // namespace

std::string CSVLoader::LoadText(const std::string& path)
{
    std::string problem;
    std::optional<std::string> text = ReadSmallFile(path, largestTable, problem);
    if (!text) {
        Log::Warning("CSVLoader: cannot use the table " + path + ": it " + problem + "; no texts");
        return {};
    }
    return *text;
}

std::map<std::string, std::string> CSVLoader::GetColumn(const std::string& text, int column)
{
    std::map<std::string, std::string> values;
    std::string skipped;
    int skippedCount = 0;
    std::vector<std::string_view> lines = Split(text, '\n');
    for (std::size_t line = 1; line < lines.size(); ++line) {
        std::vector<std::string_view> fields = Split(WithoutCarriageReturn(lines[line]), ',');
        if (column >= 0 && fields.size() > static_cast<std::size_t>(column)) {
            values.try_emplace(std::string(fields[0]), fields[static_cast<std::size_t>(column)]);
            continue;
        }
        // The empty line after the last line feed is no row.
        if (lines[line].empty())
            continue;
        ++skippedCount;
        if (skippedCount <= 5)
            // A damaged line may have no comma at all, so its "key" is cut short.
            skipped += (skippedCount > 1 ? ", " : "") + Log::Excerpt(fields[0], 40) + " (line " +
                       std::to_string(line + 1) + ")";
    }
    if (skippedCount > 0)
        Log::Warning("CSVLoader: " + std::to_string(skippedCount) + " rows too short for column " +
                     std::to_string(column) + " have no text: " + skipped + (skippedCount > 5 ? ", ..." : ""));
    return values;
}

std::vector<std::string> CSVLoader::ShapeProblems(const std::string& text)
{
    std::vector<std::string> problems;
    std::vector<std::string_view> lines = Split(text, '\n');
    std::size_t width = Split(WithoutCarriageReturn(lines[0]), ',').size();
    for (std::size_t line = 0; line < lines.size(); ++line) {
        std::string where = "line " + std::to_string(line + 1);
        if (!lines[line].empty() && lines[line].back() == '\r')
            problems.push_back(where + " ends in a carriage return");
        std::size_t fields = Split(WithoutCarriageReturn(lines[line]), ',').size();
        // The empty piece after the last line feed is no row.
        bool endOfText = line + 1 == lines.size() && lines[line].empty();
        if (fields != width && !endOfText)
            problems.push_back(where + " (" + Log::Excerpt(Split(lines[line], ',')[0], 40) + ") has " +
                               std::to_string(fields) + " fields, the header " + std::to_string(width));
    }
    return problems;
}
