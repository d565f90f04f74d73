#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

// The button that skips a running regular level for a rewarded video. It
// slides in from the right edge when the level starts, or later when a video
// becomes ready, but only while the remote setting "skip_level" allows it
// and the level is in play; it slides back out when the level is won, lost
// or revived. Its tap asks for the video through the menus (WatchAdToSkipLevel).
//
// A component of the board's interface, made with the scene; it listens for
// videos becoming ready only while enabled.
class SkipButtonManager : public Component {
public:
    static constexpr float pushSeconds = 0.8f;
    static constexpr float pullSeconds = 0.6f;

    // Hidden while off the screen.
    Ref<GameObject> skipButton;
    // World x of the button's centre off and on the screen.
    float outOfScreenPosition = 5.9f;
    float onScreenPosition = 2.67f;
    bool onScreen = false;

    void PushFront();
    void PullBack();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Subscription videoReady;
};
