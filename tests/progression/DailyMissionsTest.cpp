/*
 * Checks when a mission day starts and ends, what it draws, and how its counters and flags are
 * kept. Launching loads the stored state, and UpdateMissionInfo then compares the clock with the
 * deadline: once that is reached it clears the progress, and otherwise it lets the day go on.
 * Progress lives in static variables reached through ProgressOf and CompletedFlagOf, so tests set
 * it after launching, as a launch replaces it from the store. The clock and time zone are set
 * before the launch that should see them.
 */
#include "progression/DailyMissions.h"
#include "progression/MissionDeadline.h"
#include "tests/progression/ProgressionFixture.h"

#include <algorithm>
#include <climits>
#include <set>

class DailyMissionsTest : public ProgressionFixture {
protected:
    // The clock comes first because the launch already uses it: without a readable stored
    // deadline, it takes the midnight that began the current day.
    void LaunchAt(const LocalDateTime& local)
    {
        SetClock(local);
        Launch();
    }

    // Every counter and flag set, as after a day of play.
    static void PlaySomething()
    {
        // The casts rely on the six mission types having the values 0 to 5. No counter is left at
        // 0, so a reset shows in each of them.
        for (int type = 0; type < 6; ++type) {
            *DailyMissions::ProgressOf(static_cast<MissionType>(type)) = 40 + type;
            *DailyMissions::CompletedFlagOf(static_cast<MissionType>(type)) = true;
        }
    }

    // True only if all six counters are 0 and all six flags are off. A false result therefore says
    // that something was kept, not that everything was.
    static bool AllCleared()
    {
        for (int type = 0; type < 6; ++type)
            if (*DailyMissions::ProgressOf(static_cast<MissionType>(type)) != 0 ||
                *DailyMissions::CompletedFlagOf(static_cast<MissionType>(type)))
                return false;
        return true;
    }

    // Plain tuples, so that two draws can be compared as a whole, order included.
    static std::vector<std::tuple<MissionType, int, int>> Missions()
    {
        std::vector<std::tuple<MissionType, int, int>> missions;
        for (const DailyMission& mission : DailyMissions::todaysMissions)
            missions.emplace_back(mission.missionType, mission.missionTarget, mission.missionReward);
        return missions;
    }

    // Reads the store and not the variable in memory, which shows that a new deadline was really
    // saved.
    std::string StoredDeadline() const
    {
        auto read = MissionDeadline::FromStoredText(store.GetString("missionDeadline"));
        return read ? Text(*read) : "unreadable";
    }
};

// With nothing stored, the deadline reads as the start of today, which has already passed. So at
// 15:20 on the 10th it is 00:00 on the 10th, and the first setup starts a day that ends at 00:00
// on the 11th.
TEST_F(DailyMissionsTest, FirstBoardSetupStartsAMissionDayEndingAtTheNextMidnight)
{
    LaunchAt(At(2026, 3, 10, 15, 20));
    EXPECT_EQ(Text(DailyMissions::missionDeadline), "2026-03-10T00:00:00");
    PlaySomething();

    DailyMissions::UpdateMissionInfo();
    EXPECT_TRUE(AllCleared());
    EXPECT_EQ(Text(DailyMissions::missionDeadline), "2026-03-11T00:00:00");
    EXPECT_EQ(StoredDeadline(), "2026-03-11T00:00:00");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store.GetInt("levelMissionProgress", -1), 0);
    EXPECT_EQ(store.GetInt("gemMissionCompleted", -1), 0);
}

TEST_F(DailyMissionsTest, MidnightEndsTheDayAndTheMissionsNotClaimed)
{
    LaunchAt(At(2026, 3, 10, 23, 58));
    DailyMissions::UpdateMissionInfo();
    ASSERT_EQ(Text(DailyMissions::missionDeadline), "2026-03-11T00:00:00");
    // Missions set by hand, so the test does not hang on what the day draws. Regular is reached
    // with 7 of 6, while gem stands at 20 of 50.
    DailyMissions::todaysMissions = {DailyMission(MissionType::regular, 6, 30),
                                     DailyMission(MissionType::boss, 1, 25),
                                     DailyMission(MissionType::gem, 50, 25)};
    *DailyMissions::ProgressOf(MissionType::regular) = 7;
    *DailyMissions::ProgressOf(MissionType::gem) = 20;
    ASSERT_TRUE(DailyMissions::CheckCompletedMissions());

    // Still before the deadline, so a second setup must leave the counters alone.
    SetClock(At(2026, 3, 10, 23, 59));
    DailyMissions::UpdateMissionInfo();
    EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::regular), 7);
    EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::gem), 20);

    // The regular mission reached yesterday but never shown is gone, unpaid.
    SetClock(At(2026, 3, 11, 0, 1));
    DailyMissions::UpdateMissionInfo();
    EXPECT_TRUE(AllCleared());
    // The new missions start from counters of 0, so none can be complete yet.
    EXPECT_FALSE(DailyMissions::CheckCompletedMissions());
    EXPECT_EQ(Text(DailyMissions::missionDeadline), "2026-03-12T00:00:00");
    EXPECT_EQ(StoredDeadline(), "2026-03-12T00:00:00");
}

// Each case stores a deadline, launches at a given local time and sees whether the setup cleared
// the progress.
TEST_F(DailyMissionsTest, NewDayComesWithTheDeadlinesDateWhateverTheZone)
{
    struct Case {
        const char* zone;
        LocalDateTime deadline;
        LocalDateTime setup;
        bool newDay;
    };
    // Reaching the deadline is enough: 23:59:59 on the 10th is still the old day, and 00:00:00 on
    // the 11th is the new one.
    const Case cases[] = {
        {"Europe/Berlin", At(2026, 3, 11), At(2026, 3, 10, 23, 59, 59), false},
        {"Europe/Berlin", At(2026, 3, 11), At(2026, 3, 11), true},
        {"Europe/Berlin", At(2026, 3, 11), At(2026, 4, 2, 9), true},
        // Summer time starts that night: the day is an hour short.
        {"Europe/Berlin", At(2026, 3, 30), At(2026, 3, 29, 23, 30), false},
        {"Europe/Berlin", At(2026, 3, 30), At(2026, 3, 30, 0, 0, 1), true},
        // A midnight the clock skips reads back as 01:00 of the same date.
        {"America/Sao_Paulo", At(2018, 11, 4), At(2018, 11, 3, 23, 59), false},
        {"America/Sao_Paulo", At(2018, 11, 4), At(2018, 11, 4, 1, 0, 1), true},
        // A deadline further than tomorrow: the clock was put back since, and
        // the day goes on until the clock passes the deadline.
        {"Europe/Berlin", At(2026, 3, 12), At(2026, 3, 10, 12), false},
        {"Europe/Berlin", At(2027, 1, 1), At(2026, 3, 10, 12), false},
    };
    for (const Case& c : cases) {
        // The zone has to be set before the deadline is turned into text, since that text stands
        // for a moment and the local time is read in the current zone.
        TimeZoneGuard::Use(c.zone);
        store.SetString("missionDeadline", MissionDeadline::ToStoredText(c.deadline));
        LaunchAt(c.setup);
        // After the launch, which would otherwise load the stored counters over these.
        PlaySomething();
        DailyMissions::UpdateMissionInfo();
        EXPECT_EQ(AllCleared(), c.newDay) << c.zone << " " << Text(c.setup);
    }
}

// The stored deadline is a moment, not a date on the wall. Midnight in the fixture's zone, one
// hour ahead of UTC, is 23:00 UTC on the 23rd, which New York reads as 18:00.
TEST_F(DailyMissionsTest, DeadlineStoredInOneZoneIsTheSameMomentInAnother)
{
    LaunchAt(At(2026, 12, 23, 20));
    DailyMissions::UpdateMissionInfo();
    ASSERT_EQ(Text(DailyMissions::missionDeadline), "2026-12-24T00:00:00");

    TimeZoneGuard::Use("America/New_York");
    Launch();
    EXPECT_EQ(Text(DailyMissions::missionDeadline), "2026-12-23T18:00:00");
}

// The draw depends on the day of the month alone, so 5 January and 5 February give the same
// missions and 6 February gives others. The counters go by the deadline instead: they last through
// 5 January and are cleared in February, although the missions look unchanged.
TEST_F(DailyMissionsTest, ADayNumberSeenAgainDrawsTheSameMissionsOnANewDay)
{
    LaunchAt(At(2026, 1, 5, 10));
    DailyMissions::UpdateMissionInfo();
    auto january = Missions();
    // Gives the later checks something to clear; fresh counters would pass as cleared anyway.
    PlaySomething();

    SetClock(At(2026, 1, 5, 18));
    DailyMissions::UpdateMissionInfo();
    EXPECT_EQ(Missions(), january);
    EXPECT_FALSE(AllCleared());

    SetClock(At(2026, 2, 5, 10));
    DailyMissions::UpdateMissionInfo();
    EXPECT_EQ(Missions(), january);
    EXPECT_TRUE(AllCleared());

    SetClock(At(2026, 2, 6, 10));
    DailyMissions::UpdateMissionInfo();
    EXPECT_NE(Missions(), january);
}

// Runs through each day number a month can have and calls the draw directly, without the deadline.
TEST_F(DailyMissionsTest, EveryDayDrawsThreeDistinctTypesFromTheirTables)
{
    Launch();
    std::set<MissionType> seen;
    for (int day = 1; day <= 31; ++day) {
        SetClock(At(2026, 7, day, 12));
        DailyMissions::GetTodaysMissions();
        std::set<MissionType> types;
        for (const DailyMission& mission : DailyMissions::todaysMissions) {
            // Unsigned, so a negative type turns into a huge number and fails the check below as
            // well.
            auto type = static_cast<std::size_t>(mission.missionType);
            // Has to stop the test, because the value is used as an index into both tables right
            // after.
            ASSERT_LT(type, 6u) << day;
            types.insert(mission.missionType);
            const std::vector<int>& targets = DailyMissions::missionTargets[type];
            const std::vector<int>& rewards = DailyMissions::missionRewards[type];
            EXPECT_NE(std::find(targets.begin(), targets.end(), mission.missionTarget), targets.end()) << day;
            EXPECT_NE(std::find(rewards.begin(), rewards.end(), mission.missionReward), rewards.end()) << day;
        }
        // A type drawn twice would leave fewer than three in the set.
        EXPECT_EQ(types.size(), 3u) << day;
        seen.insert(types.begin(), types.end());
    }
    // Over the 31 days each of the six types has to come up at least once.
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(DailyMissionsTest, CompletedMissionIsOneReachedAndNotYetPaid)
{
    Launch();
    struct Case {
        int level, boss, gem;
        bool bossPaid;
        bool expected;
    };
    // The second case is one short on each mission: 5 of 6, 1 of 2 and 49 of 50. The fourth and
    // fifth differ only in the boss flag, which takes a reached mission out of the count.
    const Case cases[] = {
        {0, 0, 0, false, false},  {5, 1, 49, false, false}, {6, 0, 0, false, true}, {0, 2, 0, false, true},
        {0, 2, 0, true, false},   {0, 0, 80, false, true},
    };
    for (const Case& c : cases) {
        // Clears the flags and counters of the case before.
        DailyMissions::ResetMissionProgress();
        DailyMissions::todaysMissions = {DailyMission(MissionType::regular, 6, 30),
                                         DailyMission(MissionType::boss, 2, 50),
                                         DailyMission(MissionType::gem, 50, 25)};
        *DailyMissions::ProgressOf(MissionType::regular) = c.level;
        *DailyMissions::ProgressOf(MissionType::boss) = c.boss;
        *DailyMissions::ProgressOf(MissionType::gem) = c.gem;
        *DailyMissions::CompletedFlagOf(MissionType::boss) = c.bossPaid;
        // Not one of today's missions, so it counts for nothing.
        *DailyMissions::ProgressOf(MissionType::score) = 1000;
        EXPECT_EQ(DailyMissions::CheckCompletedMissions(), c.expected) << c.level << " " << c.boss << " " << c.gem;
    }

    // Before any draw no slot is a mission.
    DailyMissions::todaysMissions = {};
    // The last case left gem at 80 and score at 1000, so it is the empty slots that give false
    // here, not missing progress.
    EXPECT_FALSE(DailyMissions::CheckCompletedMissions());
}

// Paying sets the flag in memory and in the store at once, and touches no other type.
TEST_F(DailyMissionsTest, PayingAMissionFlagsOnlyItsType)
{
    Launch();
    DailyMissions::UpdateMissionCompletedInfo(MissionType::boss);
    EXPECT_TRUE(*DailyMissions::CompletedFlagOf(MissionType::boss));
    EXPECT_EQ(store.GetInt("bossMissionCompleted"), 1);
    EXPECT_FALSE(*DailyMissions::CompletedFlagOf(MissionType::regular));
    EXPECT_FALSE(store.HasKey("levelMissionCompleted"));

    // One past the last type and one before the first: both must be ignored and not reach a
    // neighbouring flag.
    DailyMissions::UpdateMissionCompletedInfo(MissionType::numberOfMissionTypes);
    DailyMissions::UpdateMissionCompletedInfo(static_cast<MissionType>(-1));
    EXPECT_FALSE(*DailyMissions::CompletedFlagOf(MissionType::regular));
    EXPECT_FALSE(*DailyMissions::CompletedFlagOf(MissionType::powerup));
}

// Each notice is sent to a freshly launched engine with three values changed. Pausing and quitting
// write all progress to the store; resuming writes nothing.
TEST_F(DailyMissionsTest, CountersAndFlagsSurvivePauseAndQuitIntoTheNextLaunch)
{
    struct Case {
        const char* notice;
        void (*send)(Engine&);
        bool saves;
    };
    const Case cases[] = {
        {"pause", [](Engine& e) { e.NotifyApplicationPause(true); }, true},
        {"quit", [](Engine& e) { e.NotifyApplicationQuit(); }, true},
        {"resume", [](Engine& e) { e.NotifyApplicationPause(false); }, false},
    };
    // Deleting the keys makes HasKey below answer for this notice and not for the one before.
    for (const Case& c : cases) {
        store.DeleteKey("gemMissionProgress");
        store.DeleteKey("powerupMissionCompleted");
        Launch();
        *DailyMissions::ProgressOf(MissionType::gem) = 90;
        *DailyMissions::ProgressOf(MissionType::score) = 33;
        *DailyMissions::CompletedFlagOf(MissionType::powerup) = true;
        c.send(*engine);
        EXPECT_EQ(store.HasKey("gemMissionProgress"), c.saves) << c.notice;
        if (!c.saves)
            continue;

        *DailyMissions::ProgressOf(MissionType::gem) = 0;
        *DailyMissions::ProgressOf(MissionType::score) = 0;
        *DailyMissions::CompletedFlagOf(MissionType::powerup) = false;
        // The variables were set back just above, so 90, 33 and true can only come from the store.
        Launch();
        EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::gem), 90) << c.notice;
        EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::score), 33) << c.notice;
        EXPECT_TRUE(*DailyMissions::CompletedFlagOf(MissionType::powerup)) << c.notice;
        EXPECT_EQ(store.GetInt("powerupMissionCompleted"), 1) << c.notice;
        // Untouched counters are written too, as 0, not just the ones that changed.
        EXPECT_EQ(store.GetInt("levelMissionProgress", -1), 0) << c.notice;
    }
}

TEST_F(DailyMissionsTest, NegativeStoredCountersAreReadAsZero)
{
    store.SetInt("scoreMissionProgress", -5);
    // The lowest int, written as a difference because 2147483648 does not fit an int before the
    // minus sign applies.
    store.SetInt("bossMissionProgress", -2147483647 - 1);
    store.SetInt("gemMissionProgress", 12);
    Launch();
    EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::score), 0);
    EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::boss), 0);
    EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::gem), 12);
    EXPECT_TRUE(Log::Contains("stored scoreMissionProgress is -5; read as 0"));
}

// An unreadable deadline is logged and replaced by the start of today, so the next setup begins a
// new day and stores a readable deadline again.
TEST_F(DailyMissionsTest, UnreadableStoredDeadlineCountsAsAbsent)
{
    const char* const texts[] = {"", "next Tuesday", "639336636000000000"};
    for (const char* text : texts) {
        // Written anew in each round, because the setup of the round before left a good deadline
        // behind.
        store.SetString("missionDeadline", text);
        Log::ClearRecent();
        LaunchAt(At(2026, 3, 10, 9));
        EXPECT_EQ(Text(DailyMissions::missionDeadline), "2026-03-10T00:00:00") << text;
        EXPECT_TRUE(Log::Contains("missionDeadline")) << text;
        PlaySomething();
        DailyMissions::UpdateMissionInfo();
        EXPECT_TRUE(AllCleared()) << text;
        EXPECT_EQ(StoredDeadline(), "2026-03-11T00:00:00") << text;
    }
    // A number where the text belongs.
    store.SetInt("missionDeadline", 5);
    LaunchAt(At(2026, 3, 10, 9));
    EXPECT_EQ(Text(DailyMissions::missionDeadline), "2026-03-10T00:00:00");
}

// Only gains count: an amount of -100 or 0 leaves the counter at 10. Near the top the sum stops at
// INT_MAX instead of wrapping into a negative number.
TEST_F(DailyMissionsTest, GemGainsRaiseTheGemMission)
{
    Launch();
    struct Case {
        int before;
        int amount;
        int after;
    };
    const Case cases[] = {
        {10, 30, 40}, {10, -100, 10}, {10, 0, 10}, {INT_MAX - 10, 30, INT_MAX},
    };
    for (const Case& c : cases) {
        *DailyMissions::ProgressOf(MissionType::gem) = c.before;
        // Enough gems in hand for the case that takes 100 away.
        controller().totalGemCount = 500;
        controller().UpdateGemCount(c.amount);
        EXPECT_EQ(*DailyMissions::ProgressOf(MissionType::gem), c.after) << c.before << " + " << c.amount;
    }
}

// The clock put back two days and then right again: the mission day paid
// stays paid with its missions and deadline throughout, and only the clock
// passing that deadline starts the next one.
TEST_F(DailyMissionsTest, AClockSetBackAndRightAgainStartsNoMissionDayOfItsOwn)
{
    LaunchAt(At(2026, 3, 10, 12));
    DailyMissions::UpdateMissionInfo();
    const auto drawn = Missions();
    // Taken from the draw, so the type paid is sure to be one of the day's missions.
    const MissionType paid = std::get<0>(drawn[0]);
    *DailyMissions::ProgressOf(paid) = 999;
    DailyMissions::UpdateMissionCompletedInfo(paid);
    // Each step below launches again and reads the store, so the counter of 999 has to be saved
    // first.
    DailyMissions::SaveMissionProgress();
    struct Step {
        LocalDateTime at;
        bool sameDay;
    };
    const Step steps[] = {
        {At(2026, 3, 8, 9), true},
        {At(2026, 3, 10, 18), true},
        {At(2026, 3, 9, 23, 59, 59), true},
        {At(2026, 3, 11, 0, 0, 1), false},
    };
    // The steps share one store and run in order, each launching on what the one before left.
    for (const Step& step : steps) {
        SCOPED_TRACE(Text(step.at));
        Log::ClearRecent();
        LaunchAt(step.at);
        DailyMissions::UpdateMissionInfo();
        EXPECT_EQ(*DailyMissions::CompletedFlagOf(paid), step.sameDay);
        EXPECT_EQ(*DailyMissions::ProgressOf(paid), step.sameDay ? 999 : 0);
        EXPECT_EQ(StoredDeadline(), step.sameDay ? "2026-03-11T00:00:00" : "2026-03-12T00:00:00");
        if (step.sameDay) {
            // The 8th and 9th have draws of their own, yet the missions must stay those of the
            // mission day still running.
            EXPECT_EQ(Missions(), drawn);
        }
        // The message is due on the 8th and 9th, when the deadline of the 11th lies beyond the
        // next midnight. On the 10th it is the next midnight, and on the 11th it has passed.
        EXPECT_EQ(Log::Contains("the clock went back"), step.at.day < 10);
    }
}
