/*
 * Plays whole levels on the opened scene and checks what the board does from the first touch to
 * the end of the level: score, counters, popups, gems, missions, saved values and analytics lines.
 * A test usually seeds the store, calls Open for a mode and level, starts play, and then scores or
 * drops a ball by direct calls. Delays are checked by stepping time to just before and just after
 * they are due. Several tests open more than one level in a row and rely on the store, the
 * challenge records or the log files carrying over.
 */
#include "tests/board/BoardTestFixture.h"
#include "tests/board/BoardPeer.h"

#include "engine/Animator.h"
#include "engine/Report.h"

namespace {

// Counts the wins the board announces.
struct ClearedCounter {
    // The callback captures this, so a counter has to stay at its address for as long as it is
    // subscribed.
    int count = 0;
    Subscription subscription = BoardController::OnLevelCleared.Subscribe([this] { ++count; });
};

} // namespace

class BoardPlayTest : public BoardTest {
protected:
    // Calls the board's own basket handler without any ball passing a hoop, so all the baskets
    // land at the same moment and no time goes by between them.
    void Score(int baskets)
    {
        for (int i = 0; i < baskets; ++i)
            board().UpdateBoard();
    }

    // Finds the last analytics line of that name: a line of kind "event" goes by its name, any
    // other line, such as a transaction, by its kind. With no match the result is null, and
    // reading a field of it gives null again, so the caller's comparison fails instead of
    // throwing.
    nlohmann::json LastOf(const std::string& name)
    {
        nlohmann::json found;
        for (const auto& line : ReadLines("analytics.jsonl"))
            if ((line["kind"] == "event" ? line["name"] : line["kind"]) == name)
                found = line;
        return found;
    }
};

TEST_F(BoardPlayTest, OnlyATouchInTheLowerFortyPercentStartsAWaitingLevel)
{
    Open(GameMode::regular, 4, false);
    Input::PointerDown({540, 1200});
    Frames(5);
    // startGame still being true means that the level is still waiting: the press at height 1200
    // was held for five frames and did not count.
    EXPECT_TRUE(board().state().startGame);
    // Moved down while held, it starts the level.
    Input::PointerMove({540, 700});
    Frames(1);
    Input::PointerUp({540, 700});
    EXPECT_FALSE(board().state().startGame);
    // The touch only uses up the waiting state here; play itself begins after a delay, which the
    // next test measures.
    EXPECT_FALSE(board().state().gameInProgress);
    EXPECT_EQ(Count(EventNames(), "level_started"), 1);
    EXPECT_EQ(LastOf("level_started")["parameters"]["required_basket"], board().state().targetScore);
}

TEST_F(BoardPlayTest, ALevelFromTheHomeScreenPlaysAfterSixTenthsAndOffersABonusTenSecondsAfterTheTouch)
{
    Open(GameMode::regular, 4, false);
    Tap();
    // The steps lie around both limits: no play at 0.55 s after the tap but play at 0.65 s, then
    // no bonus at 9.85 s but a bonus at 10.15 s.
    Seconds(0.55f);
    EXPECT_FALSE(board().state().gameInProgress);
    Seconds(0.1f);
    EXPECT_TRUE(board().state().gameInProgress);
    Seconds(9.2f);
    EXPECT_FALSE(Shown(board().state().bonus));
    Seconds(0.3f);
    EXPECT_TRUE(Shown(board().state().bonus));
    EXPECT_EQ(board().state().boosterType, "big_hoop");
    EXPECT_EQ(Count(EventNames(), "booster_spawned"), 1);
}

TEST_F(BoardPlayTest, ABossLevelShowsItsTaskForThreeSecondsBeforePlay)
{
    Open(GameMode::regular, 10);
    Tap();
    EXPECT_FALSE(board().state().gameInProgress);
    EXPECT_EQ(board().settings.missionText->text, board().state().missionMessage);
    // Play is still held back 2.9 s after the tap and has begun at 3.05 s, so the limit of 3 s
    // lies between the two checks.
    Seconds(2.9f);
    EXPECT_FALSE(board().state().gameInProgress);
    Seconds(0.15f);
    EXPECT_TRUE(board().state().gameInProgress);
}

TEST_F(BoardPlayTest, ABasketAddsAPointTicksACounterAndCountsForTheScoreMission)
{
    Open(GameMode::regular, 7);
    StartPlay();
    // The target has to be above 1, or the single basket below would win the level instead of
    // leaving it in play.
    ASSERT_EQ(board().state().targetScore, 4);
    Score(1);
    EXPECT_EQ(board().state().score, 1);
    EXPECT_EQ(TickedCounters(), 1);
    EXPECT_TRUE(board().state().counters[0]->checkMark->activeSelf());
    EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::score), 1);
    nlohmann::json scored = LastOf("basket_scored");
    EXPECT_EQ(scored["level"], 7);
    EXPECT_EQ(scored["parameters"]["level_type"], "normal_level");

    Side before = board().state().basketSide;
    // Each call moves the basket to the other side, so two calls bring it back to where it began.
    board().UpdateBasketPosition();
    EXPECT_NE(board().state().basketSide, before);
    board().UpdateBasketPosition();
    EXPECT_EQ(board().state().basketSide, before);
}

TEST_F(BoardPlayTest, TheLastBasketWinsAndTheSuccessPopupPaysThreeGemsPerBasket)
{
    ClearedCounter cleared;
    // The key is stored before Open so that the controller starts with it; the win then has to
    // clear it both in the controller and in the store.
    store.SetInt("keyCollected", 1);
    Open(GameMode::regular, 7);
    StartPlay();
    int gems = controller().totalGemCount;
    Score(4);
    EXPECT_EQ(cleared.count, 1);
    EXPECT_FALSE(board().state().gameInProgress);
    EXPECT_TRUE(board().settings.confettiFX->isPlaying());
    // The win is announced at once but settled in stages: the completion event and the missions
    // are in by 1.05 s, the popup and the gems by 1.2 s. Four baskets at 3 gems each make 12.
    Seconds(1.05f);
    EXPECT_EQ(Count(EventNames(), "level_completed"), 1);
    EXPECT_FALSE(controller().keyCollected);
    EXPECT_EQ(store.GetInt("keyCollected"), 0);
    EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::regular), 1);
    Seconds(0.15f);
    EXPECT_TRUE(Shown(menu().settings.successPopup));
    EXPECT_EQ(controller().totalGemCount, gems + 12);
    EXPECT_EQ(controller().currentLevel, 8);
    nlohmann::json transaction = LastOf("transaction");
    EXPECT_EQ(transaction["amount"], 12);
    EXPECT_EQ(transaction["source"], "level_completed");
    EXPECT_EQ(Report::Collect()["levelEnd"], "won");
}

TEST_F(BoardPlayTest, AWonBossLevelCountsForTheBossMissionToo)
{
    Open(GameMode::regular, 10);
    StartPlay();
    int gems = controller().totalGemCount;
    Score(board().state().targetScore);
    Seconds(1.2f);
    EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::regular), 1);
    EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::boss), 1);
    EXPECT_TRUE(Shown(menu().settings.successPopup));
    EXPECT_EQ(controller().totalGemCount, gems + 3 * board().state().targetScore);
    EXPECT_EQ(LastOf("level_completed")["parameters"]["level_type"], "boss_level");
}

TEST_F(BoardPlayTest, APointAfterTheTargetTicksNothingAndCountsForNothing)
{
    ClearedCounter cleared;
    Open(GameMode::regular, 7);
    StartPlay();
    Score(4);
    int missions = *DailyMissions::ProgressOf(MissionType::score);
    int events = Count(EventNames(), "basket_scored");
    // One extra point comes right after the winning basket and another half a second later, while
    // the win is still being settled. Neither may raise the score past 4 or announce, report or
    // count the win a second time.
    board().IncrementScore();
    Seconds(0.5f);
    board().IncrementScore();
    EXPECT_EQ(board().state().score, 4);
    EXPECT_EQ(TickedCounters(), 4);
    EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::score), missions);
    EXPECT_EQ(Count(EventNames(), "basket_scored"), events);
    EXPECT_EQ(cleared.count, 1);
    Seconds(1);
    EXPECT_EQ(Count(EventNames(), "level_completed"), 1);
}

TEST_F(BoardPlayTest, MilestoneLevelsSendTheirAttributionEventWhenCleared)
{
    for (int level : {2, 11}) {
        Open(GameMode::regular, level);
        StartPlay();
        Score(board().state().targetScore);
        Seconds(1.2f);
    }
    std::vector<std::string> tracked;
    for (const auto& line : ReadLines("attribution.jsonl"))
        tracked.push_back(line.dump());
    // The file is read after both levels were won, so one line naming level 2 also shows that
    // clearing level 11 sent nothing.
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_NE(tracked[0].find("levelMilestone2"), std::string::npos);
}

namespace {

// One way to lose the only ball. challenge matters only in challenge mode, scoreFirst is the
// number of baskets made before the loss, and restarts tells whether the scene is loaded again or
// the save-me popup opens.
struct LossCase {
    const char* name;
    GameMode mode;
    int level;
    int challenge;
    int scoreFirst;
    bool restarts;
};

} // namespace

// Losing the only ball restarts the level when nothing was scored on levels
// that count baskets; otherwise the save-me popup offers a second chance.
TEST_F(BoardPlayTest, LosingTheBallRestartsOrOffersASecondChance)
{
    const LossCase cases[] = {
        {"normal, nothing scored", GameMode::regular, 4, 0, 0, true},
        {"normal, one basket", GameMode::regular, 4, 0, 1, false},
        {"boss, nothing scored", GameMode::regular, 10, 0, 0, true},
        {"endless, nothing scored", GameMode::endless, 4, 0, 0, true},
        {"endless, one basket", GameMode::endless, 4, 0, 1, false},
        {"timed, nothing scored", GameMode::challenge, 4, 2, 0, true},
        {"star, nothing collected", GameMode::challenge, 4, 1, 0, false},
        {"diamond, nothing collected", GameMode::diamond, 4, 0, 0, false},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.mode, c.level, true, [&](GameController& gc) { gc.currentChallengeNumber = c.challenge; });
        Seconds(2.6f);
        StartPlay();
        Score(c.scoreFirst);
        // Open has loaded a scene of its own, so the count is taken after it and a rise by one can
        // only be the restart.
        std::uint64_t loads = engine->sceneLoadCount();
        DropBall();
        Frames(1);
        // The miss is shown for a beat before what follows it.
        EXPECT_EQ(engine->sceneLoadCount(), loads);
        // Stops 0.05 s short of the delay, where nothing may have happened yet; the 0.1 s in the
        // restart branch then steps over it.
        Seconds(LevelOutcome::missBeatDelay - 0.05f);
        EXPECT_EQ(engine->sceneLoadCount(), loads);
        if (c.restarts) {
            Seconds(0.1f);
            EXPECT_EQ(engine->sceneLoadCount(), loads + 1);
            EXPECT_TRUE(controller().startGame);
            // The restart has replaced the board that lost the ball, so the checks on that board's
            // state below do not apply.
            continue;
        }
        EXPECT_TRUE(board().state().balls.empty());
        EXPECT_EQ(board().state().failType, "ball_dropped");
        EXPECT_FALSE(Shown(menu().settings.saveMePopup));
        Seconds(0.2f);
        EXPECT_TRUE(Shown(menu().settings.saveMePopup));
        // The flippers are still there when the popup opens and go about a second after the loss,
        // so they are looked at twice.
        EXPECT_TRUE(board().state().flipper);
        Seconds(1);
        EXPECT_FALSE(board().state().flipper);
    }
}

TEST_F(BoardPlayTest, ARegularLossIsReportedToAnalytics)
{
    Open(GameMode::regular, 4);
    StartPlay();
    // One basket is enough to make this loss end the run instead of restarting the level.
    Score(1);
    DropBall();
    Frames(1);
    nlohmann::json failed = LastOf("level_failed");
    EXPECT_EQ(failed["level"], 4);
    EXPECT_EQ(failed["parameters"]["fail_type"], "ball_dropped");
    EXPECT_EQ(failed["parameters"]["required_basket"], board().state().targetScore);
}

TEST_F(BoardPlayTest, ReviveBringsANewBallAndFlippersAndKeepsTheScore)
{
    Open(GameMode::regular, 7);
    StartPlay();
    Score(2);
    DropBall();
    // By 1.2 s the flippers of the lost ball have been removed, so the revive has to bring a new
    // pair and not just a ball.
    Seconds(1.2f);
    ASSERT_FALSE(board().state().flipper);
    board().Revive();
    Frames(1);
    EXPECT_TRUE(board().state().gameInProgress);
    EXPECT_TRUE(board().state().isRevived);
    EXPECT_TRUE(board().state().flipper);
    ASSERT_EQ(board().state().balls.size(), 1u);
    // A single pair means that the lost ball's entry has gone and the new ball's has been added.
    EXPECT_EQ(board().state().clothColliderPairs.size(), 1u);
    EXPECT_EQ(board().state().score, 2);
    EXPECT_EQ(TickedCounters(), 2);
    EXPECT_EQ(Count(EventNames(), "second_chance_yes_tapped"), 1);
    // The two baskets made before the loss still count, so two more reach the target of 4 and win.
    Score(2);
    EXPECT_FALSE(board().state().gameInProgress);
    EXPECT_EQ(BoardPeer::Outcome(board()).requestedEnd(), LevelEnd::won);
}

// The flippers of the lost ball go a second after the loss; a revive that
// comes sooner keeps the new pair.
TEST_F(BoardPlayTest, AReviveWithinASecondOfTheLossKeepsItsFlippers)
{
    Open(GameMode::regular, 7);
    StartPlay();
    Score(1);
    DropBall();
    Seconds(0.3f);
    // This pointer is kept only to be compared. The object it names may be gone by then, so it
    // must not be dereferenced.
    GameObject* lost = board().state().flipper.get();
    board().Revive();
    // With the 0.3 s before the revive this makes 1.8 s since the loss, so the removal due after
    // one second has had its chance to hit the new pair.
    Seconds(1.5f);
    ASSERT_TRUE(board().state().flipper);
    EXPECT_NE(board().state().flipper.get(), lost);
    EXPECT_EQ(engine->FindObject("Flipper"), board().state().flipper.get());
}

TEST_F(BoardPlayTest, EndlessRunsKeepTheBestScoreAndReportOnlyANewBest)
{
    // The run of 3 baskets beats the stored 2. The second run ends on 1, below the new best of 3,
    // so it has no record to report.
    store.SetInt("bestScore", 2);
    Open(GameMode::endless, 4);
    StartPlay();
    Score(3);
    EXPECT_EQ(board().settings.scoreText->text, "3");
    EXPECT_EQ(controller().bestScore, 3);
    EXPECT_EQ(board().settings.bestScoreText->text, "3");
    EXPECT_EQ(store.GetInt("bestScore"), 3);
    EXPECT_TRUE(board().state().bestScoreAchieved);
    // Endless events carry level 0, although the scene was opened with level 4.
    EXPECT_EQ(LastOf("basket_scored")["level"], 0);
    DropBall();
    Frames(1);
    EXPECT_EQ(LastOf("high_score_achieved")["parameters"]["basket_count"], 3);
    EXPECT_EQ(LastOf("level_failed")["level"], 0);
    EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::endless), 3);

    Open(GameMode::endless, 4);
    StartPlay();
    Score(1);
    // Counted after the basket, whose own line is already written, so an equal count later shows
    // that the loss added no line at all, not even level_failed.
    std::size_t lines = ReadLines("analytics.jsonl").size();
    DropBall();
    Frames(1);
    EXPECT_FALSE(board().state().bestScoreAchieved);
    EXPECT_EQ(ReadLines("analytics.jsonl").size(), lines);
}

TEST_F(BoardPlayTest, AnEndlessRunPaysOneGemPerBasket)
{
    Open(GameMode::endless, 4);
    StartPlay();
    int gems = controller().totalGemCount;
    Score(9);
    // The payout is asked for directly, without ending the run: 9 baskets give 9 gems, where a
    // regular level would give 27.
    board().CalculateGemCount();
    EXPECT_EQ(board().state().currentGemCount, 9);
    EXPECT_EQ(controller().totalGemCount, gems + 9);
    nlohmann::json transaction = LastOf("transaction");
    EXPECT_EQ(transaction["level"], 0);
    EXPECT_EQ(transaction["source"], "endless_completed");
}

TEST_F(BoardPlayTest, TimedChallengeLostWhenTheClockRunsOut)
{
    Open(GameMode::challenge, 4, true, [](GameController& gc) { gc.currentChallengeNumber = 2; });
    Seconds(2.6f);
    StartPlay();
    Score(1);
    // The level still runs at 29.9 s and has ended at 30.1 s. The clock then stands at exactly 30,
    // not at the overshoot, which fills the progress bar to a scale of 1.
    Seconds(29.9f);
    EXPECT_TRUE(board().state().gameInProgress);
    Seconds(0.2f);
    EXPECT_FALSE(board().state().gameInProgress);
    EXPECT_FLOAT_EQ(board().state().gameTime, 30);
    EXPECT_FLOAT_EQ(board().settings.challengeProgressBarMask->localScale.x, 1);
    Seconds(0.7f);
    EXPECT_TRUE(Shown(menu().settings.challengeLevelEndPopup));
    EXPECT_EQ(Challenges::challengeSuccessStates[2], 0);
    EXPECT_EQ(Report::Collect()["levelEnd"], "time_is_up");
    EXPECT_EQ(Report::Collect()["gameTime"], 30.0) << "the report's clock is the level's";
}

TEST_F(BoardPlayTest, TimedChallengeWonRecordsWholeSecondsAndPaysItsRewardOnce)
{
    for (int round = 0; round < 2; ++round) {
        Open(GameMode::challenge, 4, true, [](GameController& gc) { gc.currentChallengeNumber = 2; });
        int reward = Challenges::challengeList[2].challengeReward;
        // A reward of 0 would let the gem check below pass even if nothing were paid.
        ASSERT_GT(reward, 0);
        Seconds(2.6f);
        StartPlay();
        int gems = controller().totalGemCount;
        // The first round ends after 17.8 s and is recorded as 17. The second takes 20.5 s, so it
        // may neither replace the 17 nor pay the reward again, yet it still sends its completion
        // event.
        Seconds(round == 0 ? 17.8f : 20.5f);
        Score(3);
        Seconds(1.3f);
        EXPECT_EQ(Challenges::challengeSuccessStates[2], 1);
        EXPECT_EQ(controller().totalGemCount, gems + (round == 0 ? reward : 0)) << round;
        EXPECT_EQ(Challenges::challengeBestScores[2], 17) << round;
        EXPECT_TRUE(Shown(menu().settings.challengeLevelEndPopup));
    }
    EXPECT_EQ(Count(EventNames(), "challenge_level_completed"), 2);
}

TEST_F(BoardPlayTest, BossLevelLostWhenTheClockRunsOutOpensTheBossFailPopup)
{
    Open(GameMode::regular, 10);
    StartPlay();
    Score(1);
    // The duration is read from the opened board, so the test holds for whatever time limit this
    // boss level sets.
    Seconds(board().state().challengeDuration + 0.1f);
    EXPECT_FALSE(board().state().gameInProgress);
    Seconds(0.7f);
    EXPECT_TRUE(Shown(menu().settings.bossLevelFailPopup));
}

// Challenge 0 gives 15 balls for 3 baskets: each release takes a ball, and
// the result is the number of balls used.
TEST_F(BoardPlayTest, ShootoutReleasesOneBallAtATimeAndRecordsTheBallsUsed)
{
    int released = 0;
    Subscription release = BoardController::OnActivateBall.Subscribe([&] { ++released; });
    Open(GameMode::challenge, 4, true, [](GameController& gc) { gc.currentChallengeNumber = 0; });
    Seconds(2.6f);
    Tap();
    EXPECT_EQ(released, 1);
    EXPECT_EQ(board().state().shootoutBallCount, 14);
    EXPECT_EQ(board().settings.shootoutBallCountText->text, "14");
    Seconds(0.6f);
    // One is the released ball in play, the other is the next ball waiting in the dispenser.
    ASSERT_EQ(board().state().balls.size(), 2u);
    // Three missed balls, each leaving the screen, release the next.
    for (int miss = 0; miss < 3; ++miss) {
        // Index 0 is the ball in play, as the waiting one is added behind it; the 0.6 s after the
        // miss give the dispenser time to put out another.
        DropBall(0);
        Frames(1);
        Seconds(0.6f);
    }
    EXPECT_EQ(released, 4);
    EXPECT_EQ(board().state().shootoutBallCount, 11);
    // The first release and the three after misses took 4 of the 15 balls and left 11, so the
    // recorded result is 15 - 11 = 4.
    Score(3);
    Seconds(1.3f);
    EXPECT_EQ(Challenges::challengeBestScores[0], 4);
}

// The dispenser has the next ball out 0.5 s after a release. A ball lost
// before that, by leaving the screen or by falling under the shootout's
// limit, is a miss like any other while balls are left: the next ball is
// released as soon as it is out.
TEST_F(BoardPlayTest, AShootoutBallLostRightAfterItsReleaseReleasesTheNextOnceItIsOut)
{
    for (bool offScreen : {true, false}) {
        SCOPED_TRACE(offScreen ? "left the screen" : "fell under the limit");
        int released = 0;
        Subscription release = BoardController::OnActivateBall.Subscribe([&] { ++released; });
        Open(GameMode::challenge, 4, true, [](GameController& gc) { gc.currentChallengeNumber = 0; });
        Seconds(2.6f);
        Tap();
        // The next ball is not out yet, so losing this one leaves the level with no ball on the
        // board for a moment, which must not be taken as the loss of the level.
        ASSERT_EQ(board().state().balls.size(), 1u);
        Seconds(0.2f);
        if (offScreen) {
            DropBall(0);
        } else {
            // What the ball does when it falls under the limit.
            BoardPeer::Level(board()).balls.clear();
            BoardPeer::NextBallDue(board()) = true;
        }
        Frames(1);
        EXPECT_TRUE(board().state().gameInProgress);
        EXPECT_EQ(released, 1);
        // About 0.55 s have now passed since the release, so the next ball has come out and been
        // released at once. That takes the count from 14 to 13 and leaves one ball, as the one
        // after it is not out yet.
        Seconds(0.35f);
        EXPECT_EQ(released, 2);
        EXPECT_EQ(board().state().shootoutBallCount, 13);
        EXPECT_EQ(board().state().balls.size(), 1u);
        Seconds(0.6f);
        // The released ball and the next one waiting.
        EXPECT_EQ(board().state().balls.size(), 2u);
        EXPECT_FALSE(Shown(menu().settings.saveMePopup));
        EXPECT_TRUE(board().state().flipper);
    }
}

TEST_F(BoardPlayTest, ShootoutOutOfBallsOffersFiveMoreAndCountsThemInTheResult)
{
    int released = 0;
    Subscription release = BoardController::OnActivateBall.Subscribe([&] { ++released; });
    Open(GameMode::challenge, 4, true, [](GameController& gc) { gc.currentChallengeNumber = 0; });
    Seconds(2.6f);
    Tap();
    // Sets up the end of the shootout directly instead of missing every ball: the count is emptied
    // and the same end is asked for as a ball asks for when none are left.
    BoardPeer::Level(board()).shootoutBallCount = 0;
    BoardPeer::Outcome(board()).Request(LevelEnd::outOfBalls);
    Frames(1);
    EXPECT_FALSE(board().state().gameInProgress);
    Seconds(LevelOutcome::missBeatDelay);
    EXPECT_FALSE(Shown(menu().settings.saveMePopup)) << "the last ball's puff is seen first";
    Seconds(0.1f);
    EXPECT_TRUE(Shown(menu().settings.saveMePopup));
    Seconds(1);
    EXPECT_FALSE(board().state().flipper);

    board().Revive();
    EXPECT_EQ(board().state().shootoutBallCount, 5);
    // In a shootout the duration holds the number of balls granted, so the revive raises it from
    // 15 to 20. The result is worked out from it, and without the raise the extra balls would not
    // be counted.
    EXPECT_FLOAT_EQ(board().state().challengeDuration, 20);
    EXPECT_TRUE(board().state().flipper);
    // A frame without a touch must not release the ball, so the count of releases stays at 1 until
    // the tap.
    Frames(1);
    EXPECT_EQ(released, 1);
    // The first touch after the revive releases the new ball.
    Tap();
    EXPECT_EQ(released, 2);
    EXPECT_EQ(board().state().shootoutBallCount, 4);
    Seconds(0.6f);
    DropBall(0);
    Frames(2);
    // The tap took one of the five balls and the miss released another, which leaves 3.
    EXPECT_EQ(board().state().shootoutBallCount, 3);
    Seconds(0.6f);
    // 20 balls granted, 2 of the 5 still waiting.
    BoardPeer::Level(board()).shootoutBallCount = 2;
    // The result is the balls granted less those still waiting: 20 - 2 = 18.
    Score(3);
    Seconds(1.3f);
    EXPECT_EQ(Challenges::challengeBestScores[0], 18);
}

TEST_F(BoardPlayTest, SkippingCompletesTheMissingBasketsAndCountsTheLevelWon)
{
    ClearedCounter cleared;
    Open(GameMode::regular, 7);
    StartPlay();
    int gems = controller().totalGemCount;
    Score(1);
    // One basket was made before the skip. The skip ticks the second counter at once, then one
    // more every 0.3 s: the third by 0.31 s, the fourth by 0.61 s. The win is announced only after
    // a further pause, by 0.91 s.
    board().SkipLevel();
    EXPECT_FALSE(board().state().gameInProgress);
    EXPECT_EQ(TickedCounters(), 2);
    Seconds(0.29f);
    EXPECT_EQ(TickedCounters(), 2);
    Seconds(0.02f);
    EXPECT_EQ(TickedCounters(), 3);
    Seconds(0.3f);
    EXPECT_EQ(TickedCounters(), 4);
    EXPECT_EQ(cleared.count, 0);
    Seconds(0.3f);
    EXPECT_EQ(cleared.count, 1);
    Seconds(1.2f);
    EXPECT_EQ(board().state().score, 4);
    // Skipped baskets pay like played ones, so the gain is 4 times 3 gems and not just the 3 for
    // the basket made.
    EXPECT_EQ(controller().totalGemCount, gems + 12);
    EXPECT_EQ(controller().currentLevel, 8);
}

TEST_F(BoardPlayTest, TheReportTellsTheLevelAndHowItEnded)
{
    Open(GameMode::regular, 4);
    StartPlay();
    // No basket was made, so this loss restarts the level; the one after Score(1) below counts as
    // a real loss. The two give the report a "restarted" followed by a "lost".
    DropBall();
    Seconds(LevelOutcome::missBeatDelay + 0.02f);
    // The restart brought a new board, which the report now describes.
    EXPECT_EQ(Report::Collect()["levelEnd"], "");
    StartPlay();
    Score(1);
    DropBall();
    Frames(1);
    nlohmann::json fields = Report::Collect();
    EXPECT_EQ(fields["levelType"], "normal_level");
    EXPECT_EQ(fields["targetScore"], board().state().targetScore);
    EXPECT_EQ(fields["counterCount"], board().state().targetScore);
    EXPECT_EQ(fields["score"], 1);
    EXPECT_EQ(fields["levelEnd"], "lost");
    EXPECT_EQ(fields["failType"], "ball_dropped");
    EXPECT_EQ(fields["keysHeld"], 0);
    std::vector<std::string> ends = fields["levelEnds"];
    // Only the last two ends are compared, so the list may hold earlier ones as well.
    ASSERT_GE(ends.size(), 2u);
    EXPECT_EQ(ends[ends.size() - 2], "restarted");
    EXPECT_EQ(ends.back(), "lost");

    // The report keeps the last board's level after the scene is gone.
    engine.reset();
    EXPECT_EQ(Report::Collect()["levelEnd"], "lost");
}

// Calmer screens: a basket neither flashes nor shakes the camera and a win
// throws no confetti; the score counts all the same.
TEST_F(BoardPlayTest, ReducedMotionScoresWithoutShakeFlashOrConfetti)
{
    // The run with full motion comes first and shows that the effects do appear here, so their
    // absence in the second run means something.
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        // The setting is written before Open because the controller takes it from the store; the
        // assertion after StartPlay confirms that it arrived.
        store.SetInt("reduceMotion", reduced ? 1 : 0);
        Open(GameMode::regular, 7);
        StartPlay();
        ASSERT_EQ(controller().access.reduceMotion, reduced);
        Score(1);
        // This scene may leave out the camera's and the flash's animators.
        if (const Animator* shake = board().settings.cameraAnimator.get()) {
            EXPECT_EQ(shake->IsPlaying("CameraShakeAnimation"), !reduced);
        }
        if (const Animator* flash = board().settings.flashAnimator.get()) {
            EXPECT_EQ(flash->IsPlaying("FlashAnimation"), !reduced);
        }
        Score(3);
        EXPECT_FALSE(board().state().gameInProgress);
        EXPECT_EQ(board().settings.confettiFX->isPlaying(), !reduced);
    }
}
