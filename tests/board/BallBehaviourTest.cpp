/*
 * Tests how a ball sounds, dissolves, waits, drains and picks its picture on the bare sweep board.
 * Table builds the engine with its ball, Board adds an inactive controller to that engine, and
 * BoardPeer sets the level state that the ball reacts to. Table therefore has to come before
 * Board, and Steps moves the simulation on between an event and its check.
 */
#include "BoardPiecesFixture.h"
#include "tests/board/BoardPeer.h"

#include "board/BallController.h"
#include "engine/Collision.h"
#include "engine/Time.h"
#include "platform/AudioSource.h"
#include "platform/RigidBody2D.h"
#include "store/StoreItems.h"

namespace {

class BallBehaviourTest : public BoardPiecesFixture {
protected:
    BallController& Ball() const { return *Engine::Current().ComponentsOfType<BallController>().at(0); }
    // Calls the ball's collision handler with a hand-made contact in which only the vertical speed
    // is set, so the impact speed is exact and no physics contact is needed.
    void Bounce(float speed) { Ball().OnCollisionEnter(Collision{nullptr, {0, speed}, {}}); }
};

} // namespace

TEST_F(BallBehaviourTest, BounceLoudnessFollowsTheSquaredImpactSpeed)
{
    Table();
    BoardPeer::Level(Board()).gameInProgress = true;
    Steps(1);
    struct Case {
        float speed;
        float volume;
    };
    // The expected volume is the squared speed over 100, capped at 1: speed 5 gives 25 / 100 =
    // 0.25, and speed 14 would give 1.96 but stays at 1.
    for (Case bounce : {Case{5, 0.25f}, Case{2, 0.04f}, Case{10, 1}, Case{14, 1}}) {
        Bounce(bounce.speed);
        EXPECT_FLOAT_EQ(Ball().lastVolume(), bounce.volume) << bounce.speed;
        EXPECT_FLOAT_EQ(Ball().efxSource->volume, bounce.volume) << bounce.speed;
    }
}

TEST_F(BallBehaviourTest, NoBounceSoundBeforeTheLevelRunsOrAfterItHasEnded)
{
    Table();
    BoardState& level = BoardPeer::Level(Board());
    Steps(1);
    Bounce(8);
    EXPECT_FLOAT_EQ(Ball().lastVolume(), 0);
    level.gameInProgress = true;
    Bounce(8);
    // The last bounce would give 0.09 if it were heard. The 0.64 of the bounce at speed 8 has to
    // remain, which shows that the handler left the volume alone.
    level.gameInProgress = false;
    Bounce(3);
    EXPECT_FLOAT_EQ(Ball().lastVolume(), 0.64f);
}

TEST_F(BallBehaviourTest, AWonLevelDissolvesTheBallATenthOfASecondLaterExceptInAShootout)
{
    for (bool shootout : {false, true}) {
        Table();
        BoardPeer::Level(Board()).shootout = shootout;
        Steps(1);
        GameObject* picture = Ball().ballImages.at(0).get();
        BoardController::OnLevelCleared.Invoke();
        Steps(5);
        EXPECT_TRUE(picture->activeSelf());
        Steps(10);
        EXPECT_EQ(picture->activeSelf(), shootout);
        EXPECT_EQ(Ball().disappearFX->activeSelf(), !shootout);
        // The next Table() discards the engine this board lives in, so the shared pointer is
        // cleared first, as in the fixture's destructor.
        BoardController::instance = nullptr;
    }
}

TEST_F(BallBehaviourTest, AShootoutBallWaitsUntilReleasedThenFalls)
{
    Table();
    BoardState& level = BoardPeer::Level(Board());
    level.shootout = true;
    Steps(30);
    RigidBody2D& body = *Ball().rb2D;
    Vec2 waiting = Ball().gameObject().position().xy();
    EXPECT_TRUE(body.isKinematic());
    // Not one of the board's balls: the release is not for it.
    BoardController::OnActivateBall.Invoke();
    Steps(10);
    EXPECT_TRUE(body.isKinematic());
    // The release reaches the ball only once it is in the level's list; the same event a few lines
    // above left it kinematic.
    level.balls.emplace_back(&Ball().gameObject());
    BoardController::OnActivateBall.Invoke();
    Steps(30);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_LT(Ball().gameObject().position().y, waiting.y - 0.5f);
}

TEST_F(BallBehaviourTest, AMissedShootoutBallPuffsAndReleasesTheNextOrFailsTheShootout)
{
    // With 2 balls left the miss has to mark the next ball as due and ask for no end; with 0 left
    // it has to do the reverse.
    for (int ballsLeft : {2, 0}) {
        Table();
        BoardController& board = Board();
        BoardState& level = BoardPeer::Level(board);
        level.shootout = true;
        level.gameInProgress = true;
        level.shootoutBallCount = ballsLeft;
        Steps(1);
        level.balls.emplace_back(&Ball().gameObject());
        BoardController::OnActivateBall.Invoke();
        // Nobody presses: the ball drains past the flippers.
        Steps(300);
        EXPECT_TRUE(level.balls.empty());
        EXPECT_EQ(BoardPeer::NextBallDue(board), ballsLeft > 0);
        EXPECT_EQ(BoardPeer::Outcome(board).requestedEnd() == LevelEnd::outOfBalls, ballsLeft == 0);
        BoardController::instance = nullptr;
    }
}

// A scene whose ball lacks the equipped item's picture.
TEST_F(BallBehaviourTest, ABallItemWithoutAPictureShowsBallZeroAndSaysSo)
{
    Table();
    Steps(1);
    // Only index 0 remains, so item 12 points past the end of the list and the fallback has to
    // step in.
    Ball().ballImages.resize(1);
    GameController::activeBallItemNo = 12;
    Ball().SetBallImage();
    // The item number is static and outlives this test, so it is put back before the checks.
    GameController::activeBallItemNo = 0;
    EXPECT_TRUE(Log::Contains("no picture for ball item 12"));
    EXPECT_TRUE(Ball().ballImages.at(0)->activeSelf());
}
