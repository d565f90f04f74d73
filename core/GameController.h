#pragma once

#include "core/AccessSettings.h"
#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Engine;
class GameObject;
class SpriteRenderer;

// The player's progress and the context of the current play (level reached,
// gems, keys, best score, rating prompt, game mode, device profile), read and
// written directly by the rest of the game; the stored keys are a
// write-through copy of these fields. It also runs start-up: classifies the
// device, fits the camera, sets the frame timing, loads the player state and
// enables analytics. And it owns the dark-layer fade of screen changes, the
// rating prompt and the first-run language guess.
//
// The player state sits under the language, missions, store and screens
// that read it, so it reaches them only through its signals: the scene's
// lasting objects (AddLastingObjects) connect them.
//
// A component on the lasting "GameController" object. The first to wake
// becomes `instance` and lives to the end of the process; every later scene
// load brings a duplicate that destroys itself at once.
class GameController : public Component {
public:
    static inline GameController* instance = nullptr;

    // Raised by start-up right after the player state is loaded (and a first
    // run's language guessed): the layers above load their own stored state,
    // in the order they subscribed, before analytics is enabled.
    static inline Signal<> OnLoadGameState;
    // Raised by SetBrindleVariables once analytics may be sent, for the
    // remote settings and the opening gem transaction.
    static inline Signal<GameController&> OnAnalyticsEnabled;
    // Raised by UpdateGemCount with the new total and the amount added.
    static inline Signal<int, int> OnGemCountChanged;
    // Raised when the rating prompt decides the rate popup is due.
    static inline Signal<> OnRatePopupDue;
    // Raised when the application goes to the background or quits: progress
    // kept in memory is stored.
    static inline Signal<> OnSaveProgress;

    // The equipped item numbers as stored under "activeBallItemNo" and its
    // twins, unchecked. Loaded with the player state and held here alone: the
    // store changes them through UnlockItem and ChangeActiveItem, and pictures
    // read them through StoreItems::ActiveItemIndex.
    static inline int activeBallItemNo = 0;
    static inline int activeFlipperItemNo = 0;
    static inline int activeBackgroundItemNo = 0;

    // Visible world width and height in world units.
    Vec2 worldSize;
    // Screen height divided by width.
    double deviceAspectRatio = 0;
    std::string deviceID;
    // Reported by its text: "phone", "tablet" or "iPhone X".
    DeviceClass deviceType = DeviceClass::phone;
    // The next board load starts play at once instead of waiting under the home screen.
    bool startGame = false;
    bool useHaptics = true;
    // Game speed, assists, calmer motion and the rest, loaded at start-up.
    AccessSettings access;
    bool rated = false;
    bool ratePopupShown = false;
    // Counted results since the rate popup was last shown.
    int gamesPlayed = 0;
    int showRatePopupAfter = 4;
    // The full-screen black layer faded out on screen changes.
    Ref<SpriteRenderer> darkLayer_Sprite;
    GameMode gameMode = GameMode::regular;
    // The regular level to play next, 1-based.
    int currentLevel = 1;
    // 0-based index of the challenge being played.
    int currentChallengeNumber = 0;
    int bestScore = 0;
    int totalGemCount = 0;
    int noOfKeysCollected = 0;
    // A key was picked up in the regular level now being played.
    bool keyCollected = false;
    // The current endless run has used its one revive.
    bool isSaved = false;
    bool firstGame = true;
    // Analytics may be sent; set by start-up and true from then on.
    bool readyToSendBrindleEvents = false;
    bool alternateFirstTenLevels = false;
    // Developer switch; start-up clears it for good.
    bool unlockAll = false;
    std::vector<Ref<GameObject>> developerTools;
    // Font keys of the localized text fields, indexed by Fonts.
    std::array<std::string, 10> fonts{"lt", "lt_ext", "ar", "fa", "hi", "ja", "ko", "ru", "th", "zh"};

    // Loads the stored player state, writing the default of each absent key.
    void CheckPlayerData();
    // Adds (or with a negative amount spends) gems and stores the total at
    // once. Callers check the funds before spending.
    void UpdateGemCount(int gemAmount);
    // Resets nothing: stores the total as it stands and saves the store.
    void ResetGemCount();
    // The regular level was won or skipped: the next one is played.
    void AdvanceLevel();
    // Stores the level after this one as reached. The stored level is the
    // player's furthest and never goes back: a level picked for one run
    // (`--level`) may lie behind it.
    void StoreNextLevel();
    // The next save of the store makes this durable.
    void ResetFirstGameFlag();
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override;

    static double DeviceAspectRatio();
    // Half the visible height for a device class; the board repeats this rule.
    static float CameraSize(DeviceClass deviceClass);
    Vec2 GetWorldSize() const;
    void DetectSystemLanguage();
    void SetBrindleVariables();
    void DisableDeveloperTools();
    static bool InternetIsReachable();
    // Every analytics call of the game asks this first.
    static bool AnalyticsReady() { return instance && instance->readyToSendBrindleEvents; }

    // Called by the result popups of a won regular level and an ended endless
    // run: counts the result, and opens the rate popup only when it is due.
    void ShowRatePopup();
    void RequestStoreReview();

    void PlayFadeOutAnimation();
    void ResetDarkLayer();
    Routine FadeOutDarkLayer();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ClassifyDevice();
    void FitScreen();
    void OpenRatePopup();

    std::uint64_t fadeRoutine = 0;
};
