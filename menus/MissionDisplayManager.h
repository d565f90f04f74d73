#pragma once

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <array>
#include <functional>
#include <string>

class GemFlight;
class MissionManager;
class TextField;
class TextLocalizerUI;

// One row of the daily missions screen: the mission's kind by picture, its
// task, a bar and "counter / target", the reward and, once done, a check
// mark. It also pays: a row that starts and finds its mission reached but
// not yet completed marks it completed (stored at once, before the gems are
// added, so it is paid once a day whatever happens next), adds the reward
// and has its list fly the gems into the counter in turn.
//
// Made by MissionManager from the row template and filled at once; it looks
// at its mission once, when it starts.
class MissionDisplayManager : public Component {
public:
    // After the row starts paying, the gems take off this much later.
    static constexpr float transferDelay = 1;

    MissionType missionType = MissionType::regular;
    int missionTarget = 0;
    int missionReward = 0;
    // The mission's analytics name: its kind's prefix and the target.
    std::string missionName;
    std::array<Ref<GameObject>, 6> missionImages;
    Ref<GameObject> reward;
    Ref<GameObject> missionCompletedCheck;
    // Scaled along x from 0 to 1, from its left end.
    Ref<GameObject> missionProgressBar;
    Ref<TextLocalizerUI> missionText;
    Ref<TextField> missionProgressText;
    Ref<TextField> missionRewardText;
    Ref<GemFlight> gemFlight;
    // The list the row belongs to, found among its parents when it starts.
    Ref<MissionManager> missionManager;
    // Completed today and its reward paid.
    bool missionCompleted = false;

    void SetMission(MissionType type, int target, int rewardGems);
    void UpdateMission(int currentMissionValue);
    // Flies the reward's gems into the counter, which counts from
    // `shownFrom` to `shownTo`; once they have landed the row shows the
    // check mark and `onLanded` runs.
    void TransferGems(int shownFrom, int shownTo, std::function<void()> onLanded);
    // The check mark instead of the reward.
    void ShowPaid();

protected:
    void Start() override;
};
