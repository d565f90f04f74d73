#pragma once

// What the board asks of the screens above it when a level starts, runs and
// ends. The board never includes a menu header: the menus implement this and
// register as `instance` while they live (MenuController from Awake to
// OnDestroy); with none registered the board plays on and hands over nothing.
class BoardHandOff {
public:
    static inline BoardHandOff* instance = nullptr;

    // The ends of a level, one call each; the menus open what follows.
    // Won: the success popup 0.1 s later, as a button tap opens it.
    virtual void LevelWon() = 0;
    // Won, and a daily mission was completed on the way: the mission popup at once.
    virtual void LevelWonWithMission() = 0;
    // The last ball lost with something to save, or a shootout out of balls:
    // the save-me popup 0.1 s later.
    virtual void LevelLost() = 0;
    // A regular level lost with no basket: a fresh try at once.
    virtual void LevelLostUnscored() = 0;
    // The clock of a challenge or a boss level ran out: its fail popup 0.1 s later.
    virtual void LevelTimedOut() = 0;
    // A diamond level ended (its clock, its last diamond or a declined
    // revive): its popup at once.
    virtual void DiamondLevelEnded() = 0;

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
