#include "BoardPiecesFixture.h"
#include "tests/board/BoardPeer.h"

#include "board/BasketController.h"
#include "board/FlipperController.h"
#include "engine/Time.h"

#include <vector>

namespace {

// Follows the board's shot in Update, where the board does.
class AssistFollower : public Component {
public:
    BoardController* board = nullptr;

protected:
    void Update() override { board->shotAssist.Follow(*board, Time::time()); }
};

struct EarlyCase {
    const char* what;
    bool assist;
    // Seconds before the shot's moment the press comes.
    float early;
    bool scores;
};

class ShotAssistTest : public BoardPiecesFixture, public ::testing::WithParamInterface<EarlyCase> {};

} // namespace

// The ball lies in the left cradle under the raised flippers; they are let
// down and pressed for a flick `early` seconds before the moment the shot
// from there scores in the right basket.
TEST_P(ShotAssistTest, AnEarlyPressWithinTheAssistsReachWaitsForTheShotsMoment)
{
    const EarlyCase& test = GetParam();
    SweepBoard& sweep = Table(Side::right, 1.0f);
    GameController& game = Game();
    game.access.shotAssist = test.assist;
    BoardController& board = Board();
    board.shotAssist.layout = {BoardLayout::flipperPivot, BoardLayout::basketLowest, BoardLayout::basketHighest};
    BoardPeer::Level(board).gameInProgress = true;
    // In play, so the ball leaves its shelf.
    BoardPeer::Level(board).playBegun = true;
    BoardPeer::Level(board).basketSide = Side::right;
    board.settings.rightBasket = &sweep.basket();
    std::vector<GameObject*> balls = Engine::Current().FindObjectsWithTag("Ball");
    ASSERT_EQ(balls.size(), 1u);
    BoardPeer::Level(board).balls = {balls[0]};
    Engine::Current().CreateObject("Follower")->AddComponent<AssistFollower>()->board = &board;

    sweep.DropBall({-BoardLayout::ballStart.x, BoardLayout::ballStart.y});
    sweep.Press();
    float still = 0;
    while (still < 0.1f) {
        sweep.Step();
        still = sweep.ballVelocity().Length() < 0.05f ? still + SweepBoard::frameSeconds : 0;
        ASSERT_LT(sweep.time(), 5) << "the ball never came to rest in the cradle";
    }
    sweep.Release();
    float moment = sweep.time() + board.shotAssist.CradleShotPress(1.0f, false);
    float pressAt = moment - test.early - 1e-4f;
    while (sweep.time() < pressAt)
        sweep.Step();
    sweep.Press();
    // A quick flick, let go of before the moment it waits for.
    while (sweep.time() < pressAt + 0.1f)
        sweep.Step();
    sweep.Release();
    while (sweep.time() < moment + 3 && sweep.baskets() == 0)
        sweep.Step();
    EXPECT_EQ(sweep.baskets() > 0, test.scores) << test.what;
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ShotAssistTest,
    ::testing::Values(EarlyCase{"on time, without the assist", false, 0, true},
                      EarlyCase{"on time, with it", true, 0, true},
                      EarlyCase{"0.2 s early, without the assist", false, 0.2f, false},
                      EarlyCase{"0.2 s early, with it", true, 0.2f, true},
                      EarlyCase{"0.24 s early, with it", true, 0.24f, true},
                      EarlyCase{"0.35 s early, beyond its reach", true, 0.35f, false}),
    [](const ::testing::TestParamInfo<EarlyCase>& param) { return std::to_string(param.index); });
