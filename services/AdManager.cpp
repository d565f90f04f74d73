/*
 * Stands between the ad mediation service and the game, turning the service's events into a
 * reward, a failure or a change in button availability. Awake sets the service up and OnEnable
 * subscribes to it; once the SDK reports ready, the first video is requested, and its loaded event
 * turns the buttons on. With `unlockAll` set, this path is bypassed and rewards are given without
 * an ad.
 */
#include "services/AdManager.h"

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/AdMediationService.h"
#include "services/AnalyticsService.h"
#include "services/AttributionService.h"
#include "services/GameConfig.h"

// False while there is no GameController, so the normal ad path applies then.
static bool UnlockAll() { return GameController::instance && GameController::instance->unlockAll; }

static void SendAnalytics(const std::string& eventName)
{
    // Events sent before analytics is ready are dropped, not queued.
    if (GameController::AnalyticsReady())
        AnalyticsService::Event(eventName, 0);
}

void AdManager::Awake()
{
    // A second manager stops here and leaves the service's setup and callback to the first.
    if (!ClaimInstance(instance, *this))
        return;
    gameObject().DontDestroyOnLoad();
    rewardedAdUnits = GameConfig::Get().rewardedAdUnitIds;
    AdMediationService& service = AdMediationService::Instance();
    service.init(rewardedAdUnits);
    // Through `instance`: the service outlives any one AdManager.
    service.rewardedAdResultCallback = [](RewardedAdResult result) {
        if (instance)
            instance->RewardedAdResultCallback(result);
    };
}

void AdManager::OnEnable()
{
    using Service = AdMediationService;
    // Cleared first, so enabling twice cannot leave two handlers for one event. The handlers
    // capture `this`, which is why OnDisable and OnDestroy drop them as well.
    serviceSubscriptions.clear();
    serviceSubscriptions.push_back(
        Service::OnTavrinAdsSdkInitializedEvent.Subscribe([this](const std::string& id) { OnSdkInitialized(id); }));
    serviceSubscriptions.push_back(
        Service::OnTavrinAdsRewardedVideoLoadedEvent.Subscribe([this](const std::string& id) { OnRewardedVideoLoaded(id); }));
    serviceSubscriptions.push_back(
        Service::OnTavrinAdsRewardedVideoShownEvent.Subscribe([this](const std::string& id) { OnRewardedVideoShown(id); }));
    serviceSubscriptions.push_back(Service::OnTavrinAdsRewardedVideoFailedToPlayEvent.Subscribe(
        [this](const std::string& id, const std::string& error) { OnRewardedVideoFailedToPlay(id, error); }));
    serviceSubscriptions.push_back(Service::OnTavrinAdsRewardedVideoFailedEvent.Subscribe(
        [this](const std::string& id, const std::string& error) { OnRewardedVideoFailed(id, error); }));
    serviceSubscriptions.push_back(
        Service::OnTavrinAdsRewardedVideoClickedEvent.Subscribe([this](const std::string& id) { OnRewardedVideoClicked(id); }));
}

void AdManager::Start()
{
    // No loaded event can be counted on in this mode, because OnSdkInitialized returns before
    // asking for a video.
    if (UnlockAll())
        ChangeButtonAvailability(true);
}

void AdManager::OnDisable() { serviceSubscriptions.clear(); }

void AdManager::OnDestroy()
{
    serviceSubscriptions.clear();
    ReleaseInstance(instance, *this);
}

// Only the first configured unit is used; with none configured the result is an empty string.
std::string AdManager::AdUnitId() const { return rewardedAdUnits.empty() ? std::string() : rewardedAdUnits.front(); }

void AdManager::ShowAd()
{
    if (UnlockAll()) {
        // The reward is given inside this call, so listeners must be subscribed before ShowAd is
        // called.
        OnAdSuccess.Invoke();
        return;
    }
    AdMediationService::Instance().showRewardedVideo();
}

void AdManager::RewardedAdResultCallback(RewardedAdResult result)
{
    switch (result) {
    case RewardedAdResult::Finished:
        // Listeners get the reward first, and the analytics event follows.
        OnAdSuccess.Invoke();
        SendAnalytics("rw_ad_completed");
        break;
    case RewardedAdResult::Skipped:
        OnAdFail.Invoke();
        SendAnalytics("rw_ad_skipped");
        break;
    // Any other result counts as a failure for the listeners but sends no analytics event.
    default: OnAdFail.Invoke(); break;
    }
}

void AdManager::ChangeButtonAvailability(bool isAvailable)
{
    if (isAvailable)
        OnMakeButtonAvailable.Invoke();
    else
        OnMakeButtonUnavailable.Invoke();
}

bool AdManager::isRewardedVideoAvailable() const
{
    if (UnlockAll())
        return true;
    // canLoadAd stays false until the SDK has reported ready, so the service is not asked before
    // that.
    return canLoadAd && AdMediationService::Instance().isRewardedVideoAvailable();
}

void AdManager::OnSdkInitialized(const std::string&)
{
    if (UnlockAll())
        return;
    canLoadAd = true;
    AdMediationService::Instance().LoadRewardedVideo(AdUnitId());
}

void AdManager::OnRewardedVideoLoaded(const std::string&) { ChangeButtonAvailability(true); }

void AdManager::OnRewardedVideoShown(const std::string&)
{
    // Kept in a member, so the last event sent can still be read afterwards.
    lastAttributionEvent = "rewardedVideoShown";
    AttributionService::TrackEvent(lastAttributionEvent);
    SendAnalytics("rw_ad_impression");
    OnAdShown.Invoke();
    // The loaded video is now used up; the buttons stay off until another loaded event arrives.
    ChangeButtonAvailability(false);
}

void AdManager::OnRewardedVideoFailedToPlay(const std::string& adUnitId, const std::string& error)
{
    // The buttons go off before the warning is logged, and a later loaded event turns them on
    // again.
    ChangeButtonAvailability(false);
    Log::Warning("Rewarded video failed to play: " + adUnitId + ", " + error);
}

void AdManager::OnRewardedVideoFailed(const std::string& adUnitId, const std::string& error)
{
    ChangeButtonAvailability(false);
    Log::Warning("Rewarded video failed: " + adUnitId + ", " + error);
}

void AdManager::OnRewardedVideoClicked(const std::string&) { SendAnalytics("rw_ad_tapped"); }
