#include "services/JsonLinesFile.h"

#include "engine/Log.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"

#include <cstdio>

static std::string LocalTimeText()
{
    LocalDateTime now = Clock::Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second, now.millisecond);
    return text;
}

void JsonLinesFile::Append(const nlohmann::ordered_json& fields)
{
    std::string path = DataFolder::File(name);
    if (path == failedPath)
        return;
    if (path != openPath) {
        stream.close();
        stream.clear();
        stream.open(path, std::ios::app);
        openPath = path;
    }
    nlohmann::ordered_json line = {{"time", LocalTimeText()}};
    line.update(fields);
    if (stream)
        stream << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n' << std::flush;
    if (!stream) {
        Log::Error("cannot write " + path + "; its records are dropped from now on");
        failedPath = path;
        openPath.clear();
        stream.close();
    }
}
