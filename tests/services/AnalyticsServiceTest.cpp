/*
 * Calls the analytics and attribution services and reads back the files they append to in the data
 * folder, where each line is one JSON object. Tests that need a special starting state, such as a
 * directory, a link, an oversized file or a torn line in the record's place, set it up before the
 * first call. Together they pin down the content of a line, what happens when writing is
 * impossible, and how the record is kept to a bounded length.
 */
#include "services/AnalyticsService.h"
#include "services/AttributionService.h"
#include "services/JsonLinesFile.h"
#include "tests/core/GameFixture.h"

#include <algorithm>
#include <functional>
#include <iterator>

using AnalyticsServiceTest = GameFixture;

TEST_F(AnalyticsServiceTest, EachCallIsOneLineWithItsKindLevelParametersAndAmounts)
{
    using Params = AnalyticsService::Params;
    AnalyticsService::Event("challenge_completed", 12,
                            Params::New().Set("challengeID", 3).Set("challenge_type", "challenge_timed"));
    AnalyticsService::LevelStarted(4, Params::New().Set("required_basket", 5));
    AnalyticsService::LevelCompleted(4);
    // The same key is set twice on purpose: the later value replaces the earlier one, so only
    // "ball_dropped" is written.
    AnalyticsService::LevelFailed(5, Params::New().Set("fail_type", "time_is_up").Set("fail_type", "ball_dropped"));
    // 2147483648 is one more than a 32-bit int can hold, so the final amount must stay 64 bits
    // wide all the way to the file.
    AnalyticsService::Transaction("gem", 6, -100, 2147483648LL, "store");

    std::vector<nlohmann::json> lines = ReadLines("analytics.jsonl");
    // An assert, since the checks below index up to lines[4].
    ASSERT_EQ(lines.size(), 5u);
    for (const nlohmann::json& line : lines)
        EXPECT_TRUE(line["time"].is_string());
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "challenge_completed");
    EXPECT_EQ(lines[0]["level"], 12);
    // Integers stay numbers and texts stay texts.
    EXPECT_EQ(lines[0]["parameters"], (nlohmann::json{{"challengeID", 3}, {"challenge_type", "challenge_timed"}}));
    EXPECT_EQ(lines[1]["kind"], "level_started");
    EXPECT_EQ(lines[1]["parameters"]["required_basket"], 5);
    EXPECT_EQ(lines[2]["kind"], "level_completed");
    EXPECT_TRUE(lines[2]["parameters"].empty());
    EXPECT_EQ(lines[3]["kind"], "level_failed");
    EXPECT_EQ(lines[3]["parameters"], (nlohmann::json{{"fail_type", "ball_dropped"}}));
    EXPECT_EQ(lines[4]["kind"], "transaction");
    EXPECT_EQ(lines[4]["name"], "gem");
    EXPECT_EQ(lines[4]["amount"], -100);
    EXPECT_EQ(lines[4]["finalAmount"], 2147483648LL);
    EXPECT_EQ(lines[4]["source"], "store");
}

TEST_F(AnalyticsServiceTest, UnwritableFileIsLoggedOnceAndPlayGoesOn)
{
    // A directory standing at the file's path makes every attempt to open it for writing fail.
    std::filesystem::create_directories(DataFolder::File("analytics.jsonl"));
    AnalyticsService::Event("a", 0);
    AnalyticsService::Event("b", 0);
    AnalyticsService::Transaction("gem", 1, 3, 3, "level");
    const auto& lines = Log::RecentLines();
    // Three calls fail, yet just one log line may name the file; otherwise a long session would
    // flood the log.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("analytics.jsonl") != std::string::npos; }),
              1);
}

TEST_F(AnalyticsServiceTest, RecordFollowsTheDataFolder)
{
    AnalyticsService::Event("first", 0);
    std::filesystem::path other = folder / "other";
    DataFolder::Set(other.string());
    AnalyticsService::Event("second", 0);
    ASSERT_EQ(ReadLines("analytics.jsonl").size(), 1u);
    EXPECT_EQ(ReadLines("analytics.jsonl")[0]["name"], "second");
    // Back in the first folder the record still holds its single line, so the second event neither
    // reached it nor replaced it.
    DataFolder::Set(folder.string());
    std::vector<nlohmann::json> first = ReadLines("analytics.jsonl");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["name"], "first");
}

TEST_F(AnalyticsServiceTest, AttributionSendsTheConfiguredTokenAndOnlyThat)
{
    AttributionService::TrackEvent("levelMilestone10");
    AttributionService::TrackEvent("noSuchEvent");
    std::vector<nlohmann::json> lines = ReadLines("attribution.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "levelMilestone10");
    // Checks just the length, so a token can be changed in the configuration without touching this
    // test.
    EXPECT_EQ(lines[0]["token"].get<std::string>().size(), 6u);
    EXPECT_TRUE(Log::Contains("no token configured for noSuchEvent"));
}

// A link planted where the game writes would have it overwrite or append to
// any file the player can write; the game writes no file through a link.
TEST_F(AnalyticsServiceTest, NoRecordIsWrittenThroughALink)
{
    const std::string target = DataFolder::File("target.txt");
    struct Case {
        const char* file;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"analytics.jsonl", [] { AnalyticsService::Event("a", 0); }},
        {"attribution.jsonl", [] { AttributionService::TrackEvent("rewardedVideoShown"); }},
        {"debug.log", [] {
             Log::SetFile(DataFolder::File("debug.log"));
             Log::Warning("a line");
             Log::SetFile("");
         }},
    };
    for (const Case& c : cases) {
        // Written afresh for each case, so damage done by one writer is not blamed on the next.
        // The link has to exist before the write, as it takes the place of the file the game would
        // open.
        WriteFile("target.txt", "precious");
        std::filesystem::create_symlink(target, DataFolder::File(c.file));
        c.write();
        // Reads the target itself and compares all of it, which catches both an overwrite and an
        // append.
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious") << c.file;
    }
}

TEST_F(AnalyticsServiceTest, RecordKeepsTheNewestEventsOnly)
{
    const std::size_t kept = JsonLinesFile::keptLines;
    // Three times the limit makes the record go through trimming, and the loop number stored as
    // level shows later which events survived.
    for (std::size_t n = 0; n < 3 * kept; ++n)
        AnalyticsService::Event("e", static_cast<int>(n));
    std::vector<nlohmann::json> lines = ReadLines("analytics.jsonl");
    EXPECT_GE(lines.size(), kept);
    // The record may grow a quarter past the limit before it is cut, so not every event costs a
    // rewrite. With a limit of 1000, any length from 1000 to 1250 would pass.
    EXPECT_LE(lines.size(), kept + kept / 4);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["level"], 3 * kept - 1);
    // Contiguous: no event between the oldest kept and the newest is lost.
    EXPECT_EQ(lines.front()["level"].get<std::size_t>(), 3 * kept - lines.size());
}

TEST_F(AnalyticsServiceTest, OversizedRecordLeftByAnEarlierRunIsCutAtTheNextEvent)
{
    std::string old;
    // Each line takes about 150 bytes, so the file comes to roughly 3 MB.
    for (int n = 0; n < 20000; ++n)
        old += "{\"kind\":\"event\",\"name\":\"old\",\"level\":" + std::to_string(n) + ",\"pad\":\"" +
               std::string(100, 'p') + "\"}\n";
    WriteFile("analytics.jsonl", old);
    AnalyticsService::Event("new", 1);
    EXPECT_LE(std::filesystem::file_size(DataFolder::File("analytics.jsonl")), JsonLinesFile::largestFile);
    std::vector<nlohmann::json> lines = ReadLines("analytics.jsonl");
    // The old lines are cut to the limit first and the new event is then appended, hence one more.
    // The line before it must be the last old one, 19999.
    ASSERT_EQ(lines.size(), JsonLinesFile::keptLines + 1);
    EXPECT_EQ(lines[lines.size() - 2]["level"], 19999);
    EXPECT_EQ(lines.back()["name"], "new");
}

TEST_F(AnalyticsServiceTest, ALineCutOffByAnEarlierRunLeavesTheNextEventWhole)
{
    // The second line stops in the middle of a key and has no line feed, as after a crash during a
    // write.
    WriteFile("analytics.jsonl", "{\"kind\":\"event\",\"name\":\"old\",\"level\":1}\n{\"kind\":\"event\",\"na");
    AnalyticsService::Event("new", 2);
    AnalyticsService::Event("newer", 3);
    // Read as plain text, because the torn line is not valid JSON.
    std::ifstream in(DataFolder::File("analytics.jsonl"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The old line, the torn one and two new ones. A line feed has to end the torn line before the
    // first new event, but adding another before the second event would leave a blank fifth line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "{\"kind\":\"event\",\"na");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "new");
    EXPECT_EQ(nlohmann::json::parse(lines[3])["name"], "newer");
}
