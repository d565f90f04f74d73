#include "progression/DailyMissions.h"

#include "core/RandomStreams.h"
#include "core/StoredKeys.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "platform/KeyValueStore.h"
#include "progression/MissionDeadline.h"

#include <algorithm>
#include <string>

static LocalDateTime Today()
{
    LocalDateTime now = Clock::Now();
    // Only the date is copied; the time fields keep their defaults.
    return {.year = now.year, .month = now.month, .day = now.day};
}

static int MonthLength(int year, int month)
{
    static constexpr int daysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : daysInMonth[month - 1];
}

static LocalDateTime NextDay(const LocalDateTime& date)
{
    if (date.day < MonthLength(date.year, date.month))
        return {.year = date.year, .month = date.month, .day = date.day + 1};
    if (date.month < 12)
        return {.year = date.year, .month = date.month + 1, .day = 1};
    return {.year = date.year + 1, .month = 1, .day = 1};
}

static LocalDateTime PreviousDay(const LocalDateTime& date)
{
    if (date.day > 1)
        return {.year = date.year, .month = date.month, .day = date.day - 1};
    if (date.month > 1)
        return {.year = date.year, .month = date.month - 1, .day = MonthLength(date.year, date.month - 1)};
    return {.year = date.year - 1, .month = 12, .day = 31};
}

// Orders calendar dates. Dates, not moments: a deadline read back in another
// time zone, or on a midnight that daylight saving skips, keeps its date.
static int DateKey(const LocalDateTime& date) { return date.year * 10000 + date.month * 100 + date.day; }

static std::size_t DrawIndex(std::size_t count)
{
    return static_cast<std::size_t>(RandomStreams::missions.RangeInclusive(0, static_cast<int>(count) - 1));
}

static std::string DateText(const LocalDateTime& date)
{
    return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" + std::to_string(date.day);
}

static std::size_t IndexOf(MissionType missionType) { return static_cast<std::size_t>(missionType); }

static bool IsType(MissionType missionType) { return IndexOf(missionType) < DailyMissions::typeCount; }

int* DailyMissions::ProgressOf(MissionType missionType)
{
    return IsType(missionType) ? &progress.counters[IndexOf(missionType)] : nullptr;
}

bool* DailyMissions::CompletedFlagOf(MissionType missionType)
{
    return IsType(missionType) ? &progress.completed[IndexOf(missionType)] : nullptr;
}

// A counter raised goes into the store at once, so the save of whatever
// raised it (a win, a chest, a gem gain) carries it in the same commit.
static void StoreCounter(MissionType missionType, int value)
{
    KeyValueStore::Shared().SetInt(StoredKeys::missionProgress[IndexOf(missionType)], value);
}

void DailyMissions::AddProgress(MissionType missionType, int amount)
{
    if (int* counter = ProgressOf(missionType)) {
        *counter = SaturatingAdd(*counter, amount);
        StoreCounter(missionType, *counter);
    }
}

void DailyMissions::RaiseProgressTo(MissionType missionType, int value)
{
    if (int* counter = ProgressOf(missionType)) {
        *counter = std::max(*counter, value);
        StoreCounter(missionType, *counter);
    }
}

void DailyMissions::GetMissionProgress()
{
    const KeyValueStore& store = KeyValueStore::Shared();
    for (std::size_t type = 0; type < typeCount; ++type) {
        int stored = store.GetInt(StoredKeys::missionProgress[type], 0);
        // Counters only ever grow from 0; a negative one was not written by play.
        if (stored < 0)
            Log::Warning("DailyMissions: stored " + std::string(StoredKeys::missionProgress[type]) + " is " +
                         std::to_string(stored) + "; read as 0");
        progress.counters[type] = std::max(stored, 0);
        progress.completed[type] = store.GetInt(StoredKeys::missionCompleted[type], 0) != 0;
    }
}

void DailyMissions::SaveMissionProgress()
{
    KeyValueStore& store = KeyValueStore::Shared();
    for (std::size_t type = 0; type < typeCount; ++type) {
        store.SetInt(StoredKeys::missionProgress[type], progress.counters[type]);
        store.SetInt(StoredKeys::missionCompleted[type], progress.completed[type] ? 1 : 0);
    }
    store.Save();
}

void DailyMissions::ResetMissionProgress()
{
    progress = {};
    SaveMissionProgress();
}

void DailyMissions::GetMissionDeadline()
{
    const KeyValueStore& store = KeyValueStore::Shared();
    // Set before the store is consulted, so a missing key and an unreadable text both end with
    // this value.
    missionDeadline = Today();
    if (!store.HasKey(StoredKeys::missionDeadline))
        return;
    std::string text = store.GetString(StoredKeys::missionDeadline);
    if (auto stored = MissionDeadline::FromStoredText(text))
        missionDeadline = *stored;
    else
        Log::Warning("DailyMissions: stored missionDeadline \"" + text + "\" is not a deadline; read as today");
}

void DailyMissions::UpdateMissionInfo()
{
    LocalDateTime today = Today();
    LocalDateTime tomorrow = NextDay(today);
    // Each new day ends tomorrow, so a later deadline was set before the clock
    // went back. The day it ends was drawn and may have been paid: it goes on,
    // and ends only when the clock passes that deadline, so setting the clock
    // back and then right starts no day of its own.
    bool clockWentBack = DateKey(missionDeadline) > DateKey(tomorrow);
    if (clockWentBack)
        Log::Warning("DailyMissions: the clock went back: the mission deadline " + DateText(missionDeadline) +
                     " lies after tomorrow " + DateText(tomorrow) + "; the mission day goes on until then");
    if (DateKey(today) >= DateKey(missionDeadline)) {
        missionDeadline = tomorrow;
        // Saved by the reset.
        KeyValueStore::Shared().SetString(StoredKeys::missionDeadline, MissionDeadline::ToStoredText(tomorrow));
        ResetMissionProgress();
    }
    // The day keeps its missions too: they are drawn for its own date, the day before its deadline.
    if (clockWentBack)
        DrawMissions(PreviousDay(missionDeadline).day);
    else
        GetTodaysMissions();
}

void DailyMissions::GetTodaysMissions() { DrawMissions(Clock::Now().day); }

void DailyMissions::DrawMissions(int dayOfMonth)
{
    RandomStreams::missions.InitState(dayOfMonth);
    std::vector<MissionType> types;
    for (std::size_t type = 0; type < typeCount; ++type)
        types.push_back(static_cast<MissionType>(type));
    for (DailyMission& slot : todaysMissions) {
        std::size_t index = DrawIndex(types.size());
        MissionType type = types[index];
        const std::vector<int>& targets = missionTargets[IndexOf(type)];
        int target = targets[DrawIndex(targets.size())];
        const std::vector<int>& rewards = missionRewards[IndexOf(type)];
        int reward = rewards[DrawIndex(rewards.size())];
        slot = DailyMission(type, target, reward);
        types.erase(types.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

// Only reports; it stays true until UpdateMissionCompletedInfo flags the mission's type.
bool DailyMissions::CheckCompletedMissions()
{
    for (const DailyMission& mission : todaysMissions) {
        const int* progress = ProgressOf(mission.missionType);
        const bool* completed = CompletedFlagOf(mission.missionType);
        // A target of 0 is a slot not drawn yet, never a mission reached.
        if (progress && completed && mission.missionTarget > 0 && !*completed && *progress >= mission.missionTarget)
            return true;
    }
    return false;
}

void DailyMissions::UpdateMissionCompletedInfo(MissionType missionType)
{
    if (bool* completed = CompletedFlagOf(missionType)) {
        *completed = true;
        KeyValueStore::Shared().SetInt(StoredKeys::missionCompleted[IndexOf(missionType)], 1);
    }
    KeyValueStore::Shared().Save();
}
