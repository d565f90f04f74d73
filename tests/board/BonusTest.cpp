/*
 * Checks the bonuses of a level: which type is offered, when it can be picked up, what it does to
 * the score or the ball, and when it ends. A test either plays up to a real bonus with
 * PlayUntilBonus and takes it with Collect, or raises a static BonusController event, which the
 * board answers while it is enabled. Time moves through Seconds and Frames, and many checks sit
 * just before and just after a deadline. Changing a delay in the game therefore means moving both
 * sides of such a pair.
 */
#include "tests/board/BoardTestFixture.h"

#include <map>
#include <set>
#include <string>

namespace {

struct BonusCase {
    int level;
    int target;
    // Points already on the board when the bonus is drawn.
    int score;
    bool bigHoop;
    // The exact set that the draws must turn up, filled in even for a case where nothing is shown.
    std::set<BonusType> allowed;
    // False where a type is still chosen but stays hidden: a level that already has the big hoop,
    // or level 7 at 2 of 3 points, with a single basket left.
    bool spawns;
};

// Counts how often the event fires while the action runs. The handler writes to a local by
// reference, so its subscription is a local as well and ends with the call.
int Raised(Event& event, const std::function<void()>& action)
{
    int raised = 0;
    Subscription counting = event.Subscribe([&] { ++raised; });
    action();
    return raised;
}

} // namespace

class BonusTest : public BoardTest {
protected:
    // Needs a ball in play: at() throws once the list is empty, as it is after a ball is lost.
    GameObject* Ball() const { return board().state().balls.at(0).get(); }

    // Starts a level directly and waits for its first bonus (10 s after the start).
    void PlayUntilBonus(int level)
    {
        Open(GameMode::regular, level);
        StartPlay();
        // The cap turns a bonus that never shows into a failed assertion instead of an endless
        // loop.
        for (int i = 0; i < 1200 && !Shown(board().state().bonus); ++i)
            Frames(1);
        ASSERT_TRUE(Shown(board().state().bonus));
    }

    void Collect()
    {
        // Waits out the first half second, during which a touch is ignored.
        Seconds(0.6f);
        board().state().bonusController->OnTriggerEnter(*Ball());
    }

    // Level 7 needs 4 baskets: two, then a doubled one whose second point
    // comes 0.8 s later.
    void ScoreTheLastButOneBasketDoubled()
    {
        Open(GameMode::regular, 7);
        StartPlay();
        board().UpdateBoard();
        board().UpdateBoard();
        // Raised directly, so no pick-up is needed. The next basket takes the score from 2 to 3 at
        // once, and its delayed point would make it 4.
        BonusController::OnDoubleScore.Invoke();
        board().UpdateBoard();
    }
};

TEST_F(BonusTest, TheTypeFollowsTheLevelAndTheTargetAndSomeChoicesOfferNothing)
{
    using enum BonusType;
    const BonusCase cases[] = {
        {4, 3, 0, false, {enlargeBaskets}, true},
        {6, 3, 0, false, {enlargeBaskets}, true},
        {5, 3, 0, true, {enlargeBaskets}, false},
        {7, 4, 1, false, {doubleScore}, true},
        {7, 3, 2, false, {doubleScore}, false},
        {8, 3, 0, false, {enlargeBaskets}, true},
        {9, 4, 0, false, {enlargeBaskets, doubleScore}, true},
        {12, 3, 0, false, {noFail}, true},
        {13, 3, 0, false, {enlargeBaskets, noFail}, true},
        {21, 5, 0, false, {enlargeBaskets, doubleScore, noFail}, true},
    };
    // The names analytics hear of them.
    const std::map<BonusType, std::string> boosterNames{
        {enlargeBaskets, "big_hoop"}, {doubleScore, "double_score"}, {noFail, "no_fail"}};
    for (const BonusCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " target " + std::to_string(c.target));
        std::string level = "level_" + std::to_string(c.level);
        // The level reads its target and hoop size from this file, so it is written before Open.
        // The third case, for example, sets level_5_basket to 3 and level_5_bighoop to true.
        WriteFile("remote_config.json", "{\"" + level + "_basket\": " + std::to_string(c.target) + ", \"" + level +
                                            "_bighoop\": " + (c.bigHoop ? "true" : "false") + "}");
        RemoteConfig::UseFile("");
        Open(GameMode::regular, c.level);
        ASSERT_EQ(board().state().targetScore, c.target);
        board().PlayedTo(c.score);
        std::set<BonusType> seen;
        // The type is drawn by chance, so one draw proves little. With three types at equal odds,
        // 40 draws would miss one of them less than once in a million runs.
        for (int draw = 0; draw < 40; ++draw) {
            // Clears the previous draw first, so that each one starts without a bonus on the
            // board.
            board().DeactivateBonus();
            board().ActivateBonus();
            BonusType type = board().state().bonusController->bonusType;
            seen.insert(type);
            EXPECT_EQ(board().state().boosterType, boosterNames.at(type));
            EXPECT_EQ(Shown(board().state().bonus), c.spawns);
        }
        // Fails for a type that should not be offered as well as for one that never came up.
        EXPECT_EQ(seen, c.allowed);
    }
}

TEST_F(BonusTest, ABonusCanBeTakenHalfASecondAfterItShows)
{
    Open(GameMode::regular, 4);
    StartPlay();
    board().ActivateBonus();
    auto& pickUp = *board().state().bonusController;
    // The pictures are indexed by the number of the bonus type, and just the chosen one is
    // switched on.
    EXPECT_TRUE(pickUp.bonuses[static_cast<int>(BonusType::enlargeBaskets)]->activeSelf());
    EXPECT_FALSE(pickUp.bonuses[static_cast<int>(BonusType::noFail)]->activeSelf());
    Seconds(0.4f);
    // At 0.4 s the touch is too early and raises nothing; at 0.6 s the same touch counts.
    EXPECT_EQ(Raised(BonusController::OnEnlargeBaskets, [&] { pickUp.OnTriggerEnter(*Ball()); }), 0);
    EXPECT_FALSE(board().state().bonusInEffect);
    Seconds(0.2f);
    EXPECT_EQ(Raised(BonusController::OnEnlargeBaskets, [&] { pickUp.OnTriggerEnter(*Ball()); }), 1);
    EXPECT_TRUE(board().state().bonusInEffect);
    EXPECT_TRUE(Shown(board().settings.bonusTimer));
    EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::powerup), 1);
    EXPECT_FALSE(pickUp.bonusActive);
    EXPECT_EQ(Count(EventNames(), "booster_activated"), 1);
    // Taken once: a second touch does nothing.
    EXPECT_EQ(Raised(BonusController::OnEnlargeBaskets, [&] { pickUp.OnTriggerEnter(*Ball()); }), 0);
    // The taken bonus lingers on screen: still there after 0.75 s, gone by 0.85 s.
    Seconds(0.75f);
    EXPECT_TRUE(Shown(board().state().bonus));
    Seconds(0.1f);
    EXPECT_FALSE(Shown(board().state().bonus));
}

TEST_F(BonusTest, TheTimerRingRunsFifteenSecondsThenVanishes)
{
    PlayUntilBonus(4);
    Collect();
    auto& ring = *board().settings.bonusTimerManager;
    Seconds(5);
    // 5 of 15 seconds are a third of the ring, and a third of 360 degrees is the 120 by which the
    // right half has turned.
    EXPECT_NEAR(ring.progress, 1 / 3.0f, 0.01f);
    EXPECT_NEAR(ring.progressBarRightPart->localRotation, -120, 4);
    Seconds(5);
    // At 10 s the ring has covered 240 degrees. The right half is used up at 180 and hidden, and
    // the left half has turned the other 60.
    EXPECT_FALSE(ring.progressBarRightPart->activeSelf());
    EXPECT_NEAR(ring.progressBarLeftPart->localRotation, -60, 4);
    Seconds(5.05f);
    // Just past 15 s the image goes first, while the timer object stays up a moment longer.
    EXPECT_FALSE(ring.timerImage->activeSelf());
    EXPECT_TRUE(Shown(board().settings.bonusTimer));
    Seconds(0.4f);
    EXPECT_FALSE(Shown(board().settings.bonusTimer));
    // Once hidden, the ring is back in its starting state, ready for another bonus.
    EXPECT_FLOAT_EQ(ring.progress, 0);
    EXPECT_TRUE(ring.progressBarRightPart->activeSelf());
    EXPECT_TRUE(ring.progressBarLeftPart->activeSelf());
    EXPECT_TRUE(ring.timerImage->activeSelf());
}

TEST_F(BonusTest, AnUntouchedBonusStaysAndNoOtherComes)
{
    PlayUntilBonus(4);
    // Three times the usual 20 s interval, so a second bonus would have had time to appear.
    Seconds(60);
    EXPECT_TRUE(Shown(board().state().bonus));
    EXPECT_EQ(Count(EventNames(), "booster_spawned"), 1);
}

TEST_F(BonusTest, ADoubledBasketScoresTwiceAndTheNextBonusComesTwentySecondsLater)
{
    PlayUntilBonus(7);
    ASSERT_EQ(board().state().boosterType, "double_score");
    Collect();
    EXPECT_TRUE(board().state().doubleScore);
    board().UpdateBoard();
    EXPECT_EQ(board().state().score, 1);
    // The first point already uses the bonus up, so a basket made before the second point lands is
    // a plain one.
    EXPECT_FALSE(board().state().doubleScore);
    EXPECT_FALSE(board().state().bonusInEffect);
    EXPECT_EQ(Count(EventNames(), "booster_expired"), 1);
    // The second point is due 0.8 s after the basket, between this check and the next.
    Seconds(0.75f);
    EXPECT_EQ(board().state().score, 1);
    Seconds(0.1f);
    EXPECT_EQ(board().state().score, 2);
    EXPECT_EQ(TickedCounters(), 2);
    // The interval restarted when the doubled basket used the bonus up.
    Seconds(19);
    // Now 19.85 s after the doubled basket; the next check is at 20.95 s, with the 20 s mark in
    // between.
    EXPECT_FALSE(Shown(board().state().bonus));
    Seconds(1.1f);
    EXPECT_TRUE(Shown(board().state().bonus));
}

TEST_F(BonusTest, ADoubledLastButOneBasketClearsTheLevel)
{
    ScoreTheLastButOneBasketDoubled();
    // One short of the target of 4, so it is the delayed point that clears the level.
    EXPECT_EQ(board().state().score, 3);
    Seconds(0.85f);
    EXPECT_EQ(board().state().score, 4);
    EXPECT_FALSE(board().state().gameInProgress);
    Seconds(1.3f);
    EXPECT_TRUE(Shown(menu().settings.successPopup));
}

TEST_F(BonusTest, ABasketThatReachesTheTargetLeavesTheDoubleScoreUnused)
{
    Open(GameMode::regular, 7);
    StartPlay();
    for (int i = 0; i < 3; ++i)
        board().UpdateBoard();
    // The score is 3 of 4 here. The next basket wins by itself, so no second point follows and the
    // flag stays set.
    BonusController::OnDoubleScore.Invoke();
    board().UpdateBoard();
    EXPECT_EQ(board().state().score, 4);
    EXPECT_TRUE(board().state().doubleScore);
    Seconds(1);
    EXPECT_EQ(board().state().score, 4);
}

// Another basket may complete the level while the second point of a doubled
// one is on its way; that point then has no counter and changes nothing.
TEST_F(BonusTest, ASecondPointThatArrivesAfterTheWinIsDropped)
{
    int cleared = 0;
    Subscription counting = BoardController::OnLevelCleared.Subscribe([&] { ++cleared; });
    ScoreTheLastButOneBasketDoubled();
    // A plain basket, since the doubled one spent the bonus: it takes the score from 3 to 4 and
    // wins.
    board().UpdateBoard();
    EXPECT_EQ(board().state().score, 4);
    // Read after the win, so that any later change could come only from the late point.
    int missions = *DailyMissions::ProgressOf(MissionType::score);
    Seconds(0.9f);
    EXPECT_EQ(board().state().score, 4);
    EXPECT_EQ(TickedCounters(), 4);
    EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::score), missions);
    EXPECT_EQ(cleared, 1);
}

// The ball is lost while the second point of a doubled basket is on its
// way: the level is out of play behind the save-me popup, and that point,
// like one after the win, counts for nothing. A revive goes on from the
// score the loss left.
TEST_F(BonusTest, ASecondPointThatArrivesAfterTheBallWasLostIsDropped)
{
    int cleared = 0;
    Subscription counting = BoardController::OnLevelCleared.Subscribe([&] { ++cleared; });
    ScoreTheLastButOneBasketDoubled();
    int missions = *DailyMissions::ProgressOf(MissionType::score);
    DropBall();
    Frames(1);
    Seconds(1);
    EXPECT_EQ(board().state().score, 3);
    EXPECT_EQ(TickedCounters(), 3);
    EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::score), missions);
    EXPECT_EQ(cleared, 0);
    Seconds(1.5f);
    EXPECT_TRUE(Shown(menu().settings.saveMePopup));
    EXPECT_FALSE(Shown(menu().settings.successPopup));

    board().Revive();
    Frames(1);
    // The score is still 3 after the revive, so one plain basket reaches 4 and clears the level
    // once.
    board().UpdateBoard();
    EXPECT_EQ(board().state().score, 4);
    EXPECT_EQ(cleared, 1);
}

TEST_F(BonusTest, EndlessDoubledPointsPlayTheDoubleScoreSoundUntilReset)
{
    Open(GameMode::endless, 7);
    StartPlay();
    BonusController::OnDoubleScore.Invoke();
    EXPECT_TRUE(board().state().playDoubleScoreSound);
    board().UpdateBoard();
    // The second point landed at 0.8 s and the sound flag is still up; it drops within the next
    // 0.05 s.
    Seconds(0.82f);
    EXPECT_EQ(board().state().score, 2);
    EXPECT_TRUE(board().state().playDoubleScoreSound);
    Seconds(0.05f);
    EXPECT_FALSE(board().state().playDoubleScoreSound);
}

TEST_F(BonusTest, NoFailReturnsALostBallThroughThePortalUntilItExpires)
{
    Open(GameMode::regular, 12);
    StartPlay();
    BonusController::OnNoFail.Invoke();
    EXPECT_TRUE(Shown(board().settings.noFailPortal));
    DropBall();
    Frames(1);
    EXPECT_TRUE(Shown(board().settings.regenerationPortal));
    ASSERT_EQ(board().state().balls.size(), 1u);
    EXPECT_TRUE(board().state().gameInProgress);
    // The net cloth is off while the ball travels back and on again once it has returned.
    EXPECT_FALSE(board().settings.leftNetCloth->enabled());
    Seconds(0.26f);
    Vec3 returned = board().state().balls[0]->position();
    EXPECT_FLOAT_EQ(returned.x, 0);
    // The ball comes back at a height of -2.65. The comparison allows only rounding error, so it
    // has to run while the ball is still at its return point.
    EXPECT_FLOAT_EQ(returned.y, -3 + 0.35f);
    EXPECT_FLOAT_EQ(returned.z, -0.7f);
    EXPECT_TRUE(board().settings.leftNetCloth->enabled());
    Seconds(0.8f);
    EXPECT_FALSE(Shown(board().settings.regenerationPortal));
    EXPECT_TRUE(board().state().gameInProgress);
    EXPECT_FALSE(Shown(menu().settings.saveMePopup));

    // Brings the time since the event to just over 15 s, after which a lost ball ends play again.
    Seconds(14);
    EXPECT_FALSE(board().state().noFail);
    EXPECT_FALSE(Shown(board().settings.noFailPortal));
    EXPECT_EQ(Count(EventNames(), "booster_expired"), 1);
    DropBall();
    Frames(1);
    EXPECT_TRUE(board().state().balls.empty());
    EXPECT_FALSE(board().state().gameInProgress);
}

TEST_F(BonusTest, TheBoardHearsTheBonusEventsOnlyWhileEnabled)
{
    Open(GameMode::regular, 12);
    board().SetEnabled(false);
    BonusController::OnNoFail.Invoke();
    EXPECT_FALSE(board().state().noFail);
    // Enabling has to connect the handlers again, which the next event proves.
    board().SetEnabled(true);
    BonusController::OnNoFail.Invoke();
    EXPECT_TRUE(board().state().noFail);
    BonusController::OnDoubleScore.Invoke();
    EXPECT_TRUE(board().state().doubleScore);
}
