#pragma once

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Signal.h"

#include <memory>
#include <string>
#include <vector>

// The game's single gateway to rewarded videos: it initialises the ad
// mediation service, shows a video when a reward command asks for one, and
// turns the service's answers into game events (result, on screen,
// availability) and into the analytics and attribution events of the video
// path. Which reward a video earns is the rewards flow's business.
//
// A component on the lasting "AdManager" object (AddLastingObjects); the first
// to wake becomes `instance` and survives scene loads, a later one destroys
// itself at once.
class AdManager : public Component {
public:
    static inline AdManager* instance = nullptr;

    static inline Event OnAdSuccess;
    static inline Event OnAdFail;
    static inline Event OnAdShown;
    static inline Event OnMakeButtonAvailable;
    static inline Event OnMakeButtonUnavailable;

    // False until the service reports that it is initialised.
    bool canLoadAd = false;
    std::vector<std::string> rewardedAdUnits;
    // Kept for the record, not read again.
    std::string lastAttributionEvent;

    // With GameController::unlockAll on, grants at once and shows nothing.
    void ShowAd();
    void RewardedAdResultCallback(RewardedAdResult result);
    void ChangeButtonAvailability(bool isAvailable);
    bool isRewardedVideoAvailable() const;

    void OnSdkInitialized(const std::string& adUnitId);
    void OnRewardedVideoLoaded(const std::string& adUnitId);
    void OnRewardedVideoShown(const std::string& adUnitId);
    void OnRewardedVideoFailedToPlay(const std::string& adUnitId, const std::string& error);
    void OnRewardedVideoFailed(const std::string& adUnitId, const std::string& error);
    void OnRewardedVideoClicked(const std::string& adUnitId);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string AdUnitId() const;

    std::vector<Connection> serviceSubscriptions;
};
