#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

// A path in the temporary folder that belongs to the running test alone: the
// process id keeps two suites running at once (two checkouts, two CI jobs)
// from sharing a test's files.
inline std::filesystem::path ScratchPath(const std::string& suffix = "")
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() / ("rimshot-" + std::to_string(::getpid()) + "-" +
                                                     test->test_suite_name() + "-" + test->name() + suffix);
}
