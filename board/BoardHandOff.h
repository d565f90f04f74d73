#pragma once

#include <string_view>

// What the board asks of the screens above it when a level starts, runs and
// ends. The board never includes a menu header: the menus implement this and
// register as `instance` while they live (MenuController from Awake to
// OnDestroy); with none registered the board plays on and hands over nothing.
class BoardHandOff {
public:
    static inline BoardHandOff* instance = nullptr;

    // Runs the named menu operation 0.1 s later, as a button tap does.
    virtual void CallMenu(std::string_view operation) = 0;
    // A regular level lost with no basket: a fresh try at once.
    virtual void RestartGame() = 0;
    virtual void OpenMissionCompletedPopup() = 0;
    virtual void OpenDiamondLevelPopup() = 0;
    // The first touch started the level.
    virtual void DisableSettingsButton() = 0;
    // The first touch started a regular level under the home screen.
    virtual void HideHomeButtons() = 0;
    // The banner that shows a challenge's or boss level's task.
    virtual void PlayTaskPopup() = 0;
    // The skip-level button: offered as a regular level starts (it comes
    // only when its own conditions hold), taken away once the level is won,
    // lost or revived.
    virtual void PushSkipButton() = 0;
    virtual void PullSkipButton() = 0;
    // How the challenge just played ended, for its end popup: lost, or won
    // for the first time (its reward already added to the gems).
    virtual void MarkChallengeFailed() = 0;
    virtual void MarkChallengeFirstSuccess() = 0;

protected:
    ~BoardHandOff() = default;
};
