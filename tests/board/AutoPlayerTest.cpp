/*
 * Checks that the automatic player, added to the engine as a system, scores at least once within
 * 400 steps for baskets on both sides, at several heights, one of them moving.
 */
#include "BoardPiecesFixture.h"

#include "board/AutoPlayer.h"

namespace {

struct Target {
    Side side;
    float height;
    bool moving;
};

class AutoPlayerTest : public BoardPiecesFixture, public ::testing::WithParamInterface<Target> {};

} // namespace

TEST_P(AutoPlayerTest, ScoresTheBallDroppedFromTheStart)
{
    const Target& target = GetParam();
    // Assignment alone would build the new board while the old one still lived, and two engines
    // must not overlap.
    table.reset();
    table = std::make_unique<SweepBoard>(target.side, target.height, target.moving, 2.0f);
    Engine::Current().AddSystem<AutoPlayer>();
    Steps(400);
    EXPECT_GE(table->baskets(), 1);
}

INSTANTIATE_TEST_SUITE_P(Baskets, AutoPlayerTest,
                         ::testing::Values(Target{Side::right, 0.3f, false}, Target{Side::right, 2.2f, false},
                                           Target{Side::left, 0.0f, false}, Target{Side::left, 2.6f, false},
                                           Target{Side::left, 1, true}),
                         [](const ::testing::TestParamInfo<Target>& param) { return std::to_string(param.index); });
