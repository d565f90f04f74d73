#include "tests/board/BoardTestFixture.h"

class ObjectCollectorTest : public BoardTest {
protected:
    // Opens a challenge or the diamond level and waits until it can start.
    void OpenCollecting(GameMode mode, int challenge = 0)
    {
        Open(mode, 6, true, [&](GameController& gc) { gc.currentChallengeNumber = challenge; });
        Seconds(2.6f);
        StartPlay();
    }

    void Take(const std::vector<ObjectCollector*>& items, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            items[i]->OnTriggerEnter(*board().state().balls.at(0));
    }
};

// Challenge 1 asks for 10 stars; its layout holds 12.
TEST_F(ObjectCollectorTest, AStarChallengeIsWonWhenTheTargetStarReachesTheCounter)
{
    int cleared = 0;
    Subscription counting = BoardController::OnLevelCleared.Subscribe([&] { ++cleared; });
    OpenCollecting(GameMode::challenge, 1);
    auto stars = Collectibles(board().settings.starLevels[0]);
    ASSERT_EQ(board().state().collectableObjects.size(), stars.size());
    EXPECT_FALSE(stars[0]->collectedObjects[0]->activeSelf());
    EXPECT_TRUE(stars[0]->collectedObjects[1]->activeSelf());
    Take(stars, 9);
    Seconds(1);
    EXPECT_EQ(board().state().collectedObjectCount, 9);
    EXPECT_EQ(board().settings.collectedObjectCountText->text, "9");
    Take({stars[9]}, 1);
    Seconds(0.75f);
    EXPECT_EQ(cleared, 0);
    Vec3 counter = board().settings.collectedObjectCounter->position();
    EXPECT_NEAR(stars[9]->gameObject().position().x, counter.x, 0.2f);
    Seconds(0.1f);
    EXPECT_EQ(board().state().collectedObjectCount, 10);
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(board().state().gameInProgress);
    EXPECT_FALSE(stars[9]->gameObject().activeSelf());
    Seconds(1.3f);
    EXPECT_EQ(Challenges::challengeSuccessStates[1], 1);
    EXPECT_TRUE(Shown(menu().settings.challengeLevelEndPopup));
}

// Challenge 5 asks for 15 stars, more than its layout of 12 holds.
TEST_F(ObjectCollectorTest, TakingTheLastStarOnTheBoardWinsAndTwoAtOnceBothCount)
{
    int cleared = 0;
    Subscription counting = BoardController::OnLevelCleared.Subscribe([&] { ++cleared; });
    OpenCollecting(GameMode::challenge, 5);
    auto stars = Collectibles(board().settings.starLevels[1]);
    Take(stars, 10);
    Seconds(1);
    EXPECT_EQ(cleared, 0);
    // The same star touched twice in one step counts once.
    Take({stars[10], stars[10], stars[11]}, 3);
    Seconds(1);
    EXPECT_EQ(board().state().collectedObjectCount, 12);
    EXPECT_TRUE(board().state().collectableObjects.empty());
    EXPECT_EQ(cleared, 1);
}

TEST_F(ObjectCollectorTest, ADiamondLevelEndsWithItsLastDiamondAndPaysThreeGemsEach)
{
    OpenCollecting(GameMode::diamond);
    int gems = controller().totalGemCount;
    Take(Collectibles(board().settings.diamondLevel), layoutSize);
    Seconds(0.9f);
    EXPECT_FALSE(board().state().gameInProgress);
    EXPECT_FALSE(Shown(menu().settings.diamondLevelPopup));
    Seconds(0.6f);
    EXPECT_TRUE(Shown(menu().settings.diamondLevelPopup));
    EXPECT_EQ(controller().totalGemCount, gems + 3 * layoutSize);
    EXPECT_EQ(Count(EventNames(), "diamond_level_completed"), 1);
}

// Diamonds still flying when the clock runs out are not paid, and their
// landing does not end the level a second time.
TEST_F(ObjectCollectorTest, ADiamondLevelWhoseClockRunsOutPaysTheDiamondsThatArrived)
{
    OpenCollecting(GameMode::diamond);
    int gems = controller().totalGemCount;
    auto diamonds = Collectibles(board().settings.diamondLevel);
    Take(diamonds, 6);
    while (board().state().gameTime < board().state().challengeDuration - 0.3f)
        Frames(1);
    Take({diamonds.begin() + 6, diamonds.end()}, layoutSize - 6);
    Seconds(2);
    EXPECT_EQ(board().state().collectedObjectCount, layoutSize);
    EXPECT_EQ(controller().totalGemCount, gems + 18);
    EXPECT_EQ(Count(EventNames(), "diamond_level_completed"), 1);

    // Declining the revive after that ends nothing more either.
    board().EndDiamondLevel();
    EXPECT_EQ(controller().totalGemCount, gems + 18);
}

TEST_F(ObjectCollectorTest, AStarChallengeWhoseClockRunsOutIsNotWonByALateStar)
{
    int cleared = 0;
    Subscription counting = BoardController::OnLevelCleared.Subscribe([&] { ++cleared; });
    OpenCollecting(GameMode::challenge, 1);
    auto stars = Collectibles(board().settings.starLevels[0]);
    Take(stars, 9);
    while (board().state().gameTime < board().state().challengeDuration - 0.3f)
        Frames(1);
    Take({stars[9]}, 1);
    Seconds(2);
    EXPECT_EQ(board().state().collectedObjectCount, 10);
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(Challenges::challengeSuccessStates[1], 0);
    EXPECT_TRUE(Shown(menu().settings.challengeLevelEndPopup));
}

namespace {

struct LateLanding {
    const char* what;
    GameMode mode;
    int challenge;
    bool revived;
};

} // namespace

// The last collectible needed is touched, then the ball is lost while it
// flies to the counter. Behind the save-me popup the level is out of play:
// the collectible counts, but it decides the level only once a revive has
// put the level back in play; a declined revive ends the level as a loss
// (star challenge) or with the diamonds that arrived (diamond level).
TEST_F(ObjectCollectorTest, ALastCollectibleThatLandsAfterTheBallWasLostDecidesOnlyAfterARevive)
{
    const LateLanding cases[] = {
        // The won challenge stays won for the cases after it.
        {"star challenge, revive declined", GameMode::challenge, 1, false},
        {"diamond level, revive declined", GameMode::diamond, 0, false},
        {"diamond level, revived", GameMode::diamond, 0, true},
        {"star challenge, revived", GameMode::challenge, 1, true},
    };
    for (const LateLanding& c : cases) {
        SCOPED_TRACE(c.what);
        int cleared = 0;
        Subscription counting = BoardController::OnLevelCleared.Subscribe([&] { ++cleared; });
        OpenCollecting(c.mode, c.challenge);
        bool star = c.mode == GameMode::challenge;
        auto items = Collectibles(star ? board().settings.starLevels[0] : board().settings.diamondLevel);
        // Challenge 1 asks for 10 stars; a diamond level for all of them.
        std::size_t needed = star ? 10 : items.size();
        int gems = controller().totalGemCount;
        Take(items, needed - 1);
        Seconds(1);
        Take({items[needed - 1]}, 1);
        DropBall();
        Frames(1);
        Seconds(1.5f);
        EXPECT_EQ(board().state().collectedObjectCount, static_cast<int>(needed));
        EXPECT_EQ(cleared, 0);
        EXPECT_TRUE(Shown(menu().settings.saveMePopup));
        EXPECT_FALSE(Shown(menu().settings.diamondLevelPopup));
        EXPECT_EQ(controller().totalGemCount, gems);

        if (c.revived)
            board().Revive();
        else
            menu().OpenFailPopup();
        Seconds(1.5f);
        bool won = star && c.revived;
        EXPECT_EQ(cleared, won ? 1 : 0);
        EXPECT_EQ(Challenges::challengeSuccessStates[1], won ? 1 : 0);
        if (star) {
            EXPECT_TRUE(Shown(menu().settings.challengeLevelEndPopup));
        } else {
            EXPECT_TRUE(Shown(menu().settings.diamondLevelPopup));
            EXPECT_EQ(controller().totalGemCount, gems + 3 * static_cast<int>(needed));
        }
    }
}
