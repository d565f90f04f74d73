/*
 * Throws balls at a basket in the real physics of the sweep board and counts the baskets
 * registered. The parameterised test runs one Throw per case, while the two plain tests cover a
 * pair of balls and a level that has ended. Each waits 60 steps before the throw and places the
 * ball relative to the rim's centre.
 */
#include "BoardPiecesFixture.h"
#include "tests/board/BoardPeer.h"

#include "board/BasketController.h"

namespace {

struct Throw {
    const char* what;
    // From the rim's centre.
    Vec2 from;
    Vec2 velocity;
    int baskets;
};

class BasketZonesTest : public BoardPiecesFixture, public ::testing::WithParamInterface<Throw> {};

} // namespace

TEST_P(BasketZonesTest, OnlyABallFallingThroughTheHoopRegistersAndOnlyOnce)
{
    const Throw& ball = GetParam();
    SweepBoard& board = Table(Side::right, 1.0f);
    // Past the basket's start-up guard.
    Steps(60);
    Vec2 rim = board.rimCentre();
    board.DropBall(rim + ball.from, ball.velocity);
    Steps(200);
    EXPECT_EQ(board.baskets(), ball.baskets) << ball.what;
}

INSTANTIATE_TEST_SUITE_P(
    Throws, BasketZonesTest,
    ::testing::Values(Throw{"dropped onto the middle of the hoop", {0, 1.2f}, {0, 0}, 1},
                      Throw{"dropped fast onto the hoop", {0, 2.5f}, {0, -12}, 1},
                      Throw{"dropped outside the front rim", {-0.95f, 1.2f}, {0, 0}, 0},
                      Throw{"thrown up through the net, falling back in", {0, -1.6f}, {0, 9.5f}, 1},
                      Throw{"thrown up under the hoop, not reaching the rim", {0, -1.6f}, {0, 5}, 0},
                      Throw{"flying over the hoop", {0.2f, 0.8f}, {-8, 0}, 0}),
    [](const ::testing::TestParamInfo<Throw>& param) { return std::to_string(param.index); });

TEST_F(BasketZonesTest, TwoBallsThroughTheSameBasketWithinHalfASecondCountOnce)
{
    SweepBoard& board = Table(Side::left, 1.5f);
    Steps(60);
    Vec2 rim = board.rimCentre();
    board.DropBall(rim + Vec2{0, 1.0f});
    // The second ball starts 0.7 above the first, so it follows through the hoop shortly after it
    // and the count has to stay at 1 instead of reaching 2.
    board.AddBall(rim + Vec2{0, 1.7f});
    Steps(150);
    EXPECT_EQ(board.baskets(), 1);
}

TEST_F(BasketZonesTest, ABallThroughTheHoopAfterTheLevelHasEndedIsIgnored)
{
    SweepBoard& board = Table(Side::right, 0.5f);
    // A similar drop, 1.2 above the middle of the hoop, scores in the first Throw, so a count of 0
    // here comes from the level's state and not from a miss.
    BoardPeer::Level(Board()).gameInProgress = false;
    Steps(60);
    board.DropBall(board.rimCentre() + Vec2{0, 1.2f});
    Steps(150);
    EXPECT_EQ(board.baskets(), 0);
}
