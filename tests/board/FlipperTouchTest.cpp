/*
 * Checks when a touch lifts the two flippers and how they turn while it is held, let go or very
 * short. Each test builds the scene with Table(), sets the state of the level through BoardPeer,
 * sends a press and lets Steps carry it to the flippers. The result is read from isKeyPress, from
 * the rotation of the flipper body, or from the picture shown.
 */
#include "BoardPiecesFixture.h"
#include "tests/board/BoardPeer.h"

#include "board/FlipperController.h"
#include "engine/Renderable.h"
#include "scene/BoardLayout.h"
#include "store/StoreItems.h"

#include <cmath>
#include <vector>

namespace {

struct TouchCase {
    // Printed when a check fails, because the test names carry just an index.
    const char* what;
    bool gameInProgress;
    // Goes into startGame of the board state, not to be confused with the flag of the same name on
    // the game controller, which startedDirectly sets.
    bool boardWaiting;
    bool startedDirectly;
    GameMode mode;
    bool lifts;
};

// Serves both TEST_P and TEST_F tests. GetParam works only in the former, as a TEST_F test has no
// parameter.
class FlipperTouchTest : public BoardPiecesFixture, public ::testing::WithParamInterface<TouchCase> {
protected:
    // Searches the engine afresh on each call, so the scene must have been built before.
    std::vector<FlipperController*> Flippers() const { return Engine::Current().ComponentsOfType<FlipperController>(); }
};

} // namespace

// A level in play lifts the flippers in the modes tried here. One that is waiting does so only if
// it was started directly and is a regular level.
TEST_P(FlipperTouchTest, ATouchLiftsBothFlippersOnlyWhenTheLevelLetsIt)
{
    const TouchCase& touch = GetParam();
    SweepBoard& board = Table();
    BoardState& level = BoardPeer::Level(Board());
    GameController& game = Game();
    level.gameInProgress = touch.gameInProgress;
    level.startGame = touch.boardWaiting;
    game.startGame = touch.startedDirectly;
    game.gameMode = touch.mode;
    Steps(2);
    board.Press();
    Steps(1);
    std::vector<FlipperController*> flippers = Flippers();
    // Without this check an empty list would skip the loop and pass.
    ASSERT_EQ(flippers.size(), 2u);
    for (FlipperController* flipper : flippers)
        EXPECT_EQ(flipper->isKeyPress, touch.lifts) << touch.what;
}

// Tests are named by index because the descriptions contain spaces and commas, which are not
// allowed in test names.
INSTANTIATE_TEST_SUITE_P(
    Levels, FlipperTouchTest,
    ::testing::Values(TouchCase{"in play", true, false, false, GameMode::regular, true},
                      TouchCase{"waiting, started directly", false, true, true, GameMode::regular, true},
                      TouchCase{"waiting under the home screen", false, true, false, GameMode::regular, false},
                      TouchCase{"waiting on a diamond level", false, true, true, GameMode::diamond, false},
                      TouchCase{"showing a challenge's task", false, false, true, GameMode::challenge, false},
                      TouchCase{"diamond level in play", true, false, true, GameMode::diamond, true}),
    [](const ::testing::TestParamInfo<TouchCase>& param) { return std::to_string(param.index); });

TEST_F(FlipperTouchTest, HoldingKeepsThemRaisedAndTheFirstPressHidesTheShootPrompt)
{
    SweepBoard& board = Table();
    BoardController& level = Board();
    BoardPeer::Level(level).gameInProgress = true;
    GameObject* prompt = Engine::Current().CreateObject("Shoot Text");
    level.settings.shootText = prompt;
    Steps(30);
    board.Press();
    // The press is not released during these steps, so the flippers have time to reach their limit
    // and must stay there.
    Steps(60);
    EXPECT_FALSE(prompt->activeSelf());
    std::vector<FlipperController*> flippers = Flippers();
    ASSERT_EQ(flippers.size(), 2u);
    for (FlipperController* flipper : flippers) {
        GameObject& body = flipper->gameObject();
        // Turned from rest to the raised limit and held there.
        float rest = body.localPosition.x > 0 ? -BoardLayout::flipperRestAngle : BoardLayout::flipperRestAngle;
        // The two sides mirror each other: right of the centre the rest angle is negative, left of
        // it positive. The absolute turn from rest is the same for both.
        EXPECT_NEAR(std::abs(body.localRotation - rest), BoardLayout::flipperRaisedAngle - BoardLayout::flipperRestAngle,
                    1.0f);
    }
    board.Release();
    Steps(60);
    for (FlipperController* flipper : flippers)
        EXPECT_FALSE(flipper->isKeyPress);
}

// A quick click or key tap goes down and up between two frames; it still
// lifts the flippers, for a flick, and they come down again by themselves.
TEST_F(FlipperTouchTest, APressAndReleaseWithinOneFrameLiftsThemForAFlick)
{
    Table();
    BoardPeer::Level(Board()).gameInProgress = true;
    Steps(30);
    // No step runs between down and up, so both fall into one frame.
    Input::PointerDown({540, 300});
    Input::PointerUp({540, 300});
    // Ten steps catch the flick near its top, at more than 80 percent of the full turn. Forty more
    // bring both flippers back to within a degree of rest.
    Steps(10);
    std::vector<FlipperController*> flippers = Flippers();
    ASSERT_EQ(flippers.size(), 2u);
    auto raisedBy = [](FlipperController* flipper) {
        GameObject& body = flipper->gameObject();
        float rest = body.localPosition.x > 0 ? -BoardLayout::flipperRestAngle : BoardLayout::flipperRestAngle;
        return std::abs(body.localRotation - rest);
    };
    for (FlipperController* flipper : flippers)
        EXPECT_GT(raisedBy(flipper), 0.8f * (BoardLayout::flipperRaisedAngle - BoardLayout::flipperRestAngle));
    Steps(40);
    for (FlipperController* flipper : flippers) {
        EXPECT_FALSE(flipper->isKeyPress);
        EXPECT_LT(raisedBy(flipper), 1.0f);
    }
}

// A scene whose flippers lack the equipped item's picture.
TEST_F(FlipperTouchTest, AFlipperItemWithoutAPictureShowsFlipperZeroAndSaysSo)
{
    Table();
    Steps(1);
    std::vector<FlipperController*> flippers = Flippers();
    ASSERT_EQ(flippers.size(), 2u);
    GameController::activeFlipperItemNo = 7;
    for (FlipperController* flipper : flippers) {
        // Leaves just picture 0, so item 7 has none and the flipper has to fall back on it.
        flipper->flipperImages.resize(1);
        flipper->SetFlipperImage();
    }
    // The item number is static and would otherwise carry over into later tests, so it is put back
    // before the checks.
    GameController::activeFlipperItemNo = 0;
    EXPECT_TRUE(Log::Contains("no picture for flipper item 7"));
    for (FlipperController* flipper : flippers)
        EXPECT_TRUE(flipper->flipperImages.at(0)->activeSelf());
}
