#include "services/JsonLinesFile.h"

#include "engine/Log.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

static std::string LocalTimeText()
{
    LocalDateTime now = Clock::Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second, now.millisecond);
    return text;
}

static bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as a failure, since retrying it could spin forever.
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The last `limit` bytes of the file open as `fd` (all of it when smaller).
static std::string ReadTail(int fd, std::size_t limit)
{
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return {};
    auto size = static_cast<std::size_t>(info.st_size);
    std::size_t start = size > limit ? size - limit : 0;
    std::string text(size - start, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        ssize_t read = pread(fd, text.data() + got, text.size() - got, static_cast<off_t>(start + got));
        if (read < 0 && errno == EINTR)
            continue;
        // The file may have shrunk since fstat; what was read so far is kept.
        if (read <= 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    text.resize(got);
    // A line cut by the start of the tail is no event.
    if (start > 0) {
        std::size_t firstEnd = text.find('\n');
        text.erase(0, firstEnd == std::string::npos ? text.size() : firstEnd + 1);
    }
    return text;
}

JsonLinesFile::~JsonLinesFile() { Close(); }

void JsonLinesFile::Close()
{
    if (fd >= 0)
        close(fd);
    fd = -1;
    openPath.clear();
}

bool JsonLinesFile::Open(const std::string& path)
{
    Close();
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Close();
        return false;
    }
    openPath = path;
    std::string text = ReadTail(fd, largestFile);
    lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    bytes = static_cast<std::size_t>(info.st_size);
    // A line cut off by a full disk or a crash: the next event starts on a line
    // of its own, so only the cut one is lost, never the one after it too.
    lineCut = !text.empty() && text.back() != '\n';
    return true;
}

bool JsonLinesFile::Trim()
{
    std::string text = ReadTail(fd, largestFile);
    // Back from the end, one line feed per line: the last one closes the newest line.
    std::size_t start = text.size();
    for (std::size_t kept = 0; kept < keptLines && start > 0; ++kept) {
        // The search starts two back to step over the line's own line feed: in "a\nb\n" start goes
        // from 4 to 2, then to 0. Below 2 there is no earlier line, and start - 2 would wrap.
        std::size_t previous = start >= 2 ? text.rfind('\n', start - 2) : std::string::npos;
        start = previous == std::string::npos ? 0 : previous + 1;
    }
    std::string newest = text.substr(start);
    // A fresh file renamed over the old one: a crash leaves one or the other whole.
    std::string fresh = openPath + ".new";
    // A leftover from an interrupted trim would make O_EXCL fail.
    unlink(fresh.c_str());
    int out = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0)
        return false;
    bool written = WriteAll(out, newest);
    // close stands first so that it runs even after a failed write; it can also report a late
    // write error.
    written = close(out) == 0 && written;
    if (!written || rename(fresh.c_str(), openPath.c_str()) != 0) {
        unlink(fresh.c_str());
        return false;
    }
    // A copy: Open closes first, which forgets openPath.
    std::string path = openPath;
    // The old descriptor still refers to the replaced file, so writing on through it would lose
    // the records.
    return Open(path);
}

void JsonLinesFile::Append(const nlohmann::ordered_json& fields)
{
    std::string path = DataFolder::File(name);
    if (path == failedPath || DataFolder::HeldElsewhere())
        return;
    bool ready = path == openPath || Open(path);
    nlohmann::ordered_json line = {{"time", LocalTimeText()}};
    line.update(fields);
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    if (ready && (lines + 1 > keptLines + keptLines / 4 || bytes + text.size() > largestFile))
        ready = Trim();
    if (ready && lineCut)
        text.insert(text.begin(), '\n');
    if (ready && WriteAll(fd, text)) {
        lineCut = false;
        ++lines;
        bytes += text.size();
        return;
    }
    Log::Error("cannot write " + path + "; its records are dropped from now on");
    failedPath = path;
    Close();
}
