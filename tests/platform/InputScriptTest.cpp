/*
 * Follows scripted input both ways: text is parsed into timed events that are played into Input
 * when their time comes, and live Input is recorded as text that must replay to the same frames.
 * Input, Time and Log are reached through static calls, so what one test leaves there is visible
 * to the next; tests that press the pointer reset it at both ends, and those that search the log
 * clear it first. In the frame tests, input is applied before Engine::Frame, because components
 * look at it during that call.
 */
#include "platform/InputScript.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {
using Kind = ScriptedEvent::Kind;

// Clears what an earlier test left in the shared Input. EndFrame comes last so that the release
// and the move made just before it belong to a finished frame and do not show up as edges in the
// test that follows.
void ResetInput()
{
    Input::ReleaseAll();
    Input::PointerMove({});
    Input::EndFrame();
}

// What one frame can see of the pointer. The defaulted comparison includes the event list and its
// order, so a frame with two quick taps differs from a frame with one, even where the three flags
// and the position agree.
struct PointerState {
    bool held;
    bool wentDown;
    bool wentUp;
    Vec2 position;
    std::vector<Input::Event> events;
    friend bool operator==(const PointerState&, const PointerState&) = default;
};

// Must be called after the frame's input is applied and before Engine::Frame, since the down and
// up edges last for one frame.
PointerState Snapshot()
{
    return {Input::PointerHeld(), Input::PointerWentDown(), Input::PointerWentUp(), Input::PointerPosition(),
            Input::Events()};
}

// Records, in Update, the frames in which components see the pointer's edges.
class EdgeProbe : public Component {
public:
    // Frame numbers, added once per frame however many edges it held. A press and a release within
    // the same frame put the same number in both lists.
    std::vector<std::int64_t> downFrames;
    std::vector<std::int64_t> upFrames;

protected:
    void Update() override
    {
        if (Input::PointerWentDown())
            downFrames.push_back(Time::frameCount());
        if (Input::PointerWentUp())
            upFrames.push_back(Time::frameCount());
    }
};
} // namespace

TEST(InputScriptParse, ReadsEventsCommentsAndBlankLines)
{
    InputScript script;
    // Besides comments and a blank line, the text has a Windows line end, leading spaces, a tab
    // between fields and a last line with no line end; none of these may change what is read.
    script.Parse("# a tap and a drag\n"
                 "\n"
                 "0.5 down 540 300\r\n"
                 "  0.520   move\t541.5 310   # drifting\n"
                 "1 up 541.5 310\n"
                 "2.0006 down 0 0");
    // Seconds become whole milliseconds by rounding, not by cutting off: 2.0006 s is 2000.6 ms and
    // is kept as 2001.
    EXPECT_EQ(script.events(), (std::vector<ScriptedEvent>{{500, Kind::Down, {540, 300}},
                                                           {520, Kind::Move, {541.5f, 310}},
                                                           {1000, Kind::Up, {541.5f, 310}},
                                                           {2001, Kind::Down, {0, 0}}}));
}

TEST(InputScriptParse, ReadsKeyLinesBySdlsNames)
{
    InputScript script;
    script.Parse("1.5 key down Tab\n1.6 key up Tab\n2 key down Left Shift  # two words\n2.1 key down Return\n");
    // A key name may hold a space, so it runs to the end of the line or to the comment, without
    // the blanks before the #. Key events keep the default position.
    EXPECT_EQ(script.events(), (std::vector<ScriptedEvent>{{1500, Kind::KeyDown, {}, "Tab"},
                                                           {1600, Kind::KeyUp, {}, "Tab"},
                                                           {2000, Kind::KeyDown, {}, "Left Shift"},
                                                           {2100, Kind::KeyDown, {}, "Return"}}));
    // Formatting writes three decimals whatever the source had, so 2 comes back as 2.000, and the
    // comment is gone.
    EXPECT_EQ(InputScript::Format(script.events()),
              "1.500 key down Tab\n1.600 key up Tab\n2.000 key down Left Shift\n2.100 key down Return\n");
}

TEST(InputScriptParse, SkipsMalformedLinesWithTheirNumber)
{
    // Words such as nan and inf, which common number parsers accept, must be refused as well, and
    // so must 1e30, a valid number whose milliseconds fit no 64-bit integer.
    const std::vector<std::string> badLines = {
        "abc down 1 2", "1.0 press 1 2", "1.0 down 1",   "1.0 down 1 2 3", "-1 down 1 2", "1.0 down x 2",
        "nan down 1 2", "1.0 down 1 inf", "1.0.0 down 1 2", "1e30 down 1 2", "down 1 2 3",
        "1.0 key down", "1.0 key press Space", "1.0 key down NoSuchKey", "x key down Space", "1.0 keys down Space",
    };
    for (const std::string& bad : badLines) {
        SCOPED_TRACE(bad);
        Log::ClearRecent();
        InputScript script;
        // The bad line stands third, after a good line and a comment, so the number in the warning
        // is right only if comment lines are counted too. The good lines on both sides must
        // survive.
        script.Parse("0.1 down 1 2\n# fine\n" + bad + "\n0.2 up 1 2\n", "taps.txt");
        EXPECT_EQ(script.events(),
                  (std::vector<ScriptedEvent>{{100, Kind::Down, {1, 2}}, {200, Kind::Up, {1, 2}}}));
        EXPECT_TRUE(Log::Contains("warning: taps.txt line 3"));
        EXPECT_FALSE(Log::Contains("line 1"));
    }
}

TEST(InputScriptParse, SortsByTimeKeepingTheOrderOfEqualTimes)
{
    InputScript script;
    // Down and up share 200 ms here. A sort that does not keep the written order could put the
    // release before its press and leave the pointer held.
    script.Parse("0.3 up 3 3\n0.1 down 1 1\n0.2 down 2 2\n0.2 up 2 2\n0.1 move 1 5\n");
    EXPECT_EQ(script.events(), (std::vector<ScriptedEvent>{{100, Kind::Down, {1, 1}},
                                                           {100, Kind::Move, {1, 5}},
                                                           {200, Kind::Down, {2, 2}},
                                                           {200, Kind::Up, {2, 2}},
                                                           {300, Kind::Up, {3, 3}}}));
}

// None of these may block, throw or read without end; each is a warning.
TEST(InputScriptLoad, WhatIsNoReadableScriptIsAWarning)
{
    const std::string fifo = ::testing::TempDir() + "script-fifo";
    // A pipe left by a run that was cut short would make mkfifo fail. Opening a pipe to read
    // normally waits for a writer, so Load has to look at the kind of file first.
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = ::testing::TempDir() + "script-big.txt";
    // The unnamed stream creates the empty file and closes it at once; resize_file needs a file
    // that exists. The new size is 32 * 1048576 + 1 = 33554433 bytes, one over the limit.
    std::ofstream{big};
    std::filesystem::resize_file(big, (32u << 20) + 1);
    const std::pair<std::string, const char*> cases[] = {
        {::testing::TempDir() + "no-such-script.txt", "No such file"},
        {::testing::TempDir(), "is a folder"},
        {fifo, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {big, "has 33554433 bytes, more than the 33554432 accepted"},
    };
    for (const auto& [path, logged] : cases) {
        Log::ClearRecent();
        InputScript script;
        EXPECT_FALSE(script.Load(path)) << path;
        EXPECT_TRUE(Log::Contains("cannot use the input script " + path + ": it ")) << path;
        EXPECT_TRUE(Log::Contains(logged)) << path << " should log " << logged;
    }
    unlink(fifo.c_str());
    std::filesystem::remove(big);
}

TEST(InputScriptParse, MalformedLinesAreLoggedShortAndOnlyTheFirstFew)
{
    Log::ClearRecent();
    InputScript script;
    // One line of 5242880 characters and 1000 short ones make the 1001 malformed lines of the
    // summary. The long one must be cut down in the log, as the 300 character bound at the end
    // checks.
    std::string text = std::string(5 << 20, 'z') + "\n";
    for (int n = 0; n < 1000; ++n)
        text += "bad line " + std::to_string(n) + "\n";
    script.Parse(text + "1.0 down 5 5\n");
    EXPECT_EQ(script.events().size(), 1u);
    EXPECT_TRUE(Log::Contains("1001 malformed lines skipped in all"));
    EXPECT_FALSE(Log::Contains("line 12:"));
    for (const std::string& line : Log::RecentLines())
        EXPECT_LT(line.size(), 300u);
}

TEST(InputScriptReplay, EdgesReachComponentsOnTheDueFrames)
{
    ResetInput();
    Engine engine;
    auto* probe = engine.CreateObject("probe")->AddComponent<EdgeProbe>();
    InputScript script;
    // Frames are 0.01 s; an event is played before the first frame that
    // starts at or after its time, as live input would be.
    script.Parse("0.030 down 10 20\n0.035 move 30 40\n0.050 up 30 40\n0.080 down 5 5\n0.080 up 6 6\n");
    std::vector<Vec2> positions;
    for (int frame = 1; frame <= 10; ++frame) {
        script.ApplyDue(Time::timeAsDouble());
        positions.push_back(Input::PointerPosition());
        engine.Frame(0.01f);
    }
    // Frame n starts at (n - 1) * 0.01 s. The press at 0.030 is thus seen in frame 4 and the
    // release at 0.050 in frame 6, while both events at 0.080 fall in frame 9.
    EXPECT_EQ(probe->downFrames, (std::vector<std::int64_t>{4, 9}));
    EXPECT_EQ(probe->upFrames, (std::vector<std::int64_t>{6, 9}));
    // Index 3 is the fourth frame, which starts at 0.03 s. The move at 0.035 is not due by then
    // and shows at index 4, at 0.04 s.
    EXPECT_EQ(positions[3], (Vec2{10, 20}));
    EXPECT_EQ(positions[4], (Vec2{30, 40}));
    EXPECT_EQ(positions[8], (Vec2{6, 6}));
    EXPECT_FALSE(Input::PointerHeld());
    ResetInput();
}

TEST(InputRecorder, RecordingReplaysToTheSameFrames)
{
    // What the input source does to Input before each frame of a live session.
    const std::vector<std::function<void()>> live = {
        [] {},
        [] { Input::PointerMove({5, 5}); },
        [] { Input::PointerDown({100, 200}); },
        [] { Input::PointerMove({110.25f, 260}); },
        [] {},
        [] { Input::PointerUp({120, 300}); },
        [] { Input::PointerDown({50, 50}); Input::PointerUp({50, 50}); },
        [] { Input::PointerDown({60, 60}); },
        [] { Input::PointerUp({60, 60}); Input::PointerDown({70, 70}); },
        [] { Input::PointerUp({70, 70}); Input::PointerDown({80, 80}); Input::PointerUp({80, 80}); },
        [] { Input::PointerDown({90, 90}); Input::PointerUp({90, 90}); Input::PointerDown({91, 91}); },
        [] { Input::ReleaseAll(); },
        // Keys, and a press key held with a touch: the key lines press the
        // pointer again on replay, so the touch alone becomes pointer lines.
        [] { Input::KeyDown("Tab"); },
        [] { Input::KeyUp("Tab"); Input::KeyDown("Space"); },
        [] { Input::PointerMove({10, 10}); },
        [] { Input::PointerDown({20, 20}); },
        [] { Input::KeyUp("Space"); },
        [] { Input::PointerUp({25, 25}); Input::KeyDown("Return"); Input::KeyUp("Return"); },
        [] { Input::KeyDown("Space"); Input::PointerDown({30, 30}); Input::PointerUp({30, 30}); },
        [] { Input::KeyUp("Space"); },
    };

    // Filled frame by frame, so that an index means the same frame here and in the replay.
    std::vector<PointerState> liveStates;
    InputRecorder recorder;
    {
        ResetInput();
        Engine engine;
        // The game's, the same in both runs.
        Input::SetMainActionPoint({400, 300});
        for (const auto& step : live) {
            step();
            // Observe reads Input after the step has changed it and before the frame runs, at the
            // same point where the replay calls ApplyDue. Moving it behind Frame would record the
            // input under a later time.
            recorder.Observe(Time::timeAsDouble());
            liveStates.push_back(Snapshot());
            engine.Frame(0.01f);
        }
    }
    std::string path = ::testing::TempDir() + "rimshot-recording.txt";
    ASSERT_TRUE(recorder.Write(path));

    InputScript script;
    ASSERT_TRUE(script.Load(path));
    // Times, key names and fractions such as 110.25 must come through the text unchanged, or the
    // replay below would start from other events.
    EXPECT_EQ(script.events(), recorder.events());

    std::vector<PointerState> replayStates;
    {
        ResetInput();
        // The first engine is gone by now. The recorded times count from the start of a run, so
        // the replay needs a clock that begins again.
        Engine engine;
        Input::SetMainActionPoint({400, 300});
        for (std::size_t frame = 0; frame < live.size(); ++frame) {
            script.ApplyDue(Time::timeAsDouble());
            replayStates.push_back(Snapshot());
            engine.Frame(0.01f);
        }
    }
    // Stops the test on a difference in length, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(replayStates.size(), liveStates.size());
    for (std::size_t frame = 0; frame < liveStates.size(); ++frame)
        EXPECT_EQ(replayStates[frame], liveStates[frame]) << "frame " << frame;
    ResetInput();
}

TEST(InputRecorder, UnwritablePathIsAWarning)
{
    // A full disk fails only when the written text is flushed at the close.
    for (std::string path : {::testing::TempDir() + "no-such-folder/recording.txt", std::string("/dev/full")}) {
        Log::ClearRecent();
        // Nothing has been observed, so the failure on /dev/full depends on Write putting out some
        // text even for an empty recording.
        InputRecorder recorder;
        EXPECT_FALSE(recorder.Write(path)) << path;
        EXPECT_TRUE(Log::Contains("cannot write the input recording")) << path;
    }
}
