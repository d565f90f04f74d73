/*
 * Draws one daily mission and pays its reward when the target is reached. The list fills the row
 * through SetMission; Start then reads the stored progress and hands it to UpdateMission, which
 * draws the bar and, on the first sight of a reached target, stores the payment and queues the row
 * with its MissionManager. The list later calls TransferGems, whose landing shows the check mark
 * and lets the next row fly.
 */
#include "menus/MissionDisplayManager.h"

#include "engine/GameObject.h"
#include "engine/Renderable.h"
#include "menus/GemFlight.h"
#include "menus/MenuAnalytics.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "menus/MissionManager.h"
#include "platform/KeyValueStore.h"
#include "progression/DailyMissions.h"
#include "services/SoundManager.h"
#include "services/TextLocalizerUI.h"

#include <utility>

using namespace MenuAnalytics;
using namespace MenuScene;

namespace {

// Sizes both tables below and bounds the loop over missionImages, whose own size of 6 is fixed in
// the header: a new mission type needs all three extended.
constexpr int typeCount = static_cast<int>(MissionType::numberOfMissionTypes);

// By MissionType.
constexpr const char* taskKeys[typeCount] = {"MissionText_ Regular", "MissionText_Endless", "MissionText_Boss",
                                             "MissionText_Gem",      "MissionText_Score",   "MissionText_Powerup"};
constexpr const char* analyticsPrefixes[typeCount] = {"level_", "endless_", "boss_", "gem_", "score_", "powerup_"};

// Guards the table lookups; numberOfMissionTypes itself is out of range.
bool Known(MissionType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) < typeCount; }

void ScaleBar(const Ref<GameObject>& bar, float share)
{
    if (bar)
        bar->localScale = {share, 1};
}

std::string Progress(int done, int target) { return std::to_string(done) + " / " + std::to_string(target); }

} // namespace

void MissionDisplayManager::SetMission(MissionType type, int target, int rewardGems)
{
    missionType = type;
    missionTarget = target;
    missionReward = rewardGems;
    // An unknown type keeps the three values above but draws nothing and leaves missionName as it
    // was.
    if (!Known(type))
        return;
    int index = static_cast<int>(type);
    for (int i = 0; i < typeCount; ++i)
        SetShown(missionImages[i], i == index);
    ScaleBar(missionProgressBar, 0);
    if (missionText) {
        missionText->key = taskKeys[index];
        missionText->updatedInternally = true;
        missionText->UpdateTextField({std::to_string(target)});
    }
    // A boss mission with target 3 is reported as "boss_3".
    missionName = analyticsPrefixes[index] + std::to_string(target);
    if (missionProgressText)
        missionProgressText->text = Progress(0, target);
    if (missionRewardText)
        missionRewardText->text = std::to_string(rewardGems);
}

void MissionDisplayManager::Start()
{
    // Climbs from the parent and stops at the nearest object that has a MissionManager; with none
    // found, UpdateMission pays without a flight.
    for (GameObject* up = gameObject().parent(); up && !missionManager; up = up->parent())
        missionManager = up->GetComponent<MissionManager>();
    const bool* completed = DailyMissions::CompletedFlagOf(missionType);
    const int* progress = DailyMissions::ProgressOf(missionType);
    if (!completed || !progress)
        return;
    // Must be read before UpdateMission, which would otherwise pay a finished mission again each
    // time the screen opens.
    missionCompleted = *completed;
    UpdateMission(*progress);
}

void MissionDisplayManager::UpdateMission(int currentMissionValue)
{
    // A target of 0 is a day not drawn yet, never a mission reached.
    if (missionTarget <= 0)
        return;
    // Divided as double: 3 of 5 gives 0.6, where integers would give 0.
    double reached = static_cast<double>(currentMissionValue) / missionTarget;
    if (reached < 1) {
        ScaleBar(missionProgressBar, static_cast<float>(reached));
        if (missionProgressText)
            missionProgressText->text = Progress(currentMissionValue, missionTarget);
        return;
    }
    ScaleBar(missionProgressBar, 1);
    // Progress beyond the target is not shown: 7 of 5 reads "5 / 5".
    if (missionProgressText)
        missionProgressText->text = Progress(missionTarget, missionTarget);
    if (missionCompleted) {
        ShowPaid();
        return;
    }
    // The mission paid and its gems reach the store as one: a kill can
    // neither lose the reward nor let it be paid again.
    missionCompleted = true;
    {
        // Lasts until the closing brace, so the completed flag and the gems both have to change
        // inside this block.
        KeyValueStore::SaveTogether together(KeyValueStore::Shared());
        DailyMissions::UpdateMissionCompletedInfo(missionType);
        // Comes before FlyInTurn, which works out the counter by taking the waiting rewards off a
        // balance that already holds them.
        Game().UpdateGemCount(missionReward);
    }
    // The counter leaves the reward out and catches up as the gems land.
    if (missionManager)
        missionManager->FlyInTurn(*this);
    else
        ShowPaid();
    Track("daily_missions_completed", 0, Params::New().Set("mission", missionName));
}

void MissionDisplayManager::TransferGems(int shownFrom, int shownTo, std::function<void()> onLanded)
{
    Vec3 from = missionRewardText ? missionRewardText->gameObject().position() : gameObject().position();
    // Shows the check mark before onLanded, since onLanded may start the next row's flight.
    auto landed = [this, onLanded = std::move(onLanded)] {
        ShowPaid();
        if (SoundManager::instance)
            SoundManager::instance->PlaySecondaryFX("key");
        if (onLanded)
            onLanded();
    };
    // Without a flight the landing runs at once, so the rows waiting behind this one are not held
    // up.
    if (gemFlight)
        gemFlight->Fly(from, shownFrom, shownTo, std::move(landed));
    else
        landed();
}

void MissionDisplayManager::ShowPaid()
{
    SetShown(reward, false);
    SetShown(missionCompletedCheck, true);
}
