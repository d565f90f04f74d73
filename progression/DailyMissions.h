#pragma once

#include "core/GameTypes.h"
#include "platform/Clock.h"
#include "progression/DailyMission.h"

#include <array>
#include <cstddef>
#include <vector>

// The mission day's play so far, one entry per MissionType in its order:
// regular levels won (boss levels included), the best endless score, boss
// levels won, every positive gem gain (mission rewards included), points
// scored in any mode and bonuses collected; and whether that type's mission
// was completed today and its reward paid.
struct MissionProgress {
    static constexpr std::size_t typeCount = static_cast<std::size_t>(MissionType::numberOfMissionTypes);

    std::array<int, typeCount> counters{};
    std::array<bool, typeCount> completed{};
};

// The daily missions: the tables of targets and rewards, the progress
// counters and completion flags of the mission day, its deadline (the
// local midnight that ends it) and the day's three missions. Static for the
// whole process: start-up reads the counters, flags and deadline; every board
// setup starts a new day when the deadline has come (UpdateMissionInfo) and
// draws the day's missions again; play raises the counters; the
// level ends, pause and quit save them.
class DailyMissions {
public:
    // Indexed by MissionType.
    static inline const std::array<std::vector<int>, 6> missionTargets{{
        {6, 7, 8, 9, 10},
        {10, 15, 20, 25, 30},
        {1, 2, 3},
        {50, 75, 100, 125, 150},
        {25, 35, 40, 45, 50},
        {5, 10, 15},
    }};
    static inline const std::array<std::vector<int>, 6> missionRewards{{
        {30, 35, 40, 45, 50},
        {20, 40, 60, 80, 100},
        {25, 50, 100},
        {25, 30, 50, 70, 100},
        {25, 35, 40, 45, 50},
        {25, 50, 100},
    }};

    static constexpr std::size_t typeCount = MissionProgress::typeCount;

    static inline MissionProgress progress;

    // The local midnight at which the current mission day ends.
    static inline LocalDateTime missionDeadline;
    // In display order.
    static inline std::array<DailyMission, 3> todaysMissions;

    // Reads the counters and flags (absent means 0).
    static void GetMissionProgress();
    // Writes the counters and flags and saves the store.
    static void SaveMissionProgress();
    // Clears every counter and flag, then saves.
    static void ResetMissionProgress();
    // Reads "missionDeadline"; absent or unreadable means today's midnight,
    // so the next board setup starts a new mission day.
    static void GetMissionDeadline();
    // At every board setup: starts a new mission day when today has reached
    // the deadline's date, then draws the day's missions. A deadline further
    // ahead than tomorrow (a clock set back) is logged and kept: the day runs
    // until the clock passes it.
    static void UpdateMissionInfo();
    // Draws three missions of distinct types, seeding their stream with the
    // day of the month.
    static void GetTodaysMissions();
    // The same for the mission day of that day of the month.
    static void DrawMissions(int dayOfMonth);
    // True when one of the day's missions has reached its target and is not
    // flagged completed yet.
    static bool CheckCompletedMissions();
    // Flags that type completed, stores it and saves; a type outside the six
    // only saves.
    static void UpdateMissionCompletedInfo(MissionType missionType);

    // Raises the counter of a type, stopping at the top of int: play only
    // ever adds to a counter, and a stored one may already be huge. The value
    // goes into the store, to be saved with what raised it.
    static void AddProgress(MissionType missionType, int amount);

    // Raises the counter of a type to `value` when it is below it.
    static void RaiseProgressTo(MissionType missionType, int value);

    // The counter and the flag of a type; nothing outside the six types.
    static int* ProgressOf(MissionType missionType);
    static bool* CompletedFlagOf(MissionType missionType);
};
