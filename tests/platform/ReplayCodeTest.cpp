/*
 * Checks that a recorded run survives being turned into a replay code and back, that the code is
 * short and fits in a link, and that bad codes are refused with a one-line reason. The tests share
 * one sample run and change copies of it. For the refusals, some codes are spoiled as text and
 * fail at the check sum or before it, while others are sealed from chosen bytes so that they pass
 * it and reach the checks behind it.
 */
#include "platform/ReplayCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Kind = ScriptedEvent::Kind;

// A level won with ten shots, as a headless run records it: times on
// hundredths, every press at the same place.
ReplayRun TenShots()
{
    ReplayRun run;
    run.gameVersion = 7;
    run.level = 25;
    // Above the largest signed 32-bit value, 2147483647, so a seed handled as signed somewhere
    // would not come back equal.
    run.seed = 4'000'000'000u;
    run.clockStart = {2026, 12, 24, 10, 0, 0, 0};
    run.ballItemNo = 3;
    run.flipperItemNo = 35;
    run.backgroundItemNo = 26;
    std::int64_t at = 1200;
    for (int shot = 0; shot < 10; ++shot) {
        run.events.push_back({at, Kind::Down, {540, 300}});
        run.events.push_back({at + 120, Kind::Up, {540, 300}});
        // Presses fall at 1200, 3930 and so on up to 25770 ms, each released 120 ms later. Being
        // multiples of 10, these times can be stored in the coarser unit.
        at += 2730;
    }
    return run;
}

ReplayRun RoundTrip(const ReplayRun& run)
{
    std::string error;
    std::optional<ReplayRun> back = DecodeReplayCode(EncodeReplayCode(run), error);
    EXPECT_TRUE(back) << error;
    // A failed decode has already been reported with its error; the default run merely lets the
    // caller's comparison go on without reading an empty optional.
    return back.value_or(ReplayRun{});
}
} // namespace

TEST(ReplayCode, GivesBackEveryValueOfTheRun)
{
    ReplayRun window = TenShots();
    window.mode = "challenge";
    window.challengeNumber = 19;
    // A window's times fall on any millisecond, and a scaled screen's positions between pixels.
    window.events = {{0, Kind::Down, {0, 0}},
                     {7, Kind::Move, {-3, 1919}},
                     {1001, Kind::Move, {0.5f, -0.25f}},
                     {1001, Kind::Up, {0.5f, -0.25f}},
                     {3'600'000, Kind::Down, {8191, 1e-7f}}};
    ReplayRun endless = TenShots();
    endless.mode = "endless";
    // The years 9999 here and 1970 below put the start clock at a late and an early date.
    endless.clockStart = {9999, 12, 31, 23, 59, 59, 0};
    ReplayRun empty;
    empty.mode = "diamond";
    empty.clockStart = {1970, 1, 1, 0, 0, 0, 0};
    empty.seed = 0;

    // The last run has no events, so an empty event list has to survive as well.
    for (const ReplayRun& run : {TenShots(), window, endless, empty}) {
        SCOPED_TRACE(run.mode);
        EXPECT_EQ(RoundTrip(run), run);
    }
}

TEST(ReplayCode, IsShortAndTravelsInALinkAsItIs)
{
    const std::string code = EncodeReplayCode(TenShots());
    EXPECT_LT(code.size(), 200u);
    // These are the characters of URL-safe Base64 without padding, none of which needs escaping in
    // a link.
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
}

TEST(ReplayCode, RefusesWhatIsNotAGoodCodeWithOneLine)
{
    const std::string good = EncodeReplayCode(TenShots());
    std::string changed = good;
    // Choosing 'B' where an 'A' stands guarantees a real change whatever the code contains, and
    // the new character is still in the alphabet, so the check sum has to catch it.
    changed[changed.size() / 2] = changed[changed.size() / 2] == 'A' ? 'B' : 'A';
    // Codes made by hand with a right check sum, so what refuses them is the check of their content.
    auto made = [](std::vector<std::uint8_t> bytes) { return SealReplayCode(std::move(bytes)); };
    // version, game version, mode, challenge, level, seed, clock, three items, speed, assists, unit, count
    const std::vector<std::uint8_t> header = {1, 7, 0, 0, 1, 1, 0, 0, 0, 0, 100, 0, 10};

    struct Case {
        const char* what;
        std::string code;
        const char* says;
    };
    const std::vector<std::uint8_t> oneTap = {2, 0x81, 0x0F, 0xC5, 0x01}; // a tap at 1.2 s, 0.12 s long
    // Puts a tail, the event count and the event bytes, behind a good header and seals it, so a
    // refusal is due to the tail.
    auto with = [&](std::vector<std::uint8_t> tail) {
        std::vector<std::uint8_t> bytes = header;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return made(bytes);
    };
    // Cases that spoil a header field spell out the whole byte list and end with a count of 0, so
    // no event can be the reason for the refusal.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"a character changed", changed, "check sum"},
        {"cut short", good.substr(0, good.size() - 3), "check sum"},
        {"a stranger's text", "hello world!", "characters"},
        {"no length a code can have", good.substr(0, 5), "not a replay code"},
        {"another version", made({2, 7, 0}), "another version"},
        {"a mode that does not exist", made({1, 7, 9, 0, 1, 1, 0, 0, 0, 0, 100, 0, 10, 0}), "out of range"},
        {"a game speed below half", made({1, 7, 0, 0, 1, 1, 0, 0, 0, 0, 49, 0, 10, 0}), "out of range"},
        {"a unit that is neither", made({1, 7, 0, 0, 1, 1, 0, 0, 0, 0, 100, 0, 3, 0}), "out of range"},
        {"a huge count", with({0xFF, 0xFF, 0xFF, 0x7F}), "out of range"},
        {"more events than bytes", with({50, 0}), "more events than it holds"},
        {"an unknown kind", with({1, 0x0B}), "no known kind"},
        {"a key name cut short", with({1, 0x07, 5, 'T', 'a', 'b'}), "key's name"},
        {"a key name of control bytes", with({1, 0x07, 2, 0x1B, 0x00}), "key's name"},
        {"a time past any game", with({2, 0x80, 0x80, 0x80, 0x80, 0x3B, 0x80, 0x80, 0x80, 0x80, 0x3B}), "past"},
        {"a position of another shape", with({1, 0x00, 0x03, 0x00}), "position"},
        {"a position not a number", with({1, 0x00, 0x01, 0x00, 0x00, 0xC0, 0x7F, 0x00}), "position"},
        {"bytes after the last event", with({0, 0x00}), "after its last event"},
        {"an event cut short", with({1, 0x80}), "damaged"},
    };
    {
        std::string error;
        // The same header with a good tail must decode. Without this, a mistake in the header
        // would make the cases below fail for the wrong reason.
        ASSERT_TRUE(DecodeReplayCode(with(oneTap), error)) << "the table's own good code: " << error;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(DecodeReplayCode(c.code, error));
        // The message must contain the expected fragment, which shows that the intended check
        // refused the code and not an earlier one.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}
