#include "tests/board/BoardTestFixture.h"

#include <climits>

// The player's progress moves one way: the level reached and the daily
// mission counters only grow, whatever level is being played and however
// large a stored value already is.
class LevelProgressTest : public BoardTest {
public:
    // Public: the tables point at them.
    using Step = void (LevelProgressTest::*)();

    void Win()
    {
        StartPlay();
        while (board().state().score < board().state().targetScore)
            board().UpdateBoard();
        Seconds(1.2f);
    }

    void Skip()
    {
        StartPlay();
        board().SkipLevel();
        Seconds(0.3f * static_cast<float>(board().state().targetScore) + 1.3f);
    }

    void SkipBossByVideo()
    {
        menu().videos.pendingReward = PendingReward{Reward::skipBossLevel};
        menu().ReceiveReward();
        Frames(2);
    }

    void ScoreABasket()
    {
        StartPlay();
        board().UpdateBoard();
    }

    void CollectABonus()
    {
        StartPlay();
        for (int i = 0; i < 1200 && !Shown(board().state().bonus); ++i)
            Frames(1);
        ASSERT_TRUE(Shown(board().state().bonus));
        Seconds(0.6f);
        board().state().bonusController->OnTriggerEnter(*board().state().balls.at(0));
    }

    void GainGems() { controller().UpdateGemCount(12); }
};

TEST_F(LevelProgressTest, PassingALevelMovesPlayOnButNeverLowersTheStoredLevel)
{
    struct Case {
        const char* name;
        int stored;
        // The level played, as the level picker or --level set it.
        int played;
        Step pass;
        int storedAfter;
        int playedNext;
    };
    const Case cases[] = {
        {"a win at the level reached", 7, 7, &LevelProgressTest::Win, 8, 8},
        {"a win of an earlier level", 50, 2, &LevelProgressTest::Win, 50, 3},
        {"a skip of an earlier level", 50, 7, &LevelProgressTest::Skip, 50, 8},
        {"a boss level skipped at the level reached", 10, 10, &LevelProgressTest::SkipBossByVideo, 11, 11},
        {"an earlier boss level skipped", 50, 10, &LevelProgressTest::SkipBossByVideo, 50, 11},
        {"a win at the top of int", INT_MAX, INT_MAX, &LevelProgressTest::Win, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every third success offers an item first; the offer is not what is looked at here.
        StoreItems::unlockItemCounter = 0;
        store.SetInt("currentLevel", c.stored);
        Open(GameMode::regular, c.played);
        (this->*c.pass)();
        EXPECT_EQ(store.GetInt("currentLevel"), c.storedAfter);
        EXPECT_EQ(controller().currentLevel, c.playedNext);
    }
}

TEST_F(LevelProgressTest, MissionCountersStopAtTheTopOfInt)
{
    struct Case {
        const char* name;
        MissionType counter;
        int level;
        Step raise;
    };
    using enum MissionType;
    const Case cases[] = {
        {"a won level", regular, 7, &LevelProgressTest::Win},
        {"a won boss level", boss, 10, &LevelProgressTest::Win},
        {"a basket", score, 7, &LevelProgressTest::ScoreABasket},
        {"a bonus", powerup, 4, &LevelProgressTest::CollectABonus},
        {"gems", gem, 7, &LevelProgressTest::GainGems},
    };
    for (const Case& c : cases)
        // One below the top shows the event counts; at the top it stays.
        for (int start : {INT_MAX - 1, INT_MAX}) {
            SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(start));
            Open(GameMode::regular, c.level);
            int& counter = *DailyMissions::ProgressOf(c.counter);
            counter = start;
            (this->*c.raise)();
            EXPECT_EQ(counter, INT_MAX);
        }
}
