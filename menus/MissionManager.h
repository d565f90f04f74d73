#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "platform/Clock.h"
#include "progression/DailyMission.h"

#include <array>
#include <cstdint>
#include <string>

class TextField;

// The daily missions screen's list: a row for each of the day's three
// missions, top to bottom in the day's order, and the time left until the
// next day's missions, ticking. The same screen shows a mission just
// completed after a level, with a continue button instead of back.
//
// A component of the screen, made with its scene; the rows are made the
// first time it shows.
class MissionManager : public Component {
public:
    Ref<GameObject> popupTopTransform;
    // Builds one row, its MissionDisplayManager on the row's root.
    Engine::Template missionTemplate;
    float distanceBtwnMissions = 1.75f;
    Ref<GameObject> missionParentObj;
    std::array<DailyMission, 3> todaysMissions;
    Ref<TextField> deadlineCountDownText;
    LocalDateTime now;
    LocalDateTime deadLine;

    // "HH:mm:ss" of the seconds left; a deadline passed shows "00:00:00".
    static std::string CountdownText(std::int64_t secondsLeft);

protected:
    void Start() override;
    void Update() override;
};
