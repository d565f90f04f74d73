// The bot plays the real game binary headless, from a direct start to the
// level's end, as a player's first run of each board would go.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Board {
    const char* arguments;
    const char* levelType;
    // How the level ends: a win, or every diamond of a diamond level taken.
    const char* ending = "won";
};

class AutoPlayEndToEndTest : public ::testing::TestWithParam<Board> {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/rimshot-autoplay-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Fifty seconds of play, more than any of these boards needs; a fixed
    // clock, so the baskets' heights (drawn at every basket from the clock's
    // milliseconds) are the same every run.
    nlohmann::json Play(const std::string& arguments) const
    {
        std::filesystem::path report = folder / "report.json";
        std::string command = std::string(RIMSHOT_GAME_BINARY) +
                              " --headless --autoplay --start --now 2026-01-01T12:00:07 --frames 5000 --data-dir " +
                              (folder / "data").string() + " --report " + report.string() + " " + arguments +
                              " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::filesystem::path folder;
};

} // namespace

TEST_P(AutoPlayEndToEndTest, WinsTheBoard)
{
    nlohmann::json report = Play(GetParam().arguments);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["levelType"], GetParam().levelType);
    EXPECT_EQ(report["levelEnds"], nlohmann::json::array({GetParam().ending}));
}

// Level 10 is the first boss level (its task shows for 3 s while the ball
// drains and drops in again); on level 16 baskets bob up and down; timed
// challenge 6 gives the least time per basket.
INSTANTIATE_TEST_SUITE_P(Boards, AutoPlayEndToEndTest,
                         ::testing::Values(Board{"--level 1", "normal_level"}, Board{"--level 2", "normal_level"},
                                           Board{"--level 3", "normal_level"}, Board{"--level 4", "normal_level"},
                                           Board{"--level 5", "normal_level"}, Board{"--level 6", "normal_level"},
                                           Board{"--level 7", "normal_level"}, Board{"--level 8", "normal_level"},
                                           Board{"--level 9", "normal_level"}, Board{"--level 10", "boss_level"},
                                           Board{"--level 16", "normal_level"},
                                           Board{"--mode challenge:0", "challenge_shootout"},
                                           Board{"--mode challenge:6", "challenge_timed"},
                                           Board{"--mode challenge:1", "challenge_star"},
                                           Board{"--mode diamond", "diamond", "all_collected"}),
                         [](const ::testing::TestParamInfo<Board>& param) { return std::to_string(param.index); });
