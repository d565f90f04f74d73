#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Reads a whole file that the game takes from outside (a configuration, a
// table, an input script) with bounds: only a regular file is read, so a
// folder, a FIFO or a device in its place neither blocks nor throws nor runs
// out of memory, and a file larger than `limit` bytes is refused. Nothing,
// with `problem` saying why as a phrase after
// the file's name ("is a folder"), when the file cannot be used.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit, std::string& problem);
