#pragma once

#include "engine/Ref.h"

#include <array>
#include <functional>
#include <vector>

class Animator;
class ChallengeEndPopupManager;
class ChestManager;
class GameEndPopupManager;
class GameObject;
class GameOverDisplayManager;
class HomeButtonsManager;
class RateManager;
class SettingsMenuManager;
class SkipButtonManager;
class StoreManager;
class TextField;
class TouchArea;

// MenuController's scene values: what the scene builder hands the controller
// before it wakes, and what a seldom opened screen's builder adds when it
// first opens.
struct MenuSettings {
    using ScreenBuilder = std::function<void()>;

    // Screens and popups, any of which may be missing.
    Ref<GameObject> home;
    Ref<GameObject> successPopup;
    Ref<GameObject> failPopup;
    Ref<GameObject> challengeLevelEndPopup;
    Ref<GameObject> bossLevelFailPopup;
    Ref<GameObject> diamondLevelPopup;
    Ref<GameObject> saveMePopup;
    Ref<GameObject> unlockItemPopup;
    Ref<GameObject> chestPopup;
    Ref<GameObject> missionsPopup;
    Ref<GameObject> challengesPopup;
    Ref<GameObject> challengeUnlockedPopup;
    Ref<GameObject> ratePopup;
    Ref<GameObject> settingsMenuPopup;
    // Hidden while a level runs or a popup covers the screen.
    Ref<GameObject> settingsMenuButton;
    // Too few gems.
    Ref<GameObject> errorPopup;
    // Blocks touches without showing anything.
    Ref<GameObject> invisiblePopup;
    Ref<GameObject> missionPopupBackButton;
    Ref<GameObject> missionPopupContinueButton;
    // The missions screen's titles: the day's missions, or a mission
    // completed in the level just played.
    Ref<GameObject> missionsTitle;
    Ref<GameObject> missionCompletedTitle;
    Ref<GameObject> totalGemCounter;
    Ref<TextField> totalGemCountText;
    // Plays the popups' named states, and the board's task display
    // "ChallengePopupAppearAnimation".
    Ref<Animator> popupAnimator;
    Ref<HomeButtonsManager> homeButtonsManager;
    Ref<SettingsMenuManager> settingsMenuManager;
    Ref<RateManager> ratePopupManager;
    // The chest room's, on chestPopup.
    Ref<ChestManager> chestManager;
    // The challenge end popup's, which the board tells how the challenge ended.
    Ref<ChallengeEndPopupManager> challengeLevelEndManager;

    // The store screens, by ItemType.
    Ref<StoreManager> ballStoreManager;
    Ref<StoreManager> flipperStoreManager;
    Ref<StoreManager> backgroundStoreManager;
    // What every gem item of each store costs, by ItemType; the home
    // screen's marks read it before any store is built. 0: the scene has no
    // such store.
    std::array<int, 3> itemPrices{};

    // The heavy screens that are seldom opened are built the first time they
    // open in a scene, not at every load. Each builder runs once, before its
    // opener first shows the screen, and sets the screen's values here
    // (challengesPopup; chestPopup and chestManager; unlockItemPopup and
    // the controller's unlockItemOffer's pictures; a store manager), which are null until then.
    ScreenBuilder challengesBuilder;
    ScreenBuilder chestRoomBuilder;
    ScreenBuilder unlockItemBuilder;
    // By ItemType.
    std::array<ScreenBuilder, 3> storeBuilders;
    std::vector<Ref<GameObject>> homeButtons;
    std::vector<Ref<TouchArea>> successPopupButtons;
    std::vector<Ref<TouchArea>> failPopupButtons;
    // The end popups' own pieces: the endless run's and the cleared level's
    // gem flights, the save-me countdown and the board's skip button.
    Ref<GameEndPopupManager> failPopupManager;
    Ref<GameEndPopupManager> successPopupManager;
    Ref<GameOverDisplayManager> gameOverDisplayManager;
    Ref<SkipButtonManager> skipButtonManager;
};
