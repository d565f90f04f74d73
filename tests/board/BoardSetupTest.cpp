#include "tests/board/BoardTestFixture.h"

#include "core/RandomStreams.h"
#include "engine/Report.h"
#include "platform/Clock.h"
#include "tests/core/StreamProbe.h"

namespace {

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
    const std::vector<TargetCase> cases{
        {1, false, 1, 1}, {2, false, 2, 2}, {3, false, 3, 3}, {4, false, 3, 3},  {5, false, 3, 3},
        {6, false, 3, 3}, {7, false, 4, 4}, {8, false, 4, 4}, {9, false, 3, 3},  {11, false, 3, 4},
        {12, false, 3, 4}, {1, true, 1, 1}, {2, true, 1, 1},  {3, true, 2, 2},   {4, true, 2, 2},
        {5, true, 2, 2},  {6, true, 2, 2},  {7, true, 3, 3},  {8, true, 2, 2},   {9, true, 3, 3},
        {11, true, 3, 4}, {12, true, 3, 4}, {31, false, 3, 5}, {76, false, 3, 7}, {101, false, 3, 10},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.first10 ? " first10" : ""));
        Open(GameMode::regular, c.level, true, [&](GameController& gc) { gc.alternateFirstTenLevels = c.first10; });
        EXPECT_FALSE(board().bossLevel);
        EXPECT_EQ(board().levelType, "normal_level");
        EXPECT_GE(board().targetScore, c.lowest);
        EXPECT_LE(board().targetScore, c.highest);
        EXPECT_EQ(static_cast<int>(board().counters.size()), board().targetScore);
        EXPECT_EQ(TickedCounters(), 0);
    }
}

TEST_F(BoardTest, EveryFifthLevelFromTenIsABossLevelWithTheCatalogsTargetAndClock)
{
    Clock::StartAt({2024, 3, 17, 12, 0, 0, 0});
    for (int level : {10, 15, 20, 30, 100}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Open(GameMode::regular, level);
        // The variant is drawn from the day of the month, so the same day gives the same boss.
        RandomStreams::bosses.InitState(17);
        BossLevel expected = Challenges::GetRandomBossLevel();
        EXPECT_TRUE(board().bossLevel);
        EXPECT_EQ(board().levelType, "boss_level");
        EXPECT_EQ(board().targetScore, expected.challengeTargetScore);
        EXPECT_FLOAT_EQ(board().challengeDuration, expected.challengeDuration);
        ASSERT_EQ(static_cast<int>(board().counters.size()), expected.challengeTargetScore);
        ASSERT_FALSE(board().counters.empty());
        ASSERT_TRUE(board().counters[0]);
        EXPECT_FLOAT_EQ(board().counters[0]->gameObject().localPosition.y, -0.2f);
        EXPECT_TRUE(Shown(board().bossLevelBackground));
        EXPECT_FALSE(Shown(board().keysUI));
        EXPECT_FALSE(board().bonus);
    }
    Clock::UseSystemClock();
    for (int level : {5, 11, 14}) {
        Open(GameMode::regular, level);
        EXPECT_FALSE(board().bossLevel) << level;
    }
}

TEST_F(BoardTest, CountersAreCentredOnTheBoardAPointFourApart)
{
    WriteFile("remote_config.json", R"({"level_12_basket": 7})");
    Open(GameMode::regular, 12);
    ASSERT_EQ(board().counters.size(), 7u);
    EXPECT_FLOAT_EQ(board().counters.front()->gameObject().localPosition.x, -1.2f);
    EXPECT_FLOAT_EQ(board().counters[3]->gameObject().localPosition.x, 0);
    EXPECT_FLOAT_EQ(board().counters.back()->gameObject().localPosition.x, 1.2f);
    EXPECT_EQ(board().counters[0]->gameObject().parent(), board().levelScoreBoard.get());
}

TEST_F(BoardTest, RemoteTargetAndBigHoopApplyToTheirLevelOnly)
{
    WriteFile("remote_config.json", R"({"level_12_basket": 7, "level_12_bighoop": true})");
    Open(GameMode::regular, 12);
    EXPECT_EQ(board().externalTargetScore, 7);
    EXPECT_EQ(board().targetScore, 7);
    EXPECT_TRUE(board().bigHoop);

    Open(GameMode::regular, 13);
    EXPECT_EQ(board().externalTargetScore, 0);
    EXPECT_LE(board().targetScore, 4);
    EXPECT_FALSE(board().bigHoop);
}

TEST_F(BoardTest, AStoredKeyCountAboveThreeIsCutToThreeFromLevelThree)
{
    store.SetInt("noOfKeysCollected", 5);
    Open(GameMode::regular, 2);
    EXPECT_EQ(controller().noOfKeysCollected, 5);
    EXPECT_FALSE(Shown(board().keysUI));

    Open(GameMode::regular, 3);
    EXPECT_EQ(controller().noOfKeysCollected, 3);
    EXPECT_EQ(store.GetInt("noOfKeysCollected"), 3);
    EXPECT_TRUE(Shown(board().keysUI));
    ASSERT_EQ(board().keys.size(), 3u);
    for (const auto& slot : board().keys)
        EXPECT_TRUE(Shown(slot));
}

TEST_F(BoardTest, KeySlotsShowTheKeysHeld)
{
    store.SetInt("noOfKeysCollected", 1);
    Open(GameMode::regular, 4);
    EXPECT_TRUE(Shown(board().keys[0]));
    EXPECT_FALSE(Shown(board().keys[1]));
    EXPECT_FALSE(Shown(board().keys[2]));
}

TEST_F(BoardTest, TheFirstBasketOfLevelsOneThreeAndEightIsOnTheLeft)
{
    for (int level : {1, 3, 8}) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            Open(GameMode::regular, level);
            EXPECT_EQ(board().basketSide, Side::left) << level;
        }
    }
}

TEST_F(BoardTest, LevelOneHasNoBonusAndLevelFourMakesItHidden)
{
    Open(GameMode::regular, 1);
    EXPECT_FALSE(board().bonus);
    Open(GameMode::regular, 4);
    ASSERT_TRUE(board().bonus);
    EXPECT_FALSE(board().bonus->activeSelf());
    EXPECT_TRUE(board().bonusController);
}

TEST_F(BoardTest, TheFirstBallAndTheFlippersAreMadeAtTheirPlaces)
{
    Open(GameMode::regular, 2);
    ASSERT_EQ(board().balls.size(), 1u);
    EXPECT_EQ(board().balls[0]->parent(), board().ballStartTransform.get());
    EXPECT_EQ(board().balls[0]->localPosition, Vec3{});
    ASSERT_TRUE(board().flipper);
    EXPECT_EQ(board().flipper->parent(), board().flipperTransform.get());
    EXPECT_TRUE(Shown(board().rightPlatform));
    // Both nets give way to the ball.
    ASSERT_EQ(board().clothColliderPairs.size(), 1u);
    EXPECT_EQ(board().clothColliderPairs[0].first.object.get(), board().balls[0].get());
    EXPECT_FLOAT_EQ(board().clothColliderPairs[0].first.radius, 0.25f);
    EXPECT_FALSE(board().clothColliderPairs[0].second.object);
    ASSERT_EQ(board().leftNetCloth->sphereColliders.size(), 1u);
    EXPECT_EQ(board().rightNetCloth->sphereColliders.size(), 1u);
}

TEST_F(BoardTest, TheTopInterfaceMovesDownExceptOnTallScreens)
{
    Open(GameMode::regular, 2, true, [](GameController& gc) { gc.deviceType = DeviceClass::phone; });
    EXPECT_EQ(board().uiTransform->position(), (Vec3{0, 4.5f, -0.1f}));
    Open(GameMode::regular, 2, true, [](GameController& gc) { gc.deviceType = DeviceClass::tallPhone; });
    EXPECT_EQ(board().uiTransform->position(), (Vec3{0, 5, -0.1f}));
    EXPECT_FLOAT_EQ(Camera::Main()->orthographicSize, 6.92f);
}

TEST_F(BoardTest, OtherModesSetTheirLevelTypeAndTask)
{
    Open(GameMode::endless, 7);
    EXPECT_EQ(board().levelType, "endless");
    EXPECT_TRUE(Shown(board().endlessScoreBoard));
    EXPECT_FALSE(Shown(board().levelScoreBoard));
    EXPECT_TRUE(board().counters.empty());
    EXPECT_EQ(board().bestScoreText->text, std::to_string(controller().bestScore));

    // Challenge 0 is a shootout of 15 balls, 1 a star challenge, 2 a timed one.
    Open(GameMode::challenge, 7, true, [](GameController& gc) { gc.currentChallengeNumber = 0; });
    EXPECT_EQ(board().levelType, "challenge_shootout");
    EXPECT_TRUE(board().shootout);
    EXPECT_EQ(board().shootoutBallCount, 15);
    EXPECT_EQ(board().shootoutBallCountText->text, "15");
    ASSERT_EQ(board().balls.size(), 1u);
    EXPECT_EQ(board().balls[0]->parent(), board().bossLevel_ballStartTransform.get());
    EXPECT_EQ(board().counters.size(), 3u);
    EXPECT_TRUE(Shown(board().challengeBackgroundImages[1]));

    Open(GameMode::challenge, 7, true, [](GameController& gc) { gc.currentChallengeNumber = 5; });
    EXPECT_EQ(board().levelType, "challenge_star");
    EXPECT_TRUE(Shown(board().starLevels[1]));
    EXPECT_FALSE(Shown(board().starLevels[0]));
    EXPECT_TRUE(Shown(board().collectedObjectImages[1]));
    EXPECT_TRUE(board().counters.empty());
    EXPECT_EQ(board().missionText->text, Challenges::challengeList[5].challengeMessage);

    Open(GameMode::challenge, 7, true, [](GameController& gc) { gc.currentChallengeNumber = 2; });
    EXPECT_EQ(board().levelType, "challenge_timed");
    EXPECT_FLOAT_EQ(board().challengeDuration, 30);
    EXPECT_EQ(board().targetScore, 3);
    EXPECT_EQ(board().counters.size(), 3u);
}

TEST_F(BoardTest, ChallengeAndDiamondLevelsShowTheTaskBeforeWaiting)
{
    Open(GameMode::diamond, 7);
    EXPECT_EQ(board().levelType, "diamond");
    EXPECT_FALSE(board().startGame);
    Seconds(2.4f);
    EXPECT_FALSE(board().startGame);
    Seconds(0.2f);
    EXPECT_TRUE(board().startGame);
}

TEST_F(BoardTest, TheDiamondClockIsFifteenToThirtySecondsAndTheTaskShowsIt)
{
    for (int day = 1; day <= 8; ++day) {
        Clock::StartAt({2024, 5, day, 9, 0, 0, 0});
        Open(GameMode::diamond, 7);
        float duration = board().challengeDuration;
        EXPECT_TRUE(duration == 15 || duration == 20 || duration == 25 || duration == 30) << duration;
        EXPECT_NE(board().missionText->text.find(std::to_string(static_cast<int>(duration))), std::string::npos)
            << board().missionText->text;
        EXPECT_EQ(board().missionText->text.find(".0"), std::string::npos);
        EXPECT_TRUE(Shown(board().diamondLevel));
    }
    Clock::UseSystemClock();
}

TEST_F(BoardTest, BackgroundsFollowTheLevelTheStoreAndTheMode)
{
    auto shownDefaults = [&] {
        std::vector<int> shown;
        for (int i = 0; i < defaultBackgrounds; ++i)
            if (Shown(board().defaultBackgroundImages[i]))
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

    store.SetInt("activeBackgroundItemNo", 2);
    Open(GameMode::regular, 6);
    EXPECT_TRUE(shownDefaults().empty());
    EXPECT_TRUE(Shown(board().storeBackgroundImages[2]));
    EXPECT_FALSE(Shown(board().storeBackgroundImages[1]));
}

// A setup draws the level's make-up from the levels' stream, a boss level's
// variant from the bosses' and the day's missions from theirs; a basket only
// seeds and draws what merely looks different. The store's stream is left be.
TEST_F(BoardTest, SetupAndBasketsDrawFromTheirOwnStreams)
{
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
    Open(GameMode::regular, 16);
    EXPECT_EQ(StreamsMovedBy([&] { board().UpdateBoard(); }), std::set<std::string>{"effects"});
}

// Stored or drawn numbers that point past the scene's arrays fall back
// instead of reading outside them.
TEST_F(BoardTest, NumbersOutsideTheScenesArraysFallBack)
{
    store.SetInt("activeBackgroundItemNo", 20);
    Open(GameMode::regular, 6);
    EXPECT_EQ(Report::Collect()["background"].get<std::string>().rfind("Default", 0), 0u);

    store.SetInt("activeBackgroundItemNo", 500);
    Open(GameMode::endless, 6);
    EXPECT_EQ(Report::Collect()["background"].get<std::string>().rfind("Default", 0), 0u);
    store.SetInt("activeBackgroundItemNo", 0);

    Open(GameMode::challenge, 7, true, [](GameController& gc) { gc.currentChallengeNumber = 99; });
    EXPECT_EQ(board().levelType, "challenge_shootout");
    EXPECT_EQ(board().shootoutBallCount, 15);

    Open(GameMode::regular, 0);
    EXPECT_EQ(board().targetScore, 1);
}

TEST_F(BoardTest, AShootoutWithoutItsHeightLimitSaysSo)
{
    // The stand-in scene gives no limit: a missed ball could never be told apart.
    Log::ClearRecent();
    Open(GameMode::challenge, 7, true, [](GameController& gc) { gc.currentChallengeNumber = 0; });
    EXPECT_TRUE(board().shootout);
    EXPECT_TRUE(Log::Contains("BoardController: missing scene value shootoutTreshold"));
}
