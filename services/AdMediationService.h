#pragma once

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class TextField;

// The ad mediation client with its ad network, simulated inside the game: it
// initialises after a short delay, loads a rewarded video a moment after it is
// asked to, and shows the video as a full-screen layer over the game with a
// countdown and a close button. Watching to the end reports Finished, closing
// early Skipped; a video that cannot play reports Failed. Every
// showRewardedVideo call gets exactly one result. After each video it loads
// the next one by itself. How the network answers (Fill) is set by the
// application before the first use.
//
// A component on its own lasting object, made by the first Instance() call in
// the current engine and kept across scene loads. Events and the result come
// on the main thread, from the engine's frame.
class AdMediationService : public Component {
public:
    enum class Fill {
        ready,    // every load request is answered with a video
        none,     // load requests are never answered
        failLoad, // load requests fail
        failPlay, // videos load but fail when shown
    };

    static void Configure(Fill newFill, float newVideoSeconds);
    // "ready", "none", "fail-load" or "fail-play"; false for anything else.
    static bool ParseFill(std::string_view text, Fill& parsed);
    static AdMediationService& Instance();
    // Whether a video covers the game now, for input that must not reach the
    // game under it. Makes no service.
    static bool IsVideoOnScreen();

    // Takes the rewarded-video ad unit list; every call uses its first id.
    void init(const std::vector<std::string>& rewardedAdUnitIds);
    // Called once with the result of each video that showRewardedVideo was asked for.
    std::function<void(RewardedAdResult)> rewardedAdResultCallback;
    bool isRewardedVideoAvailable() const;
    // Returns at once; the result comes later through the callback.
    void showRewardedVideo();
    // The ad network's request for a rewarded video of the ad unit. Does
    // nothing while a video is loaded or on its way.
    void LoadRewardedVideo(const std::string& requestedAdUnitId);

    static inline Signal<std::string> OnTavrinAdsSdkInitializedEvent;
    static inline Signal<std::string> OnTavrinAdsRewardedVideoLoadedEvent;
    static inline Signal<std::string> OnTavrinAdsRewardedVideoShownEvent;
    // Ad unit id and error text.
    static inline Signal<std::string, std::string> OnTavrinAdsRewardedVideoFailedToPlayEvent;
    static inline Signal<std::string, std::string> OnTavrinAdsRewardedVideoFailedEvent;
    static inline Signal<std::string> OnTavrinAdsRewardedVideoClickedEvent;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OpenVideoScreen();
    void EndVideo(RewardedAdResult result);
    void DeliverResult(RewardedAdResult result);
    bool CloseButtonHit() const;

    static inline AdMediationService* instance = nullptr;
    static inline Fill fill = Fill::ready;
    static inline float videoSeconds = 5;

    std::string adUnitId;
    bool initialised = false;
    bool videoLoaded = false;
    bool loading = false;
    std::int64_t openedMicros = 0;
    std::int64_t openedFrame = 0;
    Ref<GameObject> videoScreen;
    Ref<TextField> countdownText;
    Ref<GameObject> closeButton;
};
