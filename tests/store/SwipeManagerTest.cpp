// The store's swipe recogniser on the polled pointer: what turns a page and
// what does not.

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Input.h"
#include "store/SwipeManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Move {
    // Frames of 0.01 s after the touch went down.
    int frame;
    // Absolute screen position in pixels, not an offset from the touch. y grows upwards: 1000 to
    // 1100 counts as up.
    Vec2 at;
};

struct SwipeCase {
    const char* name;
    // The start height matters: a quarter of 1920 is 480, so a touch at y 470 is ignored and one
    // at 481 can swipe.
    Vec2 down;
    std::vector<Move> moves;
    // Frames after the touch went down at which it is lifted.
    int up;
    // Direction::none means that no event may arrive, not that an event carries none.
    Direction expected;
};

// On a 1080 x 1920 screen the gestures' tap limit is 2 % of the height, 38.4 pixels.
const SwipeCase swipeCases[] = {
    {"a quick swipe to the left", {600, 1000}, {{2, {520, 1004}}}, 5, Direction::left},
    {"a quick swipe to the right", {600, 1000}, {{2, {680, 990}}}, 5, Direction::right},
    {"upwards", {600, 1000}, {{3, {600, 1100}}}, 5, Direction::up},
    {"the direction of the first movement past the limit",
     {600, 1000},
     {{2, {560, 1000}}, {3, {900, 1000}}},
     5,
     Direction::left},
    {"a tap", {600, 1000}, {}, 5, Direction::none},
    {"a tap that wobbles within the limit", {600, 1000}, {{1, {610, 998}}, {2, {570, 1003}}}, 5, Direction::none},
    {"a drag that passes the limit after a second",
     {600, 1000},
     {{50, {590, 1000}}, {101, {500, 1000}}},
     120,
     Direction::none},
    {"a drag released and then moved", {600, 1000}, {{4, {400, 1000}}}, 2, Direction::none},
    {"begun in the lowest quarter of the screen", {600, 470}, {{2, {400, 470}}}, 5, Direction::none},
    {"just above the lowest quarter", {600, 481}, {{2, {400, 481}}}, 5, Direction::left},
    {"45 degrees, between right and up", {600, 1000}, {{2, {660, 1060}}}, 5, Direction::none},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SwipeCase.
void PrintTo(const SwipeCase& c, std::ostream* out) { *out << c.name; }

class SwipeThresholds : public ::testing::TestWithParam<SwipeCase> {
protected:
    SwipeThresholds()
    {
        Screen::SetSize(1080, 1920);
        engine.AddSystem<Gestures>();
        swipes = engine.CreateObject("Store")->AddComponent<SwipeManager>();
        seen = swipes->swiped.Subscribe([this](Direction direction) { directions.push_back(direction); });
        engine.Frame(0.01f);
    }

    // The pointer state is static and outlives the fixture, so a touch still held would leak into
    // the next test.
    ~SwipeThresholds() override { Input::ReleaseAll(); }

    Engine engine;
    SwipeManager* swipes = nullptr;
    Connection seen;
    std::vector<Direction> directions;
};

} // namespace

TEST_P(SwipeThresholds, OnlyAQuickMoveBeyondATapTurnsAPage)
{
    const SwipeCase& c = GetParam();
    // The press gets a frame of its own, frame 0, from which the table's frame numbers count.
    Input::PointerDown(c.down);
    engine.Frame(0.01f);
    // 130 frames outlast the latest lift, at 120, so an event raised on or after the release is
    // caught too.
    for (int frame = 1; frame <= 130; ++frame) {
        for (const Move& move : c.moves)
            if (move.frame == frame)
                Input::PointerMove(move.at);
        // Lifting at the current position adds no movement of its own.
        if (frame == c.up)
            Input::PointerUp(Input::PointerPosition());
        engine.Frame(0.01f);
    }
    std::vector<Direction> expected;
    if (c.expected != Direction::none)
        expected.push_back(c.expected);
    // Comparing the whole list also catches a second event: moving 40 pixels left and then far
    // right must give one left.
    EXPECT_EQ(directions, expected);
}

// GoogleTest wants unique alphanumeric test names, so "a tap" becomes "atap"; case names differing
// just in spaces or punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Table, SwipeThresholds, ::testing::ValuesIn(swipeCases), [](const auto& test) {
    std::string name;
    for (const char* at = test.param.name; *at; ++at)
        if (std::isalnum(static_cast<unsigned char>(*at)))
            name += *at;
    return name;
});

// Each sector reaches 40 degrees to either side of its axis: 40 is still right, 50 is already up,
// and 45 falls in the gap.
TEST(SwipeDirection, SectorsOfEightyDegreesAroundTheAxesWithGapsBetween)
{
    struct Case {
        float degrees;
        Direction expected;
    };
    const Case cases[] = {{0, Direction::right},  {40, Direction::right},  {45, Direction::none},
                          {50, Direction::up},    {130, Direction::up},    {135, Direction::none},
                          {180, Direction::left}, {225, Direction::none},  {270, Direction::down},
                          {315, Direction::none}, {320, Direction::right}, {359, Direction::right}};
    for (const Case& c : cases) {
        float radians = c.degrees * DegreesToRadians;
        EXPECT_EQ(DirectionOf({100 * std::cos(radians), 100 * std::sin(radians)}), c.expected) << c.degrees;
    }
}
