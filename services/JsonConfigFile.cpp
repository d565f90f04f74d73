/*
 * Turns a small outside file into a JSON object in three steps, each of which can refuse it: a
 * bounded read, a scan of the raw text for nesting depth, then the parse.
 */
#include "services/JsonConfigFile.h"

#include "platform/SmallFile.h"

namespace {
constexpr std::size_t largestFile = 1 << 20;
constexpr int deepestNesting = 32;
} // namespace

bool JsonNestingWithin(const std::string& text, int limit)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string.
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<nlohmann::json> ReadJsonConfigFile(const std::string& path, std::string& problem)
{
    std::optional<std::string> text = ReadSmallFile(path, largestFile, problem);
    if (!text)
        return std::nullopt;
    if (!JsonNestingWithin(*text, deepestNesting)) {
        problem = "nests deeper than " + std::to_string(deepestNesting) + " levels";
        return std::nullopt;
    }
    // With exceptions off, malformed text gives a discarded value, which is no object either, so
    // the test below catches it as well as a valid array or number.
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        problem = "is not a JSON object";
        return std::nullopt;
    }
    return parsed;
}
