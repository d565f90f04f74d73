#pragma once

#include "menus/ButtonManager.h"

// A button of a challenge card: open the challenge with gems, play a won one
// again, or play an unwon one again after a rewarded video. It presses like
// every menu button (and the video one greys out while no video is ready),
// then runs its own action, named by `methodName`, for its card's challenge;
// a name of MenuController's operations is none of its actions.
//
// A component of the button's object on its card; the card hands it the
// challenge number when it is filled.
class ChallengeButton : public ButtonManager {
public:
    int challengeNo = 0;

    // Pays the price and starts the challenge; too few gems open the error
    // popup and nothing is paid or opened.
    void OpenChallenge();
    void PlayChallenge();
    void WatchAdToReplayChallenge();

    bool RunsAnOperation() const override { return action != nullptr; }

protected:
    void RunOperation() override;
    bool Resolve(std::string_view name) override;

private:
    void (ChallengeButton::*action)() = nullptr;
};
