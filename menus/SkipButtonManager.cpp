/*
 * Slides the skip button in when every condition for offering it holds, and out again on request.
 * Both ways in, the direct call and the event that a video is ready, go through PushFront, so the
 * same checks apply. The onScreen flag makes repeated calls harmless.
 */
#include "menus/SkipButtonManager.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "services/AdManager.h"
#include "services/AdMediationService.h"
#include "services/RemoteConfig.h"

void SkipButtonManager::OnEnable()
{
    videoReady = AdManager::OnMakeButtonAvailable.Subscribe([this] { PushFront(); });
}

void SkipButtonManager::OnDisable() { videoReady.Reset(); }

void SkipButtonManager::OnDestroy() { videoReady.Reset(); }

void SkipButtonManager::PushFront()
{
    // A video that becomes ready during an endless run or a challenge brings no skip.
    bool inPlay = BoardController::instance && BoardController::instance->state().gameInProgress && GameController::instance &&
                  GameController::instance->gameMode == GameMode::regular;
    if (!RemoteConfig::GetInstance().GetBool("skip_level", false) || onScreen || !inPlay ||
        !AdMediationService::Instance().isRewardedVideoAvailable())
        return;
    Tweens* tweens = gameObject().engine().GetSystem<Tweens>();
    if (!skipButton || !tweens)
        return;
    // A slide out may still be running; it is dropped so that two moves never pull at the same x.
    tweens->CancelAll(skipButton.get());
    skipButton->SetActive(true);
    tweens->MoveX(skipButton.get(), onScreenPosition, pushSeconds, EaseType::OutBack);
    onScreen = true;
}

void SkipButtonManager::PullBack()
{
    if (!onScreen)
        return;
    // Cleared before the slide rather than after it, so PushFront can bring the button back
    // midway.
    onScreen = false;
    Tweens* tweens = gameObject().engine().GetSystem<Tweens>();
    if (!skipButton || !tweens)
        return;
    tweens->CancelAll(skipButton.get());
    // Off the screen it takes no taps and is not listed among the buttons.
    tweens->MoveX(skipButton.get(), outOfScreenPosition, pullSeconds, EaseType::Linear, [button = skipButton] {
        // The button may be destroyed before the slide ends.
        if (button)
            button->SetActive(false);
    });
}
