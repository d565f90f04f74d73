#pragma once

#include "core/GameTypes.h"

// One of the day's three missions: what to do, how much of it, and the gems
// it pays. Drawn by DailyMissions::GetTodaysMissions and kept in
// DailyMissions::todaysMissions until the next draw (every board setup).
class DailyMission {
public:
    DailyMission() = default;
    DailyMission(MissionType type, int target, int reward);

    MissionType missionType = MissionType::regular;
    int missionTarget = 0;
    int missionReward = 0;
};
