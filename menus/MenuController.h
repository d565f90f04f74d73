#pragma once

#include "board/BoardHandOff.h"
#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "menus/MenuOperation.h"
#include "menus/MenuSettings.h"
#include "menus/RewardedVideos.h"
#include "menus/UnlockItemOffer.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The one controller of the menus, the popups and the passage from one level
// to the next. Every change of level or mode sets a few GameController fields
// and loads "MainScene" afresh; the new board and the new controller read
// them. The board ends a level through its hand-off (BoardHandOff), a
// popup's button runs the next command, and rewarded videos come back
// through the signals RewardedVideos listens to.
//
// A button's or the board's call is a MenuOperation, a pointer to one of the
// operations here; the scene's buttons name theirs by text, and the name is
// resolved when the button is built (MenuOperationNamed). Each group of
// screens keeps its operations in a file of its own:
//   MenuController.cpp   life cycle, the delayed call, the settings button,
//                        the gem counter and the end popups' buttons
//   GameFlow.cpp         the commands that pass from one level to the next
//   EndOfLevelPopups.cpp the chain of popups from a level's end to a command
//   SmallPopups.cpp      the error and rate popups, over any screen
//   HomeAndSettings.cpp  the home buttons, the settings and the rating
//   RewardedVideos.*     the video requests and what a video's result grants
//   Stores.cpp           the store screens' opening, closing, tabs and gem purchases
//   ProgressionScreens.cpp the challenges and daily missions screens from home
// The screen lookups they share are in MenuScene.h; the screens by their
// stable names, for --open and the report, in Screens.*.
//
// A component on the scene's "MenuController" object (AddMenuScreens), made
// anew by every load: the first to wake becomes `instance`, a duplicate
// destroys itself at once. The instance is also the board's hand-off.
// Nothing is pending or offered when the scene starts.
class MenuController : public Component, public BoardHandOff {
public:
    static inline MenuController* instance = nullptr;

    // Set by the scene builder before Awake (its object is inactive until
    // the menus are built), and by a screen's builder when it first opens.
    MenuSettings settings;

    // Parts of the controller with running state of their own: the
    // rewarded videos asked for in this scene, and the unlock item popup's
    // offer (whose pictures the popup's builder hands it).
    RewardedVideos videos{*this};
    UnlockItemOffer unlockItemOffer;

    // Every screen not built yet, for a look at all their pieces (the asset check).
    void BuildEveryScreen();

    // The number the total gem counter shows now; a gem flight runs it
    // behind the stored balance until its gems have landed.
    int gemCounterShown() const { return shownGems; }
    // The success popup is hidden under a store or the settings and comes
    // back when they close.
    bool SuccessPopupSetAside() const { return setSuccessPopupActive; }
    // Runs the operation 0.1 s later, unless the scene is loaded afresh first.
    void CallMethod(MenuOperation operation);
    // The board's ends of a level (BoardHandOff).
    void LevelWon() override;
    void LevelWonWithMission() override;
    void LevelLost() override;
    void LevelLostUnscored() override;
    void LevelTimedOut() override;
    void DiamondLevelEnded() override;
    void PlayTaskPopup() override;
    void PushSkipButton() override;
    void PullSkipButton() override;
    void MarkChallengeFailed() override;
    void MarkChallengeFirstSuccess() override;

    // Game flow commands (GameFlow.cpp).
    void LoadMainScene();
    void GoToHomeScreen();
    void Replay();
    void ContinuePlay();
    void RestartGame();
    void PlayEndlessMode();
    void PlayDiamondLevel();
    void PlayChallengeLevel();
    void ReplayChallengeLevel();
    void GiveChallengeUp();
    void Play();
    void OpenAndPlayChallenge();
    // Pays the challenge's price and plays it; too few gems open the error
    // popup and nothing is paid or opened.
    void PayAndPlayChallenge(int challengeNo);
    // A text that is not a decimal integer changes nothing.
    void ChangeLevelNo(const std::string& levelNo);

    // Shared by the screens.
    void DisableSettingsButton() override;
    void EnableSettingsButton();
    void ShowTotalGemCounter();
    void UpdateGemCountText(int gemAmount);
    // Gems in the balance that the counter leaves out until they fly in: a
    // won regular level's, until its success popup flies them.
    int GemsToFlyIn() const;
    // Shows the home buttons and runs the board again; the ball stays hidden.
    void EnableHomeButtons();
    // The board's first touch started the level.
    void HideHomeButtons() override;
    // Only while the home screen shows: it blocks touches without showing anything.
    void OpenInvisiblePopup();

    // End-of-level popups (EndOfLevelPopups.cpp).
    void OpenSaveMePopup();
    // The save-me popup's decline as much as a fail popup: in a regular level
    // it plays the same level again (or opens a boss level's time-up popup).
    void OpenFailPopup();
    // The chain of a won level: the chest room or the unlock item popup
    // first when they are due, then the mode's result popup.
    void OpenSuccessPopup();
    // The mode's result popup: a won regular level's success popup, an
    // endless run's fail popup, a challenge's end popup.
    void OpenGameOverPopup();
    void OpenMissionCompletedPopup();
    void CloseMissionCompletedPopup();
    void CloseMissionsPopup();
    void OpenUnlockItemPopup();
    void CloseUnlockItemPopup();
    // Leaves the room for the success popup.
    void CloseChestPopup();
    void OpenBossLevelFailPopup();
    void OpenChallengeLevelEndPopup();
    void OpenDiamondLevelPopup();
    void OpenChallengeUnlockedPopup();
    void CloseChallengeUnlockedPopup();

    // Small popups (SmallPopups.cpp).
    void OpenErrorPopup();
    void CloseErrorPopup();
    // 50 gems without a video.
    void GetFreeGems();
    // Over the success or fail popup, whose buttons stay dead meanwhile.
    void OpenRatePopup();
    void CloseRatePopup();
    // Stores "rated" (the prompt never returns) and closes the rate popup.
    void RateGame();
    // Over the home screen or an end popup, which it hides and brings back.
    void OpenSettingsPopup();
    void CloseSettingsPopup();
    // The settings popup's switches.
    void ToggleSoundEffects();
    void ToggleHapticFeedBack();

    // The challenges and daily missions screens (ProgressionScreens.cpp).
    void OpenMissionsPopup();
    void OpenChallengesPopup();
    void CloseChallengesPopup();

    // Rewarded videos (RewardedVideos.cpp).
    void WatchAdToRevive();
    void WatchAdToSkipLevel();
    void WatchAdToPlayDiamondLevel();
    void WatchAdToUnlockItem();
    void WatchAdToGetGems();
    void WatchAdToDoubleGems();
    void WatchAdToGetKeys();
    void SkipBossLevel();
    // Plays currentChallengeNumber again once the video is watched.
    void WatchAdToReplayChallenge();
    void ReceiveReward();
    void ResetRewardVariables();
    void SendEvent();
    // A random locked item of the store page shown, for a video.
    void WatchAdToUnlockRandomBallItem();
    void WatchAdToUnlockRandomFlipperItem();
    void WatchAdToUnlockRandomBackgroundItem();

    // Stores (Stores.cpp). Each opens over the home screen or an end popup
    // and goes back there when it closes; with the price of a gem item in
    // hand it opens on its gem page.
    void OpenBallStore();
    void OpenFlipperStore();
    void OpenBackgroundStore();
    void CloseStore();
    // A store's tab: from the shown store to another.
    void ChangeTab(ItemType oldTab, ItemType newTab);
    // A random locked item of the gem page, for its price.
    void UnlockRandomBallItem();
    void UnlockRandomFlipperItem();
    void UnlockRandomBackgroundItem();
    // Null for a type outside the enumeration, a store the scene left out
    // or one not opened yet in this scene.
    StoreManager* StoreFor(ItemType type) const;
    // What a gem item of the store costs; 0 for a type outside the enumeration.
    int ItemPrice(ItemType type) const;
    // The store screen shown, if any.
    StoreManager* ShownStore() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int shownGems = 0;
    // The success or fail popup was hidden for a store or the settings and
    // comes back when they close.
    bool setSuccessPopupActive = false;
    bool setFailPopupActive = false;

    // The end popups' buttons, dead while the rate popup covers them.
    void DisableSuccessPopupButtons();
    void EnableSuccessPopupButtons();
    void DisableFailPopupButtons();
    void EnableFailPopupButtons();
    void HideTotalGemCounter();
    // Hides the home buttons and the board's first ball and stops the board,
    // so that no level starts behind a popup opened from the home screen.
    void DisableHomeButtons();
    // The chest room, as a won level's chain opens it.
    void OpenChestPopup();

    static void BuildOnce(MenuSettings::ScreenBuilder& builder);
    // The store, built first if it has not been yet.
    StoreManager* BuiltStore(ItemType type);
    void OpenStore(ItemType type);
    void UnlockRandomItem(ItemType type);
    void WatchAdToUnlockRandomItem(ItemType type);

    void PlayPopupState(std::string_view state);
    void PlaceSettingsButtonContent(DeviceClass deviceClass, float side);
    // Opening a screen over an end popup sets the popup aside until the
    // screen closes; over the home screen it makes the home buttons dead,
    // at once or after the delay.
    void SetAsideWhatIsUnder(float homeButtonsDelay);
    // Closing a screen opened from the home screen loads the scene afresh
    // (false); over an end popup it brings the popup back (true).
    bool BackToWhatWasUnder();
    // After a level the screen says a mission is complete and goes on;
    // from the home screen it shows the day's missions and goes back.
    void ShowMissionsScreen(bool afterALevel);
};
