/*
 * Checks what the board looks like right after a level has been set up: target, counters,
 * backgrounds, keys, first ball, task text and random streams used. The tests share one pattern:
 * write the store or remote config and pin the clock if needed, call Open, then read
 * board().state() and board().settings. Open rebuilds the engine and runs the first frame, so
 * whatever setup depends on has to be in place before the call or be set in its callback. Tests
 * that pin the clock to a day give it back once their loop is done, because the clock is shared by
 * the whole process.
 */
#include "tests/board/BoardTestFixture.h"

#include "engine/Report.h"
#include "platform/Clock.h"

#include <iterator>
#include <set>

namespace {

// One row of the target table. Both bounds are inclusive, so equal bounds demand an exact target,
// while {11, false, 3, 4} accepts 3 or 4. first10 picks between the two first-ten tables.
struct TargetCase {
    int level;
    bool first10;
    int lowest;
    int highest;
};

} // namespace

// The target of a normal level comes from the two first-ten tables, then
// from ranges that grow with the level; the counters follow the target.
TEST_F(BoardTest, TargetsOfNormalLevelsFollowTheTablesAndRanges)
{
    // Level 10 is left out because it is a boss level, and the rows past it avoid multiples of
    // five for the same reason. Levels 31, 76 and 101 each sample one of the wider ranges.
    const std::vector<TargetCase> cases{
        {1, false, 1, 1}, {2, false, 2, 2}, {3, false, 3, 3}, {4, false, 3, 3},  {5, false, 3, 3},
        {6, false, 3, 3}, {7, false, 4, 4}, {8, false, 4, 4}, {9, false, 3, 3},  {11, false, 3, 4},
        {12, false, 3, 4}, {1, true, 1, 1}, {2, true, 1, 1},  {3, true, 2, 2},   {4, true, 2, 2},
        {5, true, 2, 2},  {6, true, 2, 2},  {7, true, 3, 3},  {8, true, 2, 2},   {9, true, 3, 3},
        {11, true, 3, 4}, {12, true, 3, 4}, {31, false, 3, 5}, {76, false, 3, 7}, {101, false, 3, 10},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.first10 ? " first10" : ""));
        // The flag is set in the callback, which runs after the scene is loaded but before the
        // first frame, when the board picks its target.
        Open(GameMode::regular, c.level, true, [&](GameController& gc) { gc.alternateFirstTenLevels = c.first10; });
        EXPECT_FALSE(board().state().bossLevel);
        EXPECT_EQ(board().state().levelType, "normal_level");
        EXPECT_GE(board().state().targetScore, c.lowest);
        EXPECT_LE(board().state().targetScore, c.highest);
        // One counter stands for each basket to score, so the row must be as long as the target,
        // and no counter may be ticked yet.
        EXPECT_EQ(static_cast<int>(board().state().counters.size()), board().state().targetScore);
        EXPECT_EQ(TickedCounters(), 0);
    }
}

// Past level 10 each level draws its target from a range that widens with
// the level: over a month of days every target lies in the range, more than
// one comes up, and the range's new top values (those the range below never
// gives) come up too.
TEST_F(BoardTest, TargetsPastLevelTenSpreadOverTheirWholeRange)
{
    // Levels first to last share the targets lowest to highest. highestBelow is the top target of
    // the range before: in {21, 50, 3, 5, 4} only a 5 is above 4, so a 5 has to turn up.
    struct Range {
        int first;
        int last;
        int lowest;
        int highest;
        int highestBelow;
    };
    for (Range r : {Range{11, 20, 3, 4, 2}, Range{21, 50, 3, 5, 4}, Range{51, 100, 3, 7, 5},
                    Range{101, 200, 3, 10, 7}}) {
        SCOPED_TRACE("levels " + std::to_string(r.first) + " to " + std::to_string(r.last));
        std::set<int> seen;
        for (int day = 1; day <= 31; ++day) {
            // The draw depends on the day, so pinning another date gives another sample. It must
            // come before Open, which does the drawing.
            Clock::StartAt({2025, 1, day, 12, 0, 0, 0});
            // Two levels a day, one near each end of the range, chosen to miss the boss levels:
            // for 11 to 20 the first runs over 11 to 14 and the second over 16 to 19. This gives
            // 62 samples per range.
            for (int level : {r.first + day % 4, r.last - 1 - day % 4}) {
                Open(GameMode::regular, level);
                seen.insert(board().state().targetScore);
            }
        }
        // The set is sorted, so begin is the smallest target seen and rbegin the largest. It
        // cannot be empty here, as the loops above insert on each pass.
        EXPECT_GE(*seen.begin(), r.lowest);
        EXPECT_LE(*seen.rbegin(), r.highest);
        EXPECT_GT(*seen.rbegin(), r.highestBelow);
        // In the first range this is the check that counts: with targets held to 3 and 4, two
        // different values mean that both came up.
        EXPECT_GT(seen.size(), 1u);
    }
    // The pinned clock would otherwise carry over into the tests that run next. The checks above
    // are EXPECTs, which do not leave the test, so a failed one still gets here.
    Clock::UseSystemClock();
}

namespace {

// The boss variants as the catalog must hold them: seconds, then baskets.
struct BossVariant {
    float seconds;
    int target;
};
// The order matters, since the tests name variants by their index here: 0 is {35, 3} and 6 is {45,
// 5}.
constexpr BossVariant bossVariants[] = {{35, 3}, {20, 3}, {30, 3}, {30, 4}, {40, 4}, {35, 5}, {45, 5}};

// The variant the board plays, by its clock and target; -1 for none.
int BossVariantPlayed(const BoardState& level)
{
    // Both values have to match, because the clock alone is not unique: 30 seconds goes with 3
    // baskets and with 4. The pairs all differ, so the first match is the only one. Comparing
    // floats with == works for these whole numbers, which a float holds exactly.
    for (int i = 0; i < static_cast<int>(std::size(bossVariants)); ++i)
        if (bossVariants[i].seconds == level.challengeDuration && bossVariants[i].target == level.targetScore)
            return i;
    // An unknown pair fails the caller's lower bound, which is at least 0.
    return -1;
}

} // namespace

// Below level 25 the boss is always the first variant; up to 99 one of the
// first five, from 100 one of the last six; the same day draws the same one.
TEST_F(BoardTest, EveryFifthLevelFromTenIsABossLevelWithTheCatalogsTargetAndClock)
{
    // The variants are indexes into bossVariants, both ends included. {100, 1, 6} accepts
    // everything but the first pair, {35, 3}.
    struct BossCase {
        int level;
        int firstVariant;
        int lastVariant;
    };
    const BossCase cases[] = {{10, 0, 0}, {15, 0, 0}, {20, 0, 0}, {25, 0, 4},  {30, 0, 4},
                              {95, 0, 4}, {100, 1, 6}, {150, 1, 6}, {200, 1, 6}};
    // Ten days, 1, 4, 7 and so on up to 28, so that the levels with a choice are drawn several
    // times.
    for (int day = 1; day <= 28; day += 3) {
        Clock::StartAt({2024, 3, day, 12, 0, 0, 0});
        for (const BossCase& c : cases) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " day " + std::to_string(day));
            Open(GameMode::regular, c.level);
            // The reference belongs to the board of this Open. The second Open below replaces that
            // board, so the variant is kept as a number and the state is fetched again for the
            // comparison.
            const BoardState& level = board().state();
            EXPECT_TRUE(level.bossLevel);
            EXPECT_EQ(level.levelType, "boss_level");
            int variant = BossVariantPlayed(level);
            EXPECT_GE(variant, c.firstVariant);
            EXPECT_LE(variant, c.lastVariant);
            // These three are ASSERTs because the next line reads through counters[0], which would
            // be invalid with an empty row or an empty entry.
            ASSERT_EQ(static_cast<int>(level.counters.size()), level.targetScore);
            ASSERT_FALSE(level.counters.empty());
            ASSERT_TRUE(level.counters[0]);
            EXPECT_FLOAT_EQ(level.counters[0]->gameObject().localPosition.y, -0.2f);
            EXPECT_TRUE(Shown(board().settings.bossLevelBackground));
            EXPECT_FALSE(Shown(board().settings.keysUI));
            EXPECT_FALSE(level.bonus);

            // Same level and same pinned day, but a wholly new engine: the variant has to follow
            // from level and date, not from what was drawn earlier.
            Open(GameMode::regular, c.level);
            EXPECT_EQ(BossVariantPlayed(board().state()), variant) << "played again the same day";
        }
    }
    Clock::UseSystemClock();
    // Level 5 is a multiple of five but lies below ten; 11 and 14 lie just beside boss levels.
    for (int level : {5, 11, 14}) {
        Open(GameMode::regular, level);
        EXPECT_FALSE(board().state().bossLevel) << level;
    }
}

TEST_F(BoardTest, CountersAreCentredOnTheBoardAPointFourApart)
{
    // An odd count puts one counter exactly in the middle. With seven, counter i stands at (i - 3)
    // * 0.4, so the first is at -1.2, number 3 at 0 and the last at 1.2.
    WriteFile("remote_config.json", R"({"level_12_basket": 7})");
    Open(GameMode::regular, 12);
    ASSERT_EQ(board().state().counters.size(), 7u);
    EXPECT_FLOAT_EQ(board().state().counters.front()->gameObject().localPosition.x, -1.2f);
    EXPECT_FLOAT_EQ(board().state().counters[3]->gameObject().localPosition.x, 0);
    EXPECT_FLOAT_EQ(board().state().counters.back()->gameObject().localPosition.x, 1.2f);
    EXPECT_EQ(board().state().counters[0]->gameObject().parent(), board().settings.levelScoreBoard.get());
}

TEST_F(BoardTest, RemoteTargetAndBigHoopApplyToTheirLevelOnly)
{
    WriteFile("remote_config.json", R"({"level_12_basket": 7, "level_12_bighoop": true})");
    Open(GameMode::regular, 12);
    EXPECT_EQ(board().state().externalTargetScore, 7);
    EXPECT_EQ(board().state().targetScore, 7);
    EXPECT_TRUE(board().state().bigHoop);

    // The same config file is still in place, but its keys name level 12. Level 13 therefore
    // reports an external target of 0 and draws from 3 to 4; a 7 carried over would break the
    // upper bound.
    Open(GameMode::regular, 13);
    EXPECT_EQ(board().state().externalTargetScore, 0);
    EXPECT_LE(board().state().targetScore, 4);
    EXPECT_FALSE(board().state().bigHoop);
}

TEST_F(BoardTest, AStoredKeyCountAboveThreeIsCutToThreeFromLevelThree)
{
    store.SetInt("noOfKeysCollected", 5);
    // Level 2 leaves the stored 5 alone and hides the key display, which shows that the cut
    // depends on the level and not merely on loading the count.
    Open(GameMode::regular, 2);
    EXPECT_EQ(controller().noOfKeysCollected, 5);
    EXPECT_FALSE(Shown(board().settings.keysUI));

    // The store still holds 5 here, so this setup does the cutting. The result must reach both the
    // controller and the store, or the next start would read 5 again.
    Open(GameMode::regular, 3);
    EXPECT_EQ(controller().noOfKeysCollected, 3);
    EXPECT_EQ(store.GetInt("noOfKeysCollected"), 3);
    EXPECT_TRUE(Shown(board().settings.keysUI));
    ASSERT_EQ(board().settings.keys.size(), 3u);
    for (const auto& slot : board().settings.keys)
        EXPECT_TRUE(Shown(slot));
}

TEST_F(BoardTest, KeySlotsShowTheKeysHeld)
{
    store.SetInt("noOfKeysCollected", 1);
    // One key lights only the first slot, so the slots fill from index 0 upwards.
    Open(GameMode::regular, 4);
    EXPECT_TRUE(Shown(board().settings.keys[0]));
    EXPECT_FALSE(Shown(board().settings.keys[1]));
    EXPECT_FALSE(Shown(board().settings.keys[2]));
}

TEST_F(BoardTest, TheFirstBasketOfLevelsOneThreeAndEightIsOnTheLeft)
{
    for (int level : {1, 3, 8}) {
        // Each level is set up four times, so a side that changed from one setup to the next would
        // show.
        for (int attempt = 0; attempt < 4; ++attempt) {
            Open(GameMode::regular, level);
            EXPECT_EQ(board().state().basketSide, Side::left) << level;
        }
    }
}

TEST_F(BoardTest, LevelOneHasNoBonusAndLevelFourMakesItHidden)
{
    Open(GameMode::regular, 1);
    EXPECT_FALSE(board().state().bonus);
    Open(GameMode::regular, 4);
    // On level 4 the bonus object exists but is inactive, which differs from level 1, where the
    // reference itself is empty. The ASSERT guards the dereference on the next line.
    ASSERT_TRUE(board().state().bonus);
    EXPECT_FALSE(board().state().bonus->activeSelf());
    EXPECT_TRUE(board().state().bonusController);
}

TEST_F(BoardTest, TheFirstBallAndTheFlippersAreMadeAtTheirPlaces)
{
    Open(GameMode::regular, 2);
    ASSERT_EQ(board().state().balls.size(), 1u);
    EXPECT_EQ(board().state().balls[0]->parent(), board().settings.ballStartTransform.get());
    // The position is relative to the parent, so zero means that the ball sits exactly on its
    // start point.
    EXPECT_EQ(board().state().balls[0]->localPosition, Vec3{});
    ASSERT_TRUE(board().state().flipper);
    EXPECT_EQ(board().state().flipper->parent(), board().settings.flipperTransform.get());
    // The scene creates this platform inactive, so finding it shown proves that the setup switched
    // it on.
    EXPECT_TRUE(Shown(board().settings.rightPlatform));
    // Both nets give way to the ball.
    ASSERT_EQ(board().state().clothColliderPairs.size(), 1u);
    // The pair's first half follows the ball, with the radius the fixture's ball template gives
    // its collider; the second half stays empty.
    EXPECT_EQ(board().state().clothColliderPairs[0].first.object.get(), board().state().balls[0].get());
    EXPECT_FLOAT_EQ(board().state().clothColliderPairs[0].first.radius, 0.25f);
    EXPECT_FALSE(board().state().clothColliderPairs[0].second.object);
    ASSERT_EQ(board().settings.leftNetCloth->sphereColliders.size(), 1u);
    EXPECT_EQ(board().settings.rightNetCloth->sphereColliders.size(), 1u);
}

TEST_F(BoardTest, TheTopInterfaceMovesDownExceptOnTallScreens)
{
    // The scene places the interface at y 5. A phone gets it half a unit lower, at 4.5, while a
    // tall phone keeps the 5.
    Open(GameMode::regular, 2, true, [](GameController& gc) { gc.deviceType = DeviceClass::phone; });
    EXPECT_EQ(board().settings.uiTransform->position(), (Vec3{0, 4.5f, -0.1f}));
    Open(GameMode::regular, 2, true, [](GameController& gc) { gc.deviceType = DeviceClass::tallPhone; });
    EXPECT_EQ(board().settings.uiTransform->position(), (Vec3{0, 5, -0.1f}));
    EXPECT_FLOAT_EQ(Camera::Main()->orthographicSize, 6.92f);
}

TEST_F(BoardTest, OtherModesSetTheirLevelTypeAndTask)
{
    Open(GameMode::endless, 7);
    EXPECT_EQ(board().state().levelType, "endless");
    EXPECT_TRUE(Shown(board().settings.endlessScoreBoard));
    EXPECT_FALSE(Shown(board().settings.levelScoreBoard));
    EXPECT_TRUE(board().state().counters.empty());
    EXPECT_EQ(board().settings.bestScoreText->text, std::to_string(controller().bestScore));

    // Challenge 0 is a shootout of 15 balls, 1 a star challenge, 2 a timed one.
    Open(GameMode::challenge, 7, true, [](GameController& gc) { gc.currentChallengeNumber = 0; });
    EXPECT_EQ(board().state().levelType, "challenge_shootout");
    EXPECT_TRUE(board().state().shootout);
    EXPECT_EQ(board().state().shootoutBallCount, 15);
    EXPECT_EQ(board().settings.shootoutBallCountText->text, "15");
    ASSERT_EQ(board().state().balls.size(), 1u);
    // A shootout ball hangs on its own start point, not on the one used by the normal levels.
    EXPECT_EQ(board().state().balls[0]->parent(), board().settings.bossLevel_ballStartTransform.get());
    EXPECT_EQ(board().state().counters.size(), 3u);
    EXPECT_TRUE(Shown(board().settings.challengeBackgroundImages[1]));

    // Challenge 5 is a star challenge on the second layout. Its progress is counted in collected
    // objects, so there are no basket counters; icon 1 is the star in the fixture's list.
    Open(GameMode::challenge, 7, true, [](GameController& gc) { gc.currentChallengeNumber = 5; });
    EXPECT_EQ(board().state().levelType, "challenge_star");
    EXPECT_TRUE(Shown(board().settings.starLevels[1]));
    EXPECT_FALSE(Shown(board().settings.starLevels[0]));
    EXPECT_TRUE(Shown(board().settings.collectedObjectImages[1]));
    EXPECT_TRUE(board().state().counters.empty());
    EXPECT_EQ(board().settings.missionText->text, Challenges::challengeList[5].challengeMessage);

    Open(GameMode::challenge, 7, true, [](GameController& gc) { gc.currentChallengeNumber = 2; });
    EXPECT_EQ(board().state().levelType, "challenge_timed");
    EXPECT_FLOAT_EQ(board().state().challengeDuration, 30);
    EXPECT_EQ(board().state().targetScore, 3);
    EXPECT_EQ(board().state().counters.size(), 3u);
}

TEST_F(BoardTest, ChallengeAndDiamondLevelsShowTheTaskBeforeWaiting)
{
    Open(GameMode::diamond, 7);
    EXPECT_EQ(board().state().levelType, "diamond");
    EXPECT_FALSE(board().state().startGame);
    // Open has already run one frame. After 240 more the task must still be up, and 20 further
    // frames must end it, so the wait is pinned to about two and a half seconds.
    Seconds(2.4f);
    EXPECT_FALSE(board().state().startGame);
    Seconds(0.2f);
    EXPECT_TRUE(board().state().startGame);
}

TEST_F(BoardTest, TheDiamondClockIsFifteenToThirtySecondsAndTheTaskShowsIt)
{
    for (int day = 1; day <= 8; ++day) {
        Clock::StartAt({2024, 5, day, 9, 0, 0, 0});
        Open(GameMode::diamond, 7);
        float duration = board().state().challengeDuration;
        EXPECT_TRUE(duration == 15 || duration == 20 || duration == 25 || duration == 30) << duration;
        // The cast gives "20", where to_string on the float would give "20.000000". The check for
        // ".0" below catches a task text that was built from the float.
        EXPECT_NE(board().settings.missionText->text.find(std::to_string(static_cast<int>(duration))), std::string::npos)
            << board().settings.missionText->text;
        EXPECT_EQ(board().settings.missionText->text.find(".0"), std::string::npos);
        EXPECT_TRUE(Shown(board().settings.diamondLevel));
    }
    Clock::UseSystemClock();
}

TEST_F(BoardTest, BackgroundsFollowTheLevelTheStoreAndTheMode)
{
    // Collects the indexes of the default backgrounds that are shown, so one comparison covers
    // both which one is on and that no second one is.
    auto shownDefaults = [&] {
        std::vector<int> shown;
        for (int i = 0; i < defaultBackgrounds; ++i)
            if (Shown(board().settings.defaultBackgroundImages[i]))
                shown.push_back(i);
        return shown;
    };
    // A level always gets the same background.
    Open(GameMode::regular, 6);
    std::vector<int> first = shownDefaults();
    ASSERT_EQ(first.size(), 1u);
    Open(GameMode::regular, 6);
    EXPECT_EQ(shownDefaults(), first);

    Open(GameMode::endless, 1);
    EXPECT_EQ(shownDefaults(), std::vector<int>{3});

    // Item 2 selects the store background with index 2 and switches all the default ones off.
    store.SetInt("activeBackgroundItemNo", 2);
    Open(GameMode::regular, 6);
    EXPECT_TRUE(shownDefaults().empty());
    EXPECT_TRUE(Shown(board().settings.storeBackgroundImages[2]));
    EXPECT_FALSE(Shown(board().settings.storeBackgroundImages[1]));
}

// A setup draws the level's make-up from the levels' stream, a boss level's
// variant from the bosses' and the day's missions from theirs; a basket only
// seeds and draws what merely looks different. The store's stream is left be.
TEST_F(BoardTest, SetupAndBasketsDrawFromTheirOwnStreams)
{
    // streams is the exact set expected: a stream that is moved without being listed fails the
    // comparison just as a listed one that stays still.
    struct Case {
        GameMode mode;
        int level;
        std::set<std::string> streams;
    };
    const Case cases[] = {
        {GameMode::regular, 16, {"levels", "missions"}},
        {GameMode::regular, 30, {"levels", "missions", "bosses"}},
        {GameMode::endless, 5, {"levels", "missions"}},
        {GameMode::challenge, 5, {"levels", "missions"}},
        // Its diamonds start to float each at a moment of its own.
        {GameMode::diamond, 5, {"levels", "missions", "effects"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(StreamsMovedBy([&] { Open(c.mode, c.level); }), c.streams);
    }
    // The last case left a diamond level open, so a normal level is opened again outside the
    // measured call; only UpdateBoard itself is then counted.
    Open(GameMode::regular, 16);
    EXPECT_EQ(StreamsMovedBy([&] { board().UpdateBoard(); }), std::set<std::string>{"effects"});
}

// Stored or drawn numbers that point past the scene's arrays fall back
// instead of reading outside them.
TEST_F(BoardTest, NumbersOutsideTheScenesArraysFallBack)
{
    // The fixture has three store backgrounds, so 20 and 500 are both past the end. The default
    // ones are named "Default0" to "Default4", and rfind with position 0 returns 0 only if the
    // text starts with that word.
    store.SetInt("activeBackgroundItemNo", 20);
    Open(GameMode::regular, 6);
    EXPECT_EQ(Report::Collect()["background"].get<std::string>().rfind("Default", 0), 0u);

    store.SetInt("activeBackgroundItemNo", 500);
    Open(GameMode::endless, 6);
    EXPECT_EQ(Report::Collect()["background"].get<std::string>().rfind("Default", 0), 0u);
    store.SetInt("activeBackgroundItemNo", 0);

    // Number 99 ends up as the shootout of 15 balls, the same as challenge 0.
    Open(GameMode::challenge, 7, true, [](GameController& gc) { gc.currentChallengeNumber = 99; });
    EXPECT_EQ(board().state().levelType, "challenge_shootout");
    EXPECT_EQ(board().state().shootoutBallCount, 15);

    // Level 0 lies before the first table entry and gets a target of 1, as level 1 does.
    Open(GameMode::regular, 0);
    EXPECT_EQ(board().state().targetScore, 1);
}

TEST_F(BoardTest, AShootoutWithoutItsHeightLimitSaysSo)
{
    // The stand-in scene gives no limit: a missed ball could never be told apart.
    Log::ClearRecent();
    // The log was emptied just before, so the message looked for below must come from this setup.
    // The level still runs as a shootout.
    Open(GameMode::challenge, 7, true, [](GameController& gc) { gc.currentChallengeNumber = 0; });
    EXPECT_TRUE(board().state().shootout);
    EXPECT_TRUE(Log::Contains("BoardController: missing scene value shootoutTreshold"));
}
