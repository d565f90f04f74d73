/*
 * Carries a rewarded video from request to result. init stores the ad unit and announces it after
 * a delay, LoadRewardedVideo answers a request by setting a flag, showRewardedVideo uses up that
 * flag and opens the layer, and Update runs the layer until EndVideo closes it. Results leave
 * through DeliverResult, whether the video was watched, skipped or failed. The flags videoLoaded
 * and loading keep at most one video in stock or on its way, and loads are refused until init has
 * run.
 */
#include "services/AdMediationService.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderable.h"
#include "engine/Time.h"

#include <cmath>

// The simulated network's answer times, in seconds of game time.
static constexpr float initialisationDelay = 0.5f;
static constexpr float loadDelay = 1.0f;

// The video layer covers everything the game draws.
static constexpr int videoSortingOrder = 30000;
// In world units. The drawn button and the hit test in CloseButtonHit share this size, so a change
// here keeps them in step.
static constexpr Vec2 closeButtonSize{1.2f, 0.8f};

void AdMediationService::Configure(Fill newFill, float newVideoSeconds)
{
    fill = newFill;
    // Zero, a negative number and NaN all become 0; such a video ends at the first Update after
    // its opening frame.
    videoSeconds = newVideoSeconds > 0 ? newVideoSeconds : 0;
}

// The match is exact and case-sensitive, and `parsed` keeps its old value when the result is
// false.
bool AdMediationService::ParseFill(std::string_view text, Fill& parsed)
{
    if (text == "ready")
        parsed = Fill::ready;
    else if (text == "none")
        parsed = Fill::none;
    else if (text == "fail-load")
        parsed = Fill::failLoad;
    else if (text == "fail-play")
        parsed = Fill::failPlay;
    else
        return false;
    return true;
}

AdMediationService& AdMediationService::Instance()
{
    if (!instance) {
        GameObject* object = Engine::Current().CreateObject("AdMediationService");
        object->DontDestroyOnLoad();
        // Awake claims `instance`, so the return below depends on it having run by the time
        // AddComponent comes back.
        object->AddComponent<AdMediationService>();
    }
    return *instance;
}

bool AdMediationService::IsVideoOnScreen() { return instance && instance->videoScreen; }

void AdMediationService::Awake()
{
    if (!ClaimInstance(instance, *this))
        return;
}

void AdMediationService::OnDestroy() { ReleaseInstance(instance, *this); }

void AdMediationService::init(const std::vector<std::string>& rewardedAdUnitIds)
{
    if (initialised) {
        Log::Warning("ad mediation: init called again; ignored");
        return;
    }
    initialised = true;
    // With an empty list adUnitId stays empty and LoadRewardedVideo refuses every request, though
    // the initialised event still goes out.
    if (rewardedAdUnitIds.empty())
        Log::Error("ad mediation: no rewarded ad unit; no video will load");
    else
        adUnitId = rewardedAdUnitIds.front();
    Invoke([this] { OnTavrinAdsSdkInitializedEvent.Invoke(adUnitId); }, initialisationDelay);
}

bool AdMediationService::isRewardedVideoAvailable() const { return videoLoaded; }

void AdMediationService::LoadRewardedVideo(const std::string& requestedAdUnitId)
{
    if (!initialised || requestedAdUnitId.empty() || requestedAdUnitId != adUnitId) {
        Log::Warning("ad mediation: load refused for the ad unit \"" + requestedAdUnitId + "\"");
        return;
    }
    // A second request would otherwise start a second timer and announce the same video twice.
    if (videoLoaded || loading)
        return;
    loading = true;
    // With no fill the request is never answered and stays open.
    if (fill == Fill::none)
        return;
    Invoke(
        [this] {
            // Cleared before the events, so that a handler told of a failed load can ask again at
            // once instead of being turned away as a duplicate.
            loading = false;
            if (fill == Fill::failLoad) {
                OnTavrinAdsRewardedVideoFailedEvent.Invoke(adUnitId, "no fill");
                return;
            }
            videoLoaded = true;
            OnTavrinAdsRewardedVideoLoadedEvent.Invoke(adUnitId);
        },
        loadDelay);
}

void AdMediationService::showRewardedVideo()
{
    if (!videoLoaded) {
        Log::Warning("ad mediation: showRewardedVideo with no video ready");
        // Even with a delay of 0 the result goes through Invoke, so the caller gets control back
        // before its callback runs.
        Invoke([this] { DeliverResult(RewardedAdResult::Failed); }, 0);
        return;
    }
    // The video is used up before it plays or fails. If the flag stayed set, the load that follows
    // would return early and the same video could be shown again.
    videoLoaded = false;
    if (fill == Fill::failPlay) {
        Invoke(
            [this] {
                OnTavrinAdsRewardedVideoFailedToPlayEvent.Invoke(adUnitId, "the video could not be played");
                DeliverResult(RewardedAdResult::Failed);
                LoadRewardedVideo(adUnitId);
            },
            0);
        return;
    }
    OpenVideoScreen();
    // Sent once the layer exists, so a handler that asks IsVideoOnScreen gets true.
    OnTavrinAdsRewardedVideoShownEvent.Invoke(adUnitId);
}

void AdMediationService::OpenVideoScreen()
{
    Camera* camera = Camera::Main();
    float height = camera ? camera->visibleHeight() : 10.0f;
    // The visible width follows from the screen's shape: a height of 10 on a 1080 by 1920 screen
    // gives 10 * 1080 / 1920 = 5.625.
    float width = height * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());

    GameObject* screen = gameObject().engine().CreateObject("RewardedVideo", &gameObject());
    auto* backdrop = screen->AddComponent<SpriteRenderer>();
    // A margin so that a camera shake shows no edge.
    backdrop->size = {width * 1.1f, height * 1.1f};
    backdrop->color = {0.02f, 0.02f, 0.03f, 0.97f};
    backdrop->sortingOrder = videoSortingOrder;

    GameObject* title = gameObject().engine().CreateObject("Title", screen);
    title->localPosition = {0, 0.6f, 0};
    auto* titleText = title->AddComponent<TextField>();
    titleText->text = "Rewarded video";
    titleText->height = 0.6f;
    titleText->sortingOrder = videoSortingOrder + 1;

    GameObject* countdown = gameObject().engine().CreateObject("Countdown", screen);
    countdown->localPosition = {0, -0.4f, 0};
    auto* countdownField = countdown->AddComponent<TextField>();
    countdownField->height = 0.45f;
    countdownField->color = {0.8f, 0.8f, 0.85f, 1};
    countdownField->sortingOrder = videoSortingOrder + 1;

    GameObject* close = gameObject().engine().CreateObject("RewardedVideoClose", screen);
    // The offsets leave a gap of 0.3 to the corner's edges. At a width of 5.625 the centre is at
    // 1.9125, and half the button's 1.2 brings its right side to 2.5125, with the screen edge at
    // 2.8125.
    close->localPosition = {width / 2 - 0.9f, height / 2 - 0.7f, 0};
    auto* closeBackdrop = close->AddComponent<SpriteRenderer>();
    closeBackdrop->size = closeButtonSize;
    closeBackdrop->color = {0.25f, 0.25f, 0.28f, 1};
    closeBackdrop->sortingOrder = videoSortingOrder + 1;
    auto* closeText = close->AddComponent<TextField>();
    closeText->text = "Close";
    closeText->height = 0.35f;
    closeText->sortingOrder = videoSortingOrder + 2;

    if (camera)
        screen->SetPosition({camera->gameObject().position().x, camera->gameObject().position().y, 0});
    videoScreen = screen;
    countdownText = countdownField;
    closeButton = close;
    openedMicros = Time::nowMicroseconds();
    openedFrame = Time::frameCount();
    countdownField->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(videoSeconds)));
}

void AdMediationService::Update()
{
    // The press that asked for the video is not a tap on it.
    if (!videoScreen || Time::frameCount() == openedFrame)
        return;
    // The layer follows the camera before the press is tested, because CloseButtonHit compares
    // world positions.
    if (Camera* camera = Camera::Main())
        videoScreen->SetPosition({camera->gameObject().position().x, camera->gameObject().position().y, 0});
    if (Input::PointerWentDown()) {
        // Closing is tested before the watched time, so a press on the button in the very frame
        // the video would finish still counts as Skipped. A press elsewhere is reported as a click
        // and the video runs on.
        if (CloseButtonHit()) {
            EndVideo(RewardedAdResult::Skipped);
            return;
        }
        OnTavrinAdsRewardedVideoClickedEvent.Invoke(adUnitId);
    }
    // Whole microseconds of game time, so a video ends on the same frame every run.
    double watchedSeconds = static_cast<double>(Time::nowMicroseconds() - openedMicros) * 1e-6;
    if (watchedSeconds >= videoSeconds) {
        EndVideo(RewardedAdResult::Finished);
        return;
    }
    // Rounded up, so with 5 seconds the text reads 5 after 0.3 s and 1 after 4.2 s. It does not
    // reach 0, since the end was handled above.
    countdownText->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(videoSeconds - watchedSeconds)));
}

bool AdMediationService::CloseButtonHit() const
{
    Camera* camera = Camera::Main();
    if (!camera || !closeButton)
        return false;
    Vec2 pointer = camera->ScreenToWorld(Input::PointerPosition());
    Vec2 center = closeButton->position().xy();
    return std::abs(pointer.x - center.x) <= closeButtonSize.x / 2 &&
           std::abs(pointer.y - center.y) <= closeButtonSize.y / 2;
}

void AdMediationService::EndVideo(RewardedAdResult result)
{
    videoScreen->Destroy();
    // Cleared before the result goes out, so the callback already sees the game as uncovered and
    // Update leaves the ended video alone.
    videoScreen = nullptr;
    DeliverResult(result);
    LoadRewardedVideo(adUnitId);
}

void AdMediationService::DeliverResult(RewardedAdResult result)
{
    if (rewardedAdResultCallback)
        rewardedAdResultCallback(result);
    else
        Log::Warning("ad mediation: a video ended with no result callback set");
}
