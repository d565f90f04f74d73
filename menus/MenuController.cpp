#include "menus/MenuController.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "menus/HomeButtonsManager.h"
#include "menus/MenuAnalytics.h"
#include "menus/RateManager.h"
#include "menus/Screens.h"
#include "engine/Renderable.h"
#include "engine/Report.h"
#include "engine/TouchArea.h"
#include "platform/KeyValueStore.h"
#include "progression/Challenges.h"
#include "progression/DailyMissions.h"
#include "services/AdManager.h"
#include "services/AdMediationService.h"
#include "services/AttributionService.h"
#include "services/SettingsMenuManager.h"
#include "store/StoreItems.h"

#include <charconv>

using namespace MenuAnalytics;

static constexpr float callMethodDelay = 0.1f;
static constexpr int freeGems = 50;

static GameController& Game() { return *GameController::instance; }

static bool IsShown(const Ref<GameObject>& screen) { return screen && screen->activeInHierarchy(); }

static void SetShown(const Ref<GameObject>& screen, bool shown)
{
    if (screen)
        screen->SetActive(shown);
}

static std::string LevelType()
{
    return BoardController::instance ? BoardController::instance->levelType : std::string();
}

static bool VideoReady() { return AdMediationService::Instance().isRewardedVideoAvailable(); }

static void ShowVideo()
{
    if (AdManager::instance)
        AdManager::instance->ShowAd();
    else
        Log::Warning("MenuController: no AdManager to show a video");
}

static void Fade() { Game().PlayFadeOutAnimation(); }

static const OperationTable<MenuController> operations{
    {"LoadMainScene", &MenuController::LoadMainScene},
    {"GoToHomeScreen", &MenuController::GoToHomeScreen},
    {"Replay", &MenuController::Replay},
    {"ContinuePlay", &MenuController::ContinuePlay},
    {"RestartGame", &MenuController::RestartGame},
    {"PlayEndlessMode", &MenuController::PlayEndlessMode},
    {"PlayDiamondLevel", &MenuController::PlayDiamondLevel},
    {"PlayChallengeLevel", &MenuController::PlayChallengeLevel},
    {"ReplayChallengeLevel", &MenuController::ReplayChallengeLevel},
    {"GiveChallengeUp", &MenuController::GiveChallengeUp},
    {"Play", &MenuController::Play},
    {"OpenAndPlayChallenge", &MenuController::OpenAndPlayChallenge},
    {"DisableSettingsButton", &MenuController::DisableSettingsButton},
    {"EnableSettingsButton", &MenuController::EnableSettingsButton},
    {"DisableSuccessPopupButtons", &MenuController::DisableSuccessPopupButtons},
    {"EnableSuccessPopupButtons", &MenuController::EnableSuccessPopupButtons},
    {"DisableFailPopupButtons", &MenuController::DisableFailPopupButtons},
    {"EnableFailPopupButtons", &MenuController::EnableFailPopupButtons},
    {"ShowTotalGemCounter", &MenuController::ShowTotalGemCounter},
    {"HideTotalGemCounter", &MenuController::HideTotalGemCounter},
    {"OpenSaveMePopup", &MenuController::OpenSaveMePopup},
    {"OpenFailPopup", &MenuController::OpenFailPopup},
    {"OpenSuccessPopup", &MenuController::OpenSuccessPopup},
    {"OpenGameOverPopup", &MenuController::OpenGameOverPopup},
    {"OpenMissionCompletedPopup", &MenuController::OpenMissionCompletedPopup},
    {"CloseMissionCompletedPopup", &MenuController::CloseMissionCompletedPopup},
    {"CloseMissionsPopup", &MenuController::CloseMissionsPopup},
    {"OpenUnlockItemPopup", &MenuController::OpenUnlockItemPopup},
    {"CloseUnlockItemPopup", &MenuController::CloseUnlockItemPopup},
    {"OpenBossLevelFailPopup", &MenuController::OpenBossLevelFailPopup},
    {"OpenChallengeLevelEndPopup", &MenuController::OpenChallengeLevelEndPopup},
    {"OpenDiamondLevelPopup", &MenuController::OpenDiamondLevelPopup},
    {"OpenChallengeUnlockedPopup", &MenuController::OpenChallengeUnlockedPopup},
    {"CloseChallengeUnlockedPopup", &MenuController::CloseChallengeUnlockedPopup},
    {"OpenErrorPopup", &MenuController::OpenErrorPopup},
    {"CloseErrorPopup", &MenuController::CloseErrorPopup},
    {"OpenRatePopup", &MenuController::OpenRatePopup},
    {"CloseRatePopup", &MenuController::CloseRatePopup},
    {"WatchAdToRevive", &MenuController::WatchAdToRevive},
    {"WatchAdToSkipLevel", &MenuController::WatchAdToSkipLevel},
    {"WatchAdToPlayDiamondLevel", &MenuController::WatchAdToPlayDiamondLevel},
    {"WatchAdToUnlockItem", &MenuController::WatchAdToUnlockItem},
    {"WatchAdToGetGems", &MenuController::WatchAdToGetGems},
    {"WatchAdToDoubleGems", &MenuController::WatchAdToDoubleGems},
    {"SkipBossLevel", &MenuController::SkipBossLevel},
    {"GetFreeGems", &MenuController::GetFreeGems},
    {"ReceiveReward", &MenuController::ReceiveReward},
    {"ResetRewardVariables", &MenuController::ResetRewardVariables},
    {"SendEvent", &MenuController::SendEvent},
    {"DisableHomeButtons", &MenuController::DisableHomeButtons},
    {"EnableHomeButtons", &MenuController::EnableHomeButtons},
    {"OpenInvisiblePopup", &MenuController::OpenInvisiblePopup},
    {"RateGame", &MenuController::RateGame},
    {"OpenSettingsPopup", &MenuController::OpenSettingsPopup},
    {"CloseSettingsPopup", &MenuController::CloseSettingsPopup},
    {"ToggleSoundEffects", &MenuController::ToggleSoundEffects},
    {"ToggleHapticFeedBack", &MenuController::ToggleHapticFeedBack},
};

void MenuController::Awake()
{
    // A duplicate is destroyed, so it is never enabled and never listens to the videos.
    if (!ClaimInstance(instance, *this))
        return;
    BoardHandOff::instance = this;
    // Read at exit from whichever controller the last load made.
    Report::Register("MenuController", [](nlohmann::json& fields) {
        fields["screens"] = instance ? ShownScreens(*instance) : std::vector<std::string>();
        fields["buttons"] = Engine::Exists() ? ShownButtons(Engine::Current()) : nlohmann::json::array();
    });
}

void MenuController::OnEnable()
{
    adSuccess = AdManager::OnAdSuccess.Subscribe([this] { ReceiveReward(); });
    adFail = AdManager::OnAdFail.Subscribe([this] { ResetRewardVariables(); });
    adShown = AdManager::OnAdShown.Subscribe([this] { SendEvent(); });
}

void MenuController::OnDisable() { Unsubscribe(); }

void MenuController::OnDestroy()
{
    Unsubscribe();
    if (BoardHandOff::instance == this)
        BoardHandOff::instance = nullptr;
    ReleaseInstance(instance, *this);
}

void MenuController::Unsubscribe()
{
    adSuccess.Reset();
    adFail.Reset();
    adShown.Reset();
}

void MenuController::Start()
{
    // On a tall screen the top row keeps clear of the notch.
    float y = Game().deviceType == "iPhone X" ? 5.9f : 5.15f;
    if (settingsMenuButton)
        settingsMenuButton->SetPosition({-2.65f, y, -2});
    if (totalGemCounter)
        totalGemCounter->localPosition = {2.74f, y, -5};
    UpdateGemCountText(Game().totalGemCount);
    Fade();
    if (!Game().startGame)
        SetShown(home, true);
}

void MenuController::CallMethod(const std::string& methodName) { Invoke(methodName, callMethodDelay); }

void MenuController::CallMenu(std::string_view operation) { CallMethod(std::string(operation)); }

void MenuController::PlayTaskPopup() { PlayPopupState("ChallengePopupAppearAnimation"); }

bool MenuController::CallOperation(std::string_view name) { return CallFromTable(*this, operations, name); }

void MenuController::LoadMainScene() { gameObject().engine().LoadScene("MainScene"); }

// Game flow commands.

void MenuController::GoToHomeScreen()
{
    Game().startGame = false;
    Game().gameMode = GameMode::regular;
    LoadMainScene();
}

void MenuController::Replay()
{
    if (BoardController::instance && BoardController::instance->bossLevel)
        Track("boss_level_replay_tapped", Game().currentLevel);
    Fade();
    Game().startGame = Game().gameMode != GameMode::regular;
    LoadMainScene();
}

void MenuController::ContinuePlay()
{
    Game().startGame = Game().gameMode != GameMode::regular;
    DisableSettingsButton();
    LoadMainScene();
}

void MenuController::RestartGame()
{
    Game().startGame = true;
    DisableSettingsButton();
    LoadMainScene();
}

void MenuController::PlayEndlessMode()
{
    AttributionService::TrackEvent("endlessModeTapped");
    Game().isSaved = false;
    Game().startGame = true;
    Game().gameMode = GameMode::endless;
    LoadMainScene();
}

void MenuController::PlayDiamondLevel()
{
    Track("diamond_level_tapped", Game().currentLevel);
    Game().gameMode = GameMode::diamond;
    Game().startGame = true;
    LoadMainScene();
}

void MenuController::PlayChallengeLevel()
{
    AttributionService::TrackEvent("challengeLevelTapped");
    Game().gameMode = GameMode::challenge;
    Game().startGame = true;
    LoadMainScene();
}

void MenuController::ReplayChallengeLevel()
{
    Track("playagain_challenge_tapped", Game().currentLevel, CurrentChallengeParameters());
    PlayChallengeLevel();
}

void MenuController::GiveChallengeUp()
{
    Track("giveup_challenge_tapped", Game().currentLevel, CurrentChallengeParameters());
    GoToHomeScreen();
}

void MenuController::Play()
{
    GameMode mode = Game().gameMode;
    if (mode == GameMode::challenge) {
        if (!doubleGemsTapped)
            Track("daily_challenge_claimx5_skipped", 0);
        GoToHomeScreen();
        return;
    }
    if (!doubleGemsTapped) {
        if (mode == GameMode::regular)
            Track("level_completed_claimx5_skipped", 0);
        else if (mode == GameMode::endless)
            Track("endless_claimx5_skipped", 0);
    }
    if (mode == GameMode::regular && Challenges::OpenChallengeUnlockedPopup()) {
        OpenChallengeUnlockedPopup();
        return;
    }
    Game().isSaved = false;
    Game().startGame = mode != GameMode::regular;
    DisableSettingsButton();
    LoadMainScene();
}

void MenuController::OpenAndPlayChallenge()
{
    // The popup offers the challenge that the level just reached unlocks.
    int index = Game().currentLevel / 10;
    if (index < 1 || index > Challenges::noOfChallenges) {
        Log::Warning("MenuController: no challenge unlocks at level " + std::to_string(Game().currentLevel));
        return;
    }
    int challengeNo = index - 1;
    Game().currentChallengeNumber = challengeNo;
    int price = Challenges::challengeList[challengeNo].challengePrice;
    // Exactly the price is enough, as on the challenges screen.
    if (Game().totalGemCount < price) {
        OpenErrorPopup();
        return;
    }
    Game().UpdateGemCount(-price);
    Challenges::UpdateChallengeOpenState(challengeNo);
    Track("challenge_unlocked", Game().currentLevel, ChallengeParameters(challengeNo));
    TrackGems(Game().currentLevel, -price, "challenge_unlocked");
    PlayChallengeLevel();
}

void MenuController::ChangeLevelNo(const std::string& levelNo)
{
    int level = 0;
    const char* end = levelNo.data() + levelNo.size();
    auto [stop, error] = std::from_chars(levelNo.data(), end, level);
    // Levels count from 1; the board indexes its tables with the number.
    if (error != std::errc() || stop != end || level < 1) {
        Log::Warning("MenuController: \"" + levelNo + "\" is no level number");
        return;
    }
    Game().currentLevel = level;
    LoadMainScene();
}

// Shared popup operations.

void MenuController::DisableSettingsButton() { SetShown(settingsMenuButton, false); }

void MenuController::EnableSettingsButton() { SetShown(settingsMenuButton, true); }

static void EnableButtons(const std::vector<Ref<TouchArea>>& buttons, bool enabled)
{
    for (const Ref<TouchArea>& button : buttons)
        if (button)
            button->SetEnabled(enabled);
}

void MenuController::DisableSuccessPopupButtons() { EnableButtons(successPopupButtons, false); }

void MenuController::EnableSuccessPopupButtons() { EnableButtons(successPopupButtons, true); }

void MenuController::DisableFailPopupButtons() { EnableButtons(failPopupButtons, false); }

void MenuController::EnableFailPopupButtons() { EnableButtons(failPopupButtons, true); }

void MenuController::ShowTotalGemCounter() { SetShown(totalGemCounter, true); }

void MenuController::HideTotalGemCounter() { SetShown(totalGemCounter, false); }

void MenuController::UpdateGemCountText(int gemAmount)
{
    if (totalGemCountText)
        totalGemCountText->text = std::to_string(gemAmount);
}

void MenuController::PlayPopupState(std::string_view state)
{
    if (popupAnimator)
        popupAnimator->Play(state);
}

// End-of-level popups.

void MenuController::OpenSaveMePopup()
{
    if (Game().gameMode == GameMode::endless && Game().isSaved) {
        if (DailyMissions::CheckCompletedMissions())
            OpenMissionCompletedPopup();
        else
            OpenGameOverPopup();
        return;
    }
    KeyValueStore::Shared().SetInt("bestScore", Game().bestScore);
    KeyValueStore::Shared().Save();
    SetShown(saveMePopup, true);
    PlayPopupState("SaveMePopupAnimation");
}

void MenuController::OpenFailPopup()
{
    BoardController* board = BoardController::instance;
    Params levelType = Params::New().Set("level_type", LevelType());
    switch (Game().gameMode) {
    case GameMode::regular:
        // A boss level whose clock ran out; a lost ball comes through the save-me popup.
        if (board && board->bossLevel && !IsShown(saveMePopup)) {
            OpenBossLevelFailPopup();
            return;
        }
        Track("second_chance_tryagain_tapped", Game().currentLevel, levelType);
        ContinuePlay();
        return;
    case GameMode::endless:
        SetShown(saveMePopup, false);
        Track("second_chance_tryagain_tapped", 0, levelType);
        if (DailyMissions::CheckCompletedMissions())
            OpenMissionCompletedPopup();
        else if (StoreItems::ShowUnlockItemPopup())
            OpenUnlockItemPopup();
        else
            OpenGameOverPopup();
        return;
    case GameMode::challenge:
        if (IsShown(saveMePopup)) {
            bool shootout = board && board->shootout;
            Track(shootout ? "shootout_plus5balls_skipped" : "second_chance_tryagain_tapped", 0, levelType);
            SetShown(saveMePopup, false);
        }
        Track("challenge_level_failed", Game().currentLevel, CurrentChallengeParameters());
        OpenChallengeLevelEndPopup();
        return;
    case GameMode::diamond:
        if (IsShown(saveMePopup)) {
            Track("second_chance_tryagain_tapped", Game().currentLevel, levelType);
            SetShown(saveMePopup, false);
        }
        if (board)
            board->EndDiamondLevel();
        return;
    }
}

void MenuController::OpenSuccessPopup()
{
    GameMode mode = Game().gameMode;
    if (mode != GameMode::challenge && mode != GameMode::diamond && StoreItems::ShowUnlockItemPopup()) {
        OpenUnlockItemPopup();
        return;
    }
    OpenGameOverPopup();
}

void MenuController::OpenGameOverPopup()
{
    if (Game().firstGame)
        Game().ResetFirstGameFlag();
    if (BoardController::instance)
        BoardController::instance->CalculateGemCount();
    std::string_view state;
    switch (Game().gameMode) {
    case GameMode::challenge:
        OpenChallengeLevelEndPopup();
        return;
    case GameMode::endless:
        Game().isSaved = false;
        SetShown(failPopup, true);
        state = "FailPopupAnimation";
        break;
    case GameMode::regular:
        // The level counts as passed from here on, whatever the player taps next.
        Game().currentLevel += 1;
        KeyValueStore::Shared().SetInt("currentLevel", Game().currentLevel);
        KeyValueStore::Shared().Save();
        SetShown(successPopup, true);
        state = "SuccessPopupOpenAnimation";
        break;
    case GameMode::diamond:
        return;
    }
    Game().ShowRatePopup();
    PlayPopupState(state);
}

void MenuController::OpenMissionCompletedPopup()
{
    Fade();
    DisableSettingsButton();
    SetShown(missionPopupBackButton, false);
    SetShown(missionPopupContinueButton, true);
    SetShown(missionsPopup, true);
}

void MenuController::CloseMissionCompletedPopup()
{
    Fade();
    SetShown(missionsPopup, false);
    if (Game().gameMode == GameMode::endless)
        OpenGameOverPopup();
    else
        OpenSuccessPopup();
}

void MenuController::CloseMissionsPopup() { LoadMainScene(); }

void MenuController::OpenUnlockItemPopup()
{
    DisableSettingsButton();
    // With nothing to offer the chain goes on as if the popup had been closed.
    if (!unlockItemOffer.DetermineUnlockItem()) {
        OpenGameOverPopup();
        return;
    }
    Fade();
    SetShown(unlockItemPopup, true);
}

void MenuController::CloseUnlockItemPopup()
{
    // A pending unlock means the video was watched: that sends "get_it_tapped" instead.
    if (!pendingReward || pendingReward->reward != Reward::unlockItem) {
        ItemType type = unlockItemOffer.itemToUnlock;
        Track("lose_it_tapped", Game().currentLevel, ItemName(type, unlockItemOffer.ItemToUnlockNo(type)));
    }
    SetShown(unlockItemPopup, false);
    Fade();
    OpenGameOverPopup();
}

void MenuController::OpenBossLevelFailPopup()
{
    Fade();
    SetShown(bossLevelFailPopup, true);
    PlayPopupState("BossLevelFailPopupAnimation");
}

void MenuController::OpenChallengeLevelEndPopup()
{
    Fade();
    SetShown(challengeLevelEndPopup, true);
    PlayPopupState("ChallengeLevelEndPopupAnimation");
}

void MenuController::OpenDiamondLevelPopup()
{
    Track("diamond_level_completed", Game().currentLevel);
    Fade();
    SetShown(diamondLevelPopup, true);
    PlayPopupState("DiamondLevelPopupAnimation");
}

void MenuController::OpenChallengeUnlockedPopup()
{
    int index = Game().currentLevel / 10;
    Track("challenge_reached", Game().currentLevel, ChallengeParameters(index - 1));
    Fade();
    PlayPopupState("ChallengeUnlockedPopupAnimation");
    SetShown(successPopup, false);
    DisableSettingsButton();
    SetShown(challengeUnlockedPopup, true);
}

void MenuController::CloseChallengeUnlockedPopup()
{
    Track("challenge_rejected", Game().currentLevel, ChallengeParameters(Game().currentLevel / 10 - 1));
    ContinuePlay();
}

void MenuController::OpenErrorPopup()
{
    Fade();
    SetShown(errorPopup, true);
}

void MenuController::CloseErrorPopup()
{
    Fade();
    SetShown(errorPopup, false);
}

void MenuController::OpenRatePopup()
{
    // The end popup under it stays dead until the rate popup closes.
    if (IsShown(successPopup))
        DisableSuccessPopupButtons();
    else if (IsShown(failPopup))
        DisableFailPopupButtons();
    SetShown(ratePopup, true);
}

void MenuController::CloseRatePopup()
{
    if (IsShown(successPopup))
        EnableSuccessPopupButtons();
    else if (IsShown(failPopup))
        EnableFailPopupButtons();
    SetShown(ratePopup, false);
}

// Rewarded videos.

void MenuController::WatchAdToRevive()
{
    // No availability check: with no video the service answers with a
    // failure, and the failure clears the flag.
    bool shootout = BoardController::instance && BoardController::instance->shootout;
    switch (Game().gameMode) {
    case GameMode::regular: pendingReward = PendingReward{Reward::reviveRegularMode}; break;
    case GameMode::endless: pendingReward = PendingReward{Reward::reviveEndlessMode}; break;
    case GameMode::challenge: pendingReward = PendingReward{shootout ? Reward::reviveShootout : Reward::reviveChallengeMode}; break;
    case GameMode::diamond: pendingReward = PendingReward{Reward::reviveDiamondMode}; break;
    }
    ShowVideo();
}

void MenuController::WatchAdToSkipLevel() { ShowVideoFor({Reward::skipLevel}); }

void MenuController::WatchAdToPlayDiamondLevel() { ShowVideoFor({Reward::playDiamondLevel}); }

void MenuController::WatchAdToUnlockItem()
{ {
    ItemType type = unlockItemOffer.itemToUnlock;
    ShowVideoFor({Reward::unlockItem, type, unlockItemOffer.ItemToUnlockNo(type)});
} }

void MenuController::WatchAdToGetGems() { ShowVideoFor({Reward::getFreeGems}); }

void MenuController::WatchAdToDoubleGems()
{
    if (VideoReady())
        doubleGemsTapped = true;
    ShowVideoFor({Reward::doubleGems});
}

void MenuController::SkipBossLevel() { ShowVideoFor({Reward::skipBossLevel}); }

// Every reward but the revive waits for a video that is ready; the reward then
// stays pending until the video's result grants or drops it.
void MenuController::ShowVideoFor(const PendingReward& reward)
{
    if (!VideoReady())
        return;
    pendingReward = reward;
    ShowVideo();
}

void MenuController::GetFreeGems()
{
    Game().UpdateGemCount(freeGems);
    if (IsShown(errorPopup))
        CloseErrorPopup();
}

void MenuController::Revive()
{
    SetShown(saveMePopup, false);
    if (BoardController::instance)
        BoardController::instance->Revive();
}

void MenuController::ReceiveReward()
{
    if (!pendingReward)
        return;
    PendingReward granted = *pendingReward;
    // An item unlock stays pending while its popup closes, so closing sends no "lose_it_tapped".
    if (granted.reward != Reward::unlockItem)
        pendingReward.reset();
    switch (granted.reward) {
    case Reward::playDiamondLevel: PlayDiamondLevel(); break;
    case Reward::reviveEndlessMode:
        // An endless run is revived at most once.
        Game().isSaved = true;
        Revive();
        break;
    case Reward::reviveRegularMode:
    case Reward::reviveChallengeMode:
    case Reward::reviveDiamondMode:
    case Reward::reviveShootout: Revive(); break;
    case Reward::unlockItem:
        Track("get_it_tapped", Game().currentLevel, ItemName(granted.itemType, granted.itemNo));
        CloseUnlockItemPopup();
        pendingReward.reset();
        StoreItems::UnlockItem(granted.itemType, granted.itemNo);
        break;
    case Reward::getFreeGems:
        Game().UpdateGemCount(freeGems);
        if (IsShown(errorPopup)) {
            TrackGems(Game().currentLevel, freeGems, "challenge_reached_plus50gem");
            Track("challenge_reached_plus50gem_tapped", Game().currentLevel);
            CloseErrorPopup();
        }
        break;
    case Reward::doubleGems: GrantDoubleGems(); break;
    case Reward::skipBossLevel:
        Track("boss_level_skip_tapped", Game().currentLevel);
        Game().currentLevel += 1;
        KeyValueStore::Shared().SetInt("currentLevel", Game().currentLevel);
        KeyValueStore::Shared().Save();
        RestartGame();
        break;
    case Reward::skipLevel:
        Track("level_skip_tapped", Game().currentLevel);
        if (BoardController::instance)
            BoardController::instance->SkipLevel();
        break;
    }
}

void MenuController::GrantDoubleGems()
{
    BoardController* board = BoardController::instance;
    if (!board)
        return;
    int gems = board->currentGemCount;
    board->currentGemCount = 5 * gems;
    Game().UpdateGemCount(4 * gems);
    switch (Game().gameMode) {
    case GameMode::challenge:
        TrackGems(0, 4 * gems, "daily_challenge_claimx5");
        Track("daily_challenge_claimx5_tapped", 0);
        break;
    case GameMode::endless:
        TrackGems(0, 4 * gems, "endless_claimx5");
        Track("endless_claimx5_tapped", 0);
        break;
    case GameMode::regular:
        // The success popup has already moved the counter on to the next level.
        TrackGems(Game().currentLevel - 1, 4 * gems, "level_completed_claimx5");
        Track("level_completed_claimx5_tapped", Game().currentLevel - 1);
        break;
    case GameMode::diamond: break;
    }
}

void MenuController::ResetRewardVariables() { pendingReward.reset(); }

void MenuController::SendEvent()
{
    if (!pendingReward)
        return;
    if (const char* event = AttributionEventFor(*pendingReward, Game().gameMode))
        AttributionService::TrackEvent(event);
}

// The home screen, settings and rating.

void MenuController::DisableHomeButtons()
{
    for (const Ref<GameObject>& button : homeButtons)
        SetShown(button, false);
    if (BoardController* board = BoardController::instance) {
        if (!board->balls.empty())
            SetShown(board->balls[0], false);
        board->SetEnabled(false);
    }
}

void MenuController::EnableHomeButtons()
{
    for (const Ref<GameObject>& button : homeButtons)
        SetShown(button, true);
    if (BoardController::instance)
        BoardController::instance->SetEnabled(true);
}

void MenuController::HideHomeButtons()
{
    if (homeButtonsManager && homeButtonsManager->isActiveAndEnabled())
        homeButtonsManager->HideHomeButtons();
}

void MenuController::OpenInvisiblePopup()
{
    if (!IsShown(home))
        return;
    DisableHomeButtons();
    Fade();
    SetShown(invisiblePopup, true);
}

void MenuController::RateGame()
{
    if (ratePopupManager)
        ratePopupManager->RateGame();
    CloseRatePopup();
}

void MenuController::OpenSettingsPopup()
{
    if (IsShown(home)) {
        DisableHomeButtons();
    } else if (IsShown(successPopup)) {
        SetShown(successPopup, false);
        setSuccessPopupActive = true;
    } else if (IsShown(failPopup)) {
        SetShown(failPopup, false);
        setFailPopupActive = true;
    }
    Fade();
    DisableSettingsButton();
    SetShown(settingsMenuPopup, true);
}

void MenuController::CloseSettingsPopup()
{
    if (IsShown(home)) {
        LoadMainScene();
        return;
    }
    if (setSuccessPopupActive) {
        setSuccessPopupActive = false;
        SetShown(successPopup, true);
    } else if (setFailPopupActive) {
        setFailPopupActive = false;
        SetShown(failPopup, true);
    }
    Fade();
    EnableSettingsButton();
    SetShown(settingsMenuPopup, false);
}

void MenuController::ToggleSoundEffects()
{
    if (settingsMenuManager)
        settingsMenuManager->ToggleSoundEffects();
}

void MenuController::ToggleHapticFeedBack()
{
    if (settingsMenuManager)
        settingsMenuManager->ToggleHapticFeedback();
}
