/*
 * Checks the challenge catalog, its stored states and the draw of boss levels against fixed
 * numbers. The fixture launches the game once per test, which reads the states from the store into
 * static arrays; the tests then call the Challenges functions and look at the arrays, the store
 * and the log. A test that plants stored values has to launch again before they show. The arrays
 * are static, so a test that loops over cases sets the entries it depends on at the start of each.
 */
#include "core/RandomStreams.h"
#include "progression/Challenges.h"
#include "tests/progression/ProgressionFixture.h"

#include <set>
#include <string>

class ChallengesTest : public ProgressionFixture {
protected:
    ChallengesTest() { Launch(); }

    // The boss variant index of a drawn record, told apart by its two limits.
    static int BossIndexOf(const BossLevel& drawn)
    {
        for (int i = 0; i < Challenges::noOfBossLevels; ++i)
            if (Challenges::bossLevelList[i].challengeDuration == drawn.challengeDuration &&
                Challenges::bossLevelList[i].challengeTargetScore == drawn.challengeTargetScore)
                return i;
        // No variant matches. The -1 then turns up in the drawn set or in a comparison and fails
        // the test, as no expected set holds it.
        return -1;
    }
};

// Challenge n belongs to level 10 * (n + 1): number 0 to level 10, number 1 to level 20, number 19
// to level 200. The popup is due while that challenge's state is 0 and stops being due once it is
// 1. Challenges opened in earlier rounds stay open and must not matter to later ones.
TEST_F(ChallengesTest, EachChallengeOpensAtItsOwnTenthLevelWhereThePopupOffersIt)
{
    for (int n = 0; n < Challenges::noOfChallenges; ++n) {
        const Challenge& challenge = Challenges::challengeList[n];
        EXPECT_EQ(challenge.challengeUnlockLevel, 10 * (n + 1)) << n;
        controller().currentLevel = challenge.challengeUnlockLevel;
        EXPECT_TRUE(Challenges::OpenChallengeUnlockedPopup()) << n;
        Challenges::challengeOpenStates[n] = 1;
        EXPECT_FALSE(Challenges::OpenChallengeUnlockedPopup()) << n;
    }
}

// Compares each challenge with the one before it, leaving out number 15. Number 16 is measured
// against 14, so the dip to 250 and 500 cannot hide a fall from 14 to 16.
TEST_F(ChallengesTest, PricesAndRewardsNeverFallButAtTheCheapChallengeFifteen)
{
    const auto& list = Challenges::challengeList;
    for (int n = 1; n < Challenges::noOfChallenges; ++n) {
        // Fifteen is the one step down, and sixteen climbs back over it.
        int before = n == 16 ? 14 : n - 1;
        if (n == 15)
            continue;
        EXPECT_GE(list[n].challengePrice, list[before].challengePrice) << n;
        EXPECT_GE(list[n].challengeReward, list[before].challengeReward) << n;
    }
    EXPECT_EQ(list[15].challengePrice, 250);
    EXPECT_EQ(list[15].challengeReward, 500);
    for (int neighbour : {14, 16}) {
        EXPECT_EQ(list[neighbour].challengePrice, 300) << neighbour;
        EXPECT_EQ(list[neighbour].challengeReward, 600) << neighbour;
    }
    // Since no other price falls below an earlier one and number 15 is pinned at 250, a first
    // price above zero makes all prices positive.
    EXPECT_GT(list[0].challengePrice, 0);
}

// Being winnable means here a positive target and limit and, for a shootout, enough balls for the
// baskets asked.
TEST_F(ChallengesTest, EveryChallengeAndBossLevelCanBeWon)
{
    std::set<ChallengeType> kinds;
    for (int n = 0; n < Challenges::noOfChallenges; ++n) {
        const Challenge& challenge = Challenges::challengeList[n];
        kinds.insert(challenge.challengeType);
        EXPECT_GT(challenge.challengeTargetScore, 0) << n;
        EXPECT_GT(challenge.challengeDuration, 0) << n;
        if (challenge.challengeType == ChallengeType::shootout) {
            // The duration is read as a count of balls: whole, and one per basket at least.
            EXPECT_EQ(challenge.challengeDuration, static_cast<int>(challenge.challengeDuration)) << n;
            // A ball scores one basket at most, so 3 baskets with 15 balls can be done and 3
            // baskets with 2 balls could not.
            EXPECT_GE(challenge.challengeDuration, challenge.challengeTargetScore) << n;
        }
    }
    // The catalog has to use three different kinds, so the shootout branch above is not passed
    // over for lack of one.
    EXPECT_EQ(kinds.size(), 3u);
    for (const BossLevel& boss : Challenges::bossLevelList) {
        EXPECT_GT(boss.challengeDuration, 0);
        EXPECT_GT(boss.challengeTargetScore, 0);
    }
    // Every boss level below 25 plays the first variant: 35 s for 3 baskets.
    EXPECT_EQ(Challenges::bossLevelList[0].challengeDuration, 35);
    EXPECT_EQ(Challenges::bossLevelList[0].challengeTargetScore, 3);
}

// The first three challenges cover the three wordings: balls, stars and timed baskets. Both
// numbers must land in the right place, which shows because target and limit differ in each text.
TEST_F(ChallengesTest, TaskTextsFillTheTargetAndTheLimitOfEachKind)
{
    EXPECT_EQ(Challenges::challengeList[0].challengeMessage, "Score 3 baskets with 15 balls!");
    EXPECT_EQ(Challenges::challengeList[1].challengeMessage, "Collect 10 stars in 25 seconds!");
    EXPECT_EQ(Challenges::challengeList[2].challengeMessage, "Score 3 baskets in 30 seconds!");
    // Boss levels always use the timed text.
    EXPECT_EQ(Challenges::bossLevelList[0].challengeMessage, "Score 3 baskets in 35 seconds!");
    EXPECT_EQ(Challenges::bossLevelList[6].challengeMessage, "Score 5 baskets in 45 seconds!");
}

// Texts are built from the current language, so UpdateChallenges has to run after the switch. The
// states are set beforehand to show that rebuilding the records does not reset the arrays beside
// them.
TEST_F(ChallengesTest, LanguageChangeRebuildsTheTextsAndKeepsTheStates)
{
    Challenges::UpdateChallengeOpenState(0);
    Challenges::UpdateChallengeSuccessState(0);
    Challenges::UpdateBestScore(0, 6);

    UseLanguage(Language::German);
    Challenges::UpdateChallenges();

    EXPECT_EQ(Challenges::challengeList[0].challengeMessage, "Triff 3 Körbe mit 15 Bällen!");
    EXPECT_EQ(Challenges::bossLevelList[1].challengeMessage, "Triff 3 Körbe in 20 Sekunden!");
    EXPECT_EQ(Challenges::challengeOpenStates[0], 1);
    EXPECT_EQ(Challenges::challengeSuccessStates[0], 1);
    EXPECT_EQ(Challenges::challengeBestScores[0], 6);
}

// Nothing but the constructor's launch has run, so the arrays hold what missing keys read as.
TEST_F(ChallengesTest, FirstRunReadsNothingOpenNothingWonNoBest)
{
    for (int n = 0; n < Challenges::noOfChallenges; ++n) {
        EXPECT_EQ(Challenges::challengeOpenStates[n], 0) << n;
        EXPECT_EQ(Challenges::challengeSuccessStates[n], 0) << n;
        EXPECT_EQ(Challenges::challengeBestScores[n], 0) << n;
    }
}

// Whole numbers other than 0 and 1 count as set, text counts as not written, and a negative best
// reads as 0. The corrections are made in memory and logged, while the store keeps its raw values.
TEST_F(ChallengesTest, StartUpReadsTheStoredStatesAndRepairsNoneOfThem)
{
    store.SetInt("challengeOpenState_3", 1);
    store.SetInt("challengeOpenState_4", 7);
    store.SetInt("challengeOpenState_5", -2);
    store.SetString("challengeOpenState_6", "yes");
    store.SetInt("challengeSuccessState_3", 1);
    store.SetInt("challengeSuccessState_4", 7);
    store.SetInt("challengeBestScore_3", 12);
    store.SetInt("challengeBestScore_4", -4);
    Log::ClearRecent();
    // The constructor's launch came before these values were stored, so a second one is needed to
    // read them.
    Launch();

    EXPECT_EQ(Challenges::challengeOpenStates[3], 1);
    // Only 1 is ever written, so another value still says the key was written.
    EXPECT_EQ(Challenges::challengeOpenStates[4], 1);
    EXPECT_EQ(Challenges::challengeOpenStates[5], 1);
    EXPECT_EQ(Challenges::challengeOpenStates[6], 0);
    EXPECT_EQ(Challenges::challengeOpenStates[7], 0);
    EXPECT_EQ(Challenges::challengeSuccessStates[3], 1);
    EXPECT_EQ(Challenges::challengeSuccessStates[4], 1);
    EXPECT_EQ(Challenges::challengeBestScores[3], 12);
    EXPECT_EQ(Challenges::challengeBestScores[4], 0);
    EXPECT_TRUE(Log::Contains("challengeOpenState_4 is 7"));
    EXPECT_TRUE(Log::Contains("challengeBestScore_4 is -4"));
    // Still 7, though the array says 1: reading must not write back.
    EXPECT_EQ(store.GetInt("challengeOpenState_4"), 7);
    EXPECT_EQ(store.GetInt("challengeOpenState_5"), -2);
    EXPECT_EQ(store.GetInt("challengeBestScore_4"), -4);
}

// The updates themselves must save, as no pause, quit or explicit save comes between them and the
// reopening.
TEST_F(ChallengesTest, StateChangesAreDurableAtOnce)
{
    // A store on disk, read back by a second opening: what is not saved is lost.
    std::string path = (folder / "state.db").string();
    std::filesystem::create_directories(folder);
    {
        KeyValueStore onDisk(path);
        KeyValueStore::SetShared(&onDisk);
        Challenges::UpdateChallengeOpenState(2);
        Challenges::UpdateChallengeSuccessState(2);
        Challenges::UpdateBestScore(2, 14);
        // The shared pointer goes back to the fixture's store before onDisk ends with this block;
        // otherwise it would point to a destroyed object.
        KeyValueStore::SetShared(&store);
    }
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("challengeOpenState_2"), 1);
    EXPECT_EQ(reopened.GetInt("challengeSuccessState_2"), 1);
    EXPECT_EQ(reopened.GetInt("challengeBestScore_2"), 14);
    EXPECT_EQ(Challenges::challengeOpenStates[2], 1);
    EXPECT_EQ(Challenges::challengeSuccessStates[2], 1);
}

TEST_F(ChallengesTest, NumbersOutsideTheCatalogChangeNothing)
{
    // One below the first index, the first index past the end, and one far beyond.
    for (int challengeNo : {-1, Challenges::noOfChallenges, 1000}) {
        // Cleared for each number, so a message left by the round before cannot satisfy the check.
        Log::ClearRecent();
        Challenges::UpdateChallengeOpenState(challengeNo);
        Challenges::UpdateChallengeSuccessState(challengeNo);
        Challenges::UpdateBestScore(challengeNo, 3);
        EXPECT_TRUE(Log::Contains("not in the catalog")) << challengeNo;
        EXPECT_FALSE(store.HasKey("challengeOpenState_" + std::to_string(challengeNo)));
        EXPECT_FALSE(store.HasKey("challengeBestScore_" + std::to_string(challengeNo)));
    }
}

// A lower result is the better one, and a stored 0 means there is none yet. With a best of 7, a
// result of 9 leaves 7 and a result of 5 replaces it.
TEST_F(ChallengesTest, BestResultOnlyImproves)
{
    struct Case {
        int best;
        int score;
        int expected;
    };
    const Case cases[] = {
        {0, 9, 9}, // the first win always records
        {7, 7, 7}, {7, 9, 7}, {7, 5, 5},
        {7, -1, 7}, // no result is negative
    };
    for (const Case& c : cases) {
        Challenges::challengeBestScores[5] = c.best;
        // The old best is put in the store too, so a refused result can be checked there as well
        // as in the array.
        store.SetInt("challengeBestScore_5", c.best);
        Challenges::UpdateBestScore(5, c.score);
        EXPECT_EQ(Challenges::challengeBestScores[5], c.expected) << c.best << " then " << c.score;
        EXPECT_EQ(store.GetInt("challengeBestScore_5"), c.expected) << c.best << " then " << c.score;
    }
}

// Below level 25 only variant 0 is drawn, from 25 to 99 variants 0 to 4, and from 100 on variants
// 1 to 6. The seeds are the days 1 to 31, so the sets drawn are the same on every run.
TEST_F(ChallengesTest, BossVariantFollowsTheLevelAndTheDay)
{
    struct Case {
        int level;
        std::set<int> variants;
    };
    const Case cases[] = {
        {10, {0}}, {24, {0}}, {25, {0, 1, 2, 3, 4}}, {99, {0, 1, 2, 3, 4}}, {100, {1, 2, 3, 4, 5, 6}},
        {1000, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        controller().currentLevel = c.level;
        std::set<int> drawn;
        for (int day = 1; day <= 31; ++day) {
            RandomStreams::bosses.InitState(day);
            int variant = BossIndexOf(Challenges::GetRandomBossLevel());
            drawn.insert(variant);
            // The same day gives the same variant.
            RandomStreams::bosses.InitState(day);
            // Without the second InitState the stream would go on to its next number, and the two
            // draws could differ.
            EXPECT_EQ(BossIndexOf(Challenges::GetRandomBossLevel()), variant) << c.level << " day " << day;
        }
        EXPECT_EQ(drawn, c.variants) << "level " << c.level;
    }
}

// The level has to be a multiple of ten with a challenge of its own that is not open. At level 20
// that is number 1, so having number 0 open changes nothing. Levels 210 and 220 lie past the last
// challenge, and 0 and -10 before the first.
TEST_F(ChallengesTest, UnlockedPopupIsDueOnReachingAChallengeNotYetOpen)
{
    struct Case {
        int level;
        int openChallenge; // -1: none open
        bool due;
    };
    const Case cases[] = {
        {10, -1, true},  {20, -1, true},  {20, 1, false}, {20, 0, true},   {25, -1, false},
        {200, -1, true}, {200, 19, false}, {210, -1, false}, {220, -1, false}, {1, -1, false},
        {0, -1, false},  {-10, -1, false},
    };
    for (const Case& c : cases) {
        // Clears what the case before opened; -1 then leaves all of them closed.
        Challenges::challengeOpenStates.fill(0);
        if (c.openChallenge >= 0)
            Challenges::challengeOpenStates[c.openChallenge] = 1;
        controller().currentLevel = c.level;
        EXPECT_EQ(Challenges::OpenChallengeUnlockedPopup(), c.due)
            << "level " << c.level << ", open " << c.openChallenge;
    }
}
