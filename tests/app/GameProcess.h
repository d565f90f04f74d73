#pragma once

// Runs the real game binary headless, as outside checks do, and other commands
// the build runs.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

struct ProcessResult {
    // Stays -1 when the pipe cannot be opened, and is set to -1 when the command did not exit
    // normally.
    int exitCode = -1;
    std::string output;
};

// The output is what the command prints; with its errors too when asked.
inline ProcessResult RunCommand(const std::string& commandLine, bool withErrors = false)
{
    std::string command = commandLine + (withErrors ? " 2>&1" : " 2>/dev/null");
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, read);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// `runner` goes before the game on the command line (a program that runs it
// as another user, say).
inline ProcessResult RunGame(const std::string& arguments, bool withErrors = false, const std::string& runner = "")
{
    return RunCommand(runner + std::string(RIMSHOT_GAME_BINARY) + " " + arguments, withErrors);
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class GameProcess : public ::testing::Test {
protected:
    std::filesystem::path folder;

    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/rimshot-process-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string DataDir() const { return "--data-dir " + (folder / "data").string(); }
    std::string File(const std::string& name) const { return (folder / name).string(); }
};

