#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

// An append-only record of the outside services (analytics, attribution): one
// JSON object per line in a file of the data folder, each stamped with the
// local time. Every line is written at once so a crash loses nothing written
// before it. A write never stops play: when the file cannot be written the
// line is dropped and the debug log says so once for that file. The file
// follows the data folder if the folder is changed. Owned by its service for
// the whole process.
//
// The record is an outbox, not an archive: it keeps the newest `keptLines`
// events. When it grows a quarter past that, or past `largestFile` bytes, it
// is rewritten with only the newest ones, so on a full disk it never competes
// with the store for long. It is never opened through a link.
class JsonLinesFile {
public:
    static constexpr std::size_t keptLines = 1000;
    static constexpr std::size_t largestFile = 1 << 20;

    explicit JsonLinesFile(std::string fileName) : name(std::move(fileName)) {}
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    void Append(const nlohmann::ordered_json& fields);

private:
    bool Open(const std::string& path);
    void Close();
    // Rewrites the file with its newest `keptLines` lines; false when it cannot.
    bool Trim();

    std::string name;
    std::string openPath;
    std::string failedPath;
    int fd = -1;
    std::size_t lines = 0;
    std::size_t bytes = 0;
    // The file does not end with a line feed.
    bool lineCut = false;
};
