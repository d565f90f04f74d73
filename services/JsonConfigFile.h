#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Reads a configuration file that must hold one JSON object (the remote
// settings, the game config). Bounded in every way an outside file could
// make it costly: the file must be a regular file of at most 1 MB, and
// nesting deeper than 32 levels is refused before parsing, so neither the
// parser nor a later dump of a value can take much memory or stack. Nothing,
// with `problem` saying why as for
// ReadSmallFile, when the file cannot be used.
std::optional<nlohmann::json> ReadJsonConfigFile(const std::string& path, std::string& problem);

// Whether `text` nests arrays and objects no deeper than `limit` (brackets
// inside strings do not count).
bool JsonNestingWithin(const std::string& text, int limit);
