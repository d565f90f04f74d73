#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

// An append-only record of the outside services (analytics, attribution): one
// JSON object per line in a file of the data folder, each stamped with the
// local time. Every line is flushed at once so a crash loses nothing written
// before it. A write never stops play: when the file cannot be written the
// line is dropped and the debug log says so once for that file. The file
// follows the data folder if the folder is changed. Owned by its service for
// the whole process.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string fileName) : name(std::move(fileName)) {}

    void Append(const nlohmann::ordered_json& fields);

private:
    std::string name;
    std::string openPath;
    std::string failedPath;
    std::ofstream stream;
};
