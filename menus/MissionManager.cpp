#include "menus/MissionManager.h"

#include "engine/GameObject.h"
#include "engine/Renderable.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "menus/MissionDisplayManager.h"
#include "progression/DailyMissions.h"

#include <cstdio>

using namespace MenuScene;

std::string MissionManager::CountdownText(std::int64_t secondsLeft)
{
    if (secondsLeft < 0)
        secondsLeft = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(secondsLeft / 3600),
                  static_cast<long long>(secondsLeft / 60 % 60), static_cast<long long>(secondsLeft % 60));
    return text;
}

void MissionManager::Start()
{
    if (MenuController::instance)
        MenuController::instance->ShowTotalGemCounter();
    // On a tall screen the bar keeps clear of the notch.
    if (popupTopTransform)
        popupTopTransform->localPosition = {0, Game().deviceType == DeviceClass::tallPhone ? 5.9f : 5.15f, -0.1f};
    todaysMissions = DailyMissions::todaysMissions;
    if (missionParentObj && missionTemplate)
        for (int slot = 0; slot < static_cast<int>(todaysMissions.size()); ++slot) {
            GameObject* row = gameObject().engine().Instantiate(missionTemplate, "Mission" + std::to_string(slot),
                                                                missionParentObj.get());
            row->localPosition = {0, distanceBtwnMissions * static_cast<float>(1 - slot), -0.1f};
            const DailyMission& mission = todaysMissions[slot];
            if (auto* display = row->GetComponent<MissionDisplayManager>())
                display->SetMission(mission.missionType, mission.missionTarget, mission.missionReward);
        }
    now = Clock::Now();
    deadLine = DailyMissions::missionDeadline;
}

void MissionManager::Update()
{
    now = Clock::Now();
    if (deadlineCountDownText)
        deadlineCountDownText->text =
            CountdownText(Clock::LocalToUnixSeconds(deadLine) - Clock::LocalToUnixSeconds(now));
}
