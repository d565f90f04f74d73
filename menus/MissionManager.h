#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "platform/Clock.h"
#include "progression/DailyMission.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class MissionDisplayManager;
class TextField;

// The daily missions screen's list: a row for each of the day's three
// missions, top to bottom in the day's order, and the time left until the
// next day's missions, ticking. The same screen shows a mission just
// completed after a level, with a continue button instead of back.
//
// It also flies the gems of the rows it pays one row after the other, from
// the top, so that two missions reached in one opening count the counter up
// one reward at a time and never over each other.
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

    // A row has paid its reward (the balance holds it): its gems fly after
    // those of the rows paid before it, the first row's a second after it paid.
    void FlyInTurn(MissionDisplayManager& row);
    // What the counter shows while paid gems have still to land: the balance
    // less them, and less what an end popup still has to fly in after this.
    int ShownBalance() const;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void FlyNext();

    // Paid, their gems not landed yet, in flight order; the first may be flying.
    std::vector<Ref<MissionDisplayManager>> waitingRows;
};
