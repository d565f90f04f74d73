/*
 * Builds the day's mission rows, counts down to the deadline and lets the paid rows fly their gems
 * one after another. A row that pays joins waitingRows through FlyInTurn; the first one starts
 * FlyNext after a delay, and each landing removes the front row and calls FlyNext again. The
 * balance already holds the rewards, so ShownBalance takes the waiting ones off for the counter.
 */
#include "menus/MissionManager.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Renderable.h"
#include "menus/GemFlight.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "menus/MissionDisplayManager.h"
#include "progression/DailyMissions.h"

#include <algorithm>
#include <cstdio>
#include <utility>

using namespace MenuScene;

std::string MissionManager::CountdownText(std::int64_t secondsLeft)
{
    // Past the deadline the text stays at 00:00:00.
    if (secondsLeft < 0)
        secondsLeft = 0;
    char text[32];
    // Hours are not wrapped into days: 3725 seconds give 01:02:05, 90061 give 25:01:01.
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
            // Slot 0 lies one distance above the parent's centre, slot 1 on it and slot 2 one
            // below.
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

void MissionManager::FlyInTurn(MissionDisplayManager& row)
{
    // Queued before the counter is set, so that ShownBalance already leaves this row's reward out.
    waitingRows.push_back(&row);
    if (MenuController::instance)
        MenuController::instance->UpdateGemCountText(ShownBalance());
    // A flying row stays in the queue until it lands, so a size of 1 means no chain is running;
    // later rows are reached by FlyNext.
    if (waitingRows.size() == 1)
        Invoke([this] { FlyNext(); }, MissionDisplayManager::transferDelay);
}

int MissionManager::ShownBalance() const
{
    // With a balance of 100 that includes waiting rewards of 20 and 30, and no level gems to fly
    // in, this shows 50; the flights then count 50 to 70 and 70 to 100.
    int shown = Game().totalGemCount - (MenuController::instance ? MenuController::instance->GemsToFlyIn() : 0);
    for (const Ref<MissionDisplayManager>& row : waitingRows)
        if (row)
            shown -= row->missionReward;
    return shown;
}

void MissionManager::FlyNext()
{
    // Rows destroyed while waiting are dropped first, as the front one is dereferenced below.
    std::erase_if(waitingRows, [](const Ref<MissionDisplayManager>& row) { return !row; });
    if (waitingRows.empty())
        return;
    MissionDisplayManager& row = *waitingRows.front();
    int from = ShownBalance();
    row.TransferGems(from, SaturatingAdd(from, row.missionReward), [this] {
        // Removed after landing, not before: until then ShownBalance must still leave the reward
        // out.
        waitingRows.erase(waitingRows.begin());
        FlyNext();
    });
}

void MissionManager::OnDisable()
{
    // Closed with gems still to land: the rows show what they paid, and the
    // counter the whole balance. Told before the rows' own flights are cut
    // short, which would leave the counter on the flying row's share.
    if (waitingRows.empty())
        return;
    // Emptying the queue first makes the ShownBalance call below leave out no row's reward, and a
    // FlyNext that comes later finds nothing to do.
    std::vector<Ref<MissionDisplayManager>> rows = std::exchange(waitingRows, {});
    for (const Ref<MissionDisplayManager>& row : rows)
        if (row) {
            if (row->gemFlight)
                row->gemFlight->Finish();
            // Also reaches the rows whose flight had not begun.
            row->ShowPaid();
        }
    if (MenuController::instance)
        MenuController::instance->UpdateGemCountText(ShownBalance());
}
