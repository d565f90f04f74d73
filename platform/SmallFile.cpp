#include "platform/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit, std::string& problem)
{
    // Non-blocking, so opening a FIFO with no writer returns at once.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem = std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> text;
    struct stat info {};
    if (fstat(fd, &info) != 0)
        problem = std::string("cannot be opened: ") + std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        problem = S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file";
    else if (static_cast<unsigned long long>(info.st_size) > limit)
        problem = "has " + std::to_string(info.st_size) + " bytes, more than the " + std::to_string(limit) +
                  " accepted";
    else
        text.emplace();
    // Read to the end rather than trusting the size: the file may grow, so the
    // limit is checked again on what was read.
    char buffer[65536];
    while (text) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            problem = std::string("cannot be read: ") + std::strerror(errno);
            text.reset();
        } else if (got == 0) {
            break;
        } else if (text->size() + static_cast<std::size_t>(got) > limit) {
            problem = "grew past the " + std::to_string(limit) + " bytes accepted";
            text.reset();
        } else {
            text->append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(fd);
    return text;
}
