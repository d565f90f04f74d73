#include "menus/MissionDisplayManager.h"

#include "engine/GameObject.h"
#include "engine/Renderable.h"
#include "menus/GemFlight.h"
#include "menus/MenuAnalytics.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "progression/DailyMissions.h"
#include "services/SoundManager.h"
#include "services/TextLocalizerUI.h"

using namespace MenuAnalytics;
using namespace MenuScene;

namespace {

constexpr int typeCount = static_cast<int>(MissionType::numberOfMissionTypes);

// By MissionType.
constexpr const char* taskKeys[typeCount] = {"MissionText_ Regular", "MissionText_Endless", "MissionText_Boss",
                                             "MissionText_Gem",      "MissionText_Score",   "MissionText_Powerup"};
constexpr const char* analyticsPrefixes[typeCount] = {"level_", "endless_", "boss_", "gem_", "score_", "powerup_"};

const OperationTable<MissionDisplayManager> operations{
    {"TransferGems", &MissionDisplayManager::TransferGems},
};

bool Known(MissionType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) < typeCount; }

void ScaleBar(const Ref<GameObject>& bar, float share)
{
    if (bar)
        bar->localScale = {share, 1};
}

std::string Progress(int done, int target) { return std::to_string(done) + " / " + std::to_string(target); }

} // namespace

bool MissionDisplayManager::CallOperation(std::string_view name) { return CallFromTable(*this, operations, name); }

void MissionDisplayManager::SetMission(MissionType type, int target, int rewardGems)
{
    missionType = type;
    missionTarget = target;
    missionReward = rewardGems;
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
    missionName = analyticsPrefixes[index] + std::to_string(target);
    if (missionProgressText)
        missionProgressText->text = Progress(0, target);
    if (missionRewardText)
        missionRewardText->text = std::to_string(rewardGems);
}

void MissionDisplayManager::Start()
{
    const bool* completed = DailyMissions::CompletedFlagOf(missionType);
    const int* progress = DailyMissions::ProgressOf(missionType);
    if (!completed || !progress)
        return;
    missionCompleted = *completed;
    UpdateMission(*progress);
}

void MissionDisplayManager::UpdateMission(int currentMissionValue)
{
    // A target of 0 is a day not drawn yet, never a mission reached.
    if (missionTarget <= 0)
        return;
    double reached = static_cast<double>(currentMissionValue) / missionTarget;
    if (reached < 1) {
        ScaleBar(missionProgressBar, static_cast<float>(reached));
        if (missionProgressText)
            missionProgressText->text = Progress(currentMissionValue, missionTarget);
        return;
    }
    ScaleBar(missionProgressBar, 1);
    if (missionProgressText)
        missionProgressText->text = Progress(missionTarget, missionTarget);
    if (missionCompleted) {
        ShowDone();
        return;
    }
    // Stored before the gems are added: a quit in between loses the gems
    // rather than paying them twice.
    missionCompleted = true;
    DailyMissions::UpdateMissionCompletedInfo(missionType);
    Invoke("TransferGems", transferDelay);
    Game().UpdateGemCount(missionReward);
    // The counter catches up as the gems land.
    if (MenuController::instance)
        MenuController::instance->UpdateGemCountText(Game().totalGemCount - missionReward);
    Track("daily_missions_completed", 0, Params::New().Set("mission", missionName));
}

void MissionDisplayManager::TransferGems()
{
    Vec3 from = missionRewardText ? missionRewardText->gameObject().position() : gameObject().position();
    auto landed = [this] {
        ShowDone();
        if (SoundManager::instance)
            SoundManager::instance->PlaySecondaryFX("key");
    };
    if (gemFlight)
        gemFlight->Fly(from, Game().totalGemCount - missionReward, Game().totalGemCount, landed);
    else
        landed();
}

void MissionDisplayManager::ShowDone()
{
    SetShown(reward, false);
    SetShown(missionCompletedCheck, true);
}
