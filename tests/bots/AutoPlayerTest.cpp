#include "tests/board/BoardPiecesFixture.h"

#include "bots/AutoPlayer.h"
#include "scene/BoardLayout.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using L = BoardLayout;

// The bare board with the bot playing on it until the first basket; it
// notes how low the ball got.
class AutoPlayerTest : public BoardPiecesFixture {
protected:
    void Play(Side side, float height, float seconds)
    {
        NewTable(side, height);
        Engine::Current().AddSystem<AutoPlayer>();
        PlayOn(seconds);
    }
    void NewTable(Side side, float height)
    {
        Table(side, height);
    }
    void PlayOn(float seconds)
    {
        while (table->time() < seconds && table->baskets() == 0) {
            table->Step();
            lowest = std::min(lowest, table->ballPosition().y);
        }
    }
    float lowest = 10;
};

struct Placement {
    Side side;
    float height;
};

class AutoPlayerScoresTest : public AutoPlayerTest, public ::testing::WithParamInterface<Placement> {};

struct OneShot {
    Side basket;
    float height;
    bool moving;
    // Seconds into the bobbing at the start.
    float phase;
    // The cradle the ball comes down into.
    Side cradle;
};

class AutoPlayerOneShotTest : public AutoPlayerTest, public ::testing::WithParamInterface<OneShot> {};

// The bot's hand, its first flick pressed `shift` seconds late (negative:
// early) and every later one exact; it notes which side of the board the
// ball lay on at each flick.
class ShiftedFirstFlick : public AutoPlayer {
public:
    ShiftedFirstFlick(const SweepBoard& on, float by) : board(on), shift(by) {}
    std::vector<Side> flickedFrom;

protected:
    Flick Performed(Flick planned) override
    {
        flickedFrom.push_back(board.ballPosition().x < 0 ? Side::left : Side::right);
        planned.press += shift;
        shift = 0;
        return planned;
    }

private:
    const SweepBoard& board;
    float shift;
};

struct Pass {
    // The basket, hanging over the cradle the ball comes down into.
    Side side;
    float height;
    bool moving;
    float phase;
    float shift;
};

class AutoPlayerPassTest : public AutoPlayerTest, public ::testing::WithParamInterface<Pass> {};

struct Drop {
    Vec2 at;
    Vec2 velocity;
};

class AutoPlayerKeepsTest : public AutoPlayerTest, public ::testing::WithParamInterface<Drop> {};

// Under the flippers' lowest point: the ball is gone.
constexpr float lostBelow = L::flipperPivot.y - L::flipperLength;

} // namespace

// From the start drop the bot cradles the ball, passes it into the other
// cradle when the basket hangs over its own, and shoots until it scores,
// never losing it.
TEST_P(AutoPlayerScoresTest, KeepsTheBallUntilItScores)
{
    const Placement& placement = GetParam();
    Play(placement.side, placement.height, 30);
    EXPECT_GE(table->baskets(), 1);
    EXPECT_GT(lowest, lostBelow);
}

INSTANTIATE_TEST_SUITE_P(Baskets, AutoPlayerScoresTest,
                         ::testing::Values(Placement{Side::right, 0.3f}, Placement{Side::right, 1.6f},
                                           Placement{Side::right, 2.4f}, Placement{Side::left, 0.6f},
                                           Placement{Side::left, 1.2f}),
                         [](const ::testing::TestParamInfo<Placement>& param) { return std::to_string(param.index); });

// A ball that comes down into the cradle across from the basket is scored
// with one shot, at the lowest and highest heights and bobbing at any phase:
// well before a second shot could score (a miss comes down, settles and is
// shot again no sooner than about seven seconds in). The ball dropped on the
// guide bounces up the raised flipper and rolls back, so it lies still only
// some two and a half seconds in.
TEST_P(AutoPlayerOneShotTest, ScoresWithOneShot)
{
    const OneShot& shot = GetParam();
    table = std::make_unique<SweepBoard>(shot.basket, shot.height, shot.moving, shot.phase);
    table->DropBall({shot.cradle == Side::left ? -2.4f : 2.4f, 0});
    Engine::Current().AddSystem<AutoPlayer>();
    PlayOn(6);
    EXPECT_EQ(table->baskets(), 1);
}

INSTANTIATE_TEST_SUITE_P(Placements, AutoPlayerOneShotTest,
                         ::testing::Values(OneShot{Side::left, L::basketLowest, false, 0, Side::right},
                                           OneShot{Side::left, L::basketHighest, false, 0, Side::right},
                                           OneShot{Side::right, L::basketLowest, false, 0, Side::left},
                                           OneShot{Side::right, 1.3f, false, 0, Side::left},
                                           OneShot{Side::right, L::basketHighest, false, 0, Side::left},
                                           OneShot{Side::left, 1, true, 0, Side::right},
                                           OneShot{Side::left, 1, true, 2.4f, Side::right},
                                           OneShot{Side::right, 1, true, 1.6f, Side::left},
                                           OneShot{Side::right, 1, true, 4.7f, Side::left}),
                         [](const ::testing::TestParamInfo<OneShot>& param) { return std::to_string(param.index); });

// Under the basket the ball is passed into the other cradle and scored from
// there with one shot, even when the pass comes a hand's error early or late.
TEST_P(AutoPlayerPassTest, PassesAcrossAndScoresWithOneShot)
{
    const Pass& pass = GetParam();
    table = std::make_unique<SweepBoard>(pass.side, pass.height, pass.moving, pass.phase);
    table->DropBall({pass.side == Side::left ? -2.4f : 2.4f, 0});
    auto* bot = Engine::Current().AddSystem<ShiftedFirstFlick>(*table, pass.shift);
    PlayOn(12);
    EXPECT_EQ(table->baskets(), 1);
    EXPECT_GT(lowest, lostBelow);
    Side across = pass.side == Side::left ? Side::right : Side::left;
    EXPECT_EQ(bot->flickedFrom, (std::vector<Side>{pass.side, across}));
}

INSTANTIATE_TEST_SUITE_P(Placements, AutoPlayerPassTest,
                         ::testing::Values(Pass{Side::right, L::basketLowest, false, 0, 0},
                                           Pass{Side::right, 1.3f, false, 0, 0},
                                           Pass{Side::left, L::basketHighest, false, 0, 0},
                                           Pass{Side::left, 1, true, 3.1f, 0},
                                           Pass{Side::right, L::basketLowest, false, 0, -0.05f},
                                           Pass{Side::right, 1.3f, false, 0, 0.05f},
                                           Pass{Side::left, L::basketHighest, false, 0, -0.05f},
                                           Pass{Side::left, 1.3f, false, 0, 0.05f}),
                         [](const ::testing::TestParamInfo<Pass>& param) { return std::to_string(param.index); });

// A ball thrown anywhere, the middle included, is kept on the flippers.
TEST_P(AutoPlayerKeepsTest, KeepsAThrownBall)
{
    const Drop& drop = GetParam();
    // The basket far above the board's reach, so nothing but keeping counts.
    NewTable(Side::right, 20);
    table->DropBall(drop.at, drop.velocity);
    Engine::Current().AddSystem<AutoPlayer>();
    PlayOn(8);
    EXPECT_GT(lowest, lostBelow);
}

INSTANTIATE_TEST_SUITE_P(Drops, AutoPlayerKeepsTest,
                         ::testing::Values(Drop{{0, 2}, {0, 0}}, Drop{{0.3f, 0}, {0, -3}}, Drop{{-0.5f, 3}, {1, 0}},
                                           Drop{{2.4f, 0}, {0, 0}}, Drop{{-2.4f, 1}, {0, 0}},
                                           Drop{{-1.0f, -1}, {2, 2}}),
                         [](const ::testing::TestParamInfo<Drop>& param) { return std::to_string(param.index); });
