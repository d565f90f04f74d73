#include "menus/MenuController.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Renderable.h"
#include "engine/TouchArea.h"
#include "platform/KeyValueStore.h"
#include "progression/Challenges.h"
#include "progression/DailyMissions.h"
#include "services/AdManager.h"
#include "services/AdMediationService.h"
#include "services/AnalyticsService.h"
#include "services/AttributionService.h"
#include "store/StoreItems.h"

#include <charconv>
#include <optional>
#include <utility>

using Params = AnalyticsService::Params;

static constexpr float callMethodDelay = 0.1f;
static constexpr int freeGems = 50;
// Backgrounds are offered for a video only from this level on.
static constexpr int firstBackgroundOfferLevel = 26;

static GameController& Game() { return *GameController::instance; }

// Analytics wait for start-up's go-ahead; the game never does.
static void Track(const std::string& name, int level, const Params& parameters = Params())
{
    if (Game().readyToSendBrindleEvents)
        AnalyticsService::Event(name, level, parameters);
}

static void TrackGems(int level, int amount, const std::string& source)
{
    if (Game().readyToSendBrindleEvents)
        AnalyticsService::Transaction("gem", level, amount, Game().totalGemCount, source);
}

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

// "challengeID" counts from 1; a number outside the catalog has no type name.
static Params ChallengeParameters(int challengeNo)
{
    std::string type;
    if (challengeNo >= 0 && challengeNo < Challenges::noOfChallenges) {
        ChallengeType kind = Challenges::challengeList[challengeNo].challengeType;
        type = BoardController::challengeTypes[static_cast<int>(kind)];
    }
    return Params::New().Set("challengeID", challengeNo + 1).Set("challenge_type", type);
}

static Params CurrentChallengeParameters() { return ChallengeParameters(Game().currentChallengeNumber); }

static Params ItemName(ItemType type, int item)
{
    return Params::New().Set("item_name", StoreItems::GetItemName(type, item));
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
};

void MenuController::Awake()
{
    if (instance && instance != this) {
        // Being destroyed, it is never enabled, so it never listens to the videos.
        gameObject().Destroy();
        return;
    }
    instance = this;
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
    if (instance == this)
        instance = nullptr;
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
    float y = Game().deviceType == DeviceClass::tallPhone ? 5.9f : 5.15f;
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
        // challengeLevelEndManager->failedChallenge = true: wired when the
        // challenge end popup lands.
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
    // The chest room comes first in regular mode (StoreItems::ShowChestPopup,
    // event "chest_room_shown", OpenChestPopup): wired when the chest room lands.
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
    if (!DetermineUnlockItem()) {
        OpenGameOverPopup();
        return;
    }
    Fade();
    SetShown(unlockItemPopup, true);
}

void MenuController::CloseUnlockItemPopup()
{
    // A pending unlock means the video was watched: that sends "get_it_tapped" instead.
    if (!unlockBallItem && !unlockFlipperItem && !unlockBackgroundItem)
        Track("lose_it_tapped", Game().currentLevel, ItemName(itemToUnlock, ItemToUnlockNo(itemToUnlock)));
    SetShown(unlockItemPopup, false);
    Fade();
    OpenGameOverPopup();
}

bool MenuController::DetermineUnlockItem()
{
    std::vector<ItemType> candidates;
    for (ItemType type : StoreItems::itemTypes) {
        if (type == ItemType::background && Game().currentLevel < firstBackgroundOfferLevel)
            continue;
        if (!StoreItems::GetLockedItemsByUnlockType(type, UnlockType::byVideo).empty())
            candidates.push_back(type);
    }
    if (candidates.empty())
        return false;
    itemToUnlock = candidates[Random::RangeInclusive(0, static_cast<int>(candidates.size()) - 1)];
    DetermineUnlockItemNo(itemToUnlock);
    SetShown(ballUnlockMessage, itemToUnlock == ItemType::ball);
    SetShown(flipperUnlockMessage, itemToUnlock == ItemType::flipper);
    SetShown(backgroundUnlockMessage, itemToUnlock == ItemType::background);
    return true;
}

void MenuController::DetermineUnlockItemNo(ItemType itemType)
{
    // The item's picture on the popup (PopupItemManager::ActivateImage):
    // wired when the item pictures land.
    if (std::optional<int> item = StoreItems::SelectRandomItem(itemType))
        ItemToUnlockNo(itemType) = *item;
}

int& MenuController::ItemToUnlockNo(ItemType itemType)
{
    switch (itemType) {
    case ItemType::flipper: return flipperItemToUnlock;
    case ItemType::background: return backgroundItemToUnlock;
    case ItemType::ball: break;
    }
    return ballItemToUnlock;
}

bool& MenuController::UnlockItemFlag(ItemType itemType)
{
    switch (itemType) {
    case ItemType::flipper: return unlockFlipperItem;
    case ItemType::background: return unlockBackgroundItem;
    case ItemType::ball: break;
    }
    return unlockBallItem;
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
    switch (Game().gameMode) {
    case GameMode::regular: reviveRegularMode = true; break;
    case GameMode::endless: reviveEndlessMode = true; break;
    case GameMode::challenge:
        if (BoardController::instance && BoardController::instance->shootout)
            reviveShootout = true;
        else
            reviveChallengeMode = true;
        break;
    case GameMode::diamond: reviveDiamondMode = true; break;
    }
    ShowVideo();
}

void MenuController::WatchAdToSkipLevel() { ShowVideoFor(skipLevel); }

void MenuController::WatchAdToPlayDiamondLevel() { ShowVideoFor(playDiamondLevel); }

void MenuController::WatchAdToUnlockItem() { ShowVideoFor(UnlockItemFlag(itemToUnlock)); }

void MenuController::WatchAdToGetGems() { ShowVideoFor(getFreeGems); }

void MenuController::WatchAdToDoubleGems()
{
    if (VideoReady())
        doubleGemsTapped = true;
    ShowVideoFor(doubleGems);
}

void MenuController::SkipBossLevel() { ShowVideoFor(skipBossLevel); }

// Every reward but the revive waits for a video that is ready; the flag then
// stays set until the video's result grants or clears it.
void MenuController::ShowVideoFor(bool& pendingReward)
{
    if (!VideoReady())
        return;
    pendingReward = true;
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
    if (std::exchange(playDiamondLevel, false))
        PlayDiamondLevel();
    if (std::exchange(reviveRegularMode, false))
        Revive();
    if (std::exchange(reviveEndlessMode, false)) {
        // An endless run is revived at most once.
        Game().isSaved = true;
        Revive();
    }
    if (std::exchange(reviveChallengeMode, false))
        Revive();
    if (std::exchange(reviveDiamondMode, false))
        Revive();
    if (std::exchange(reviveShootout, false))
        Revive();
    for (ItemType type : StoreItems::itemTypes) {
        if (!UnlockItemFlag(type))
            continue;
        int item = ItemToUnlockNo(type);
        Track("get_it_tapped", Game().currentLevel, ItemName(type, item));
        // Still pending, so closing sends no "lose_it_tapped".
        CloseUnlockItemPopup();
        UnlockItemFlag(type) = false;
        StoreItems::UnlockItem(type, item);
    }
    // The random store unlocks, the challenge replay and the free keys are
    // granted here once their screens land.
    if (std::exchange(getFreeGems, false)) {
        Game().UpdateGemCount(freeGems);
        // The stores' transactions and tab marks: wired when the stores land.
        if (IsShown(errorPopup)) {
            TrackGems(Game().currentLevel, freeGems, "challenge_reached_plus50gem");
            Track("challenge_reached_plus50gem_tapped", Game().currentLevel);
            CloseErrorPopup();
        }
    }
    if (std::exchange(doubleGems, false))
        GrantDoubleGems();
    if (std::exchange(skipBossLevel, false)) {
        Track("boss_level_skip_tapped", Game().currentLevel);
        Game().currentLevel += 1;
        KeyValueStore::Shared().SetInt("currentLevel", Game().currentLevel);
        KeyValueStore::Shared().Save();
        RestartGame();
    }
    if (std::exchange(skipLevel, false)) {
        Track("level_skip_tapped", Game().currentLevel);
        if (BoardController::instance)
            BoardController::instance->SkipLevel();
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
    // The end popup's gem flight (TransferGems, DisableDoubleGemsButton):
    // wired when the end-of-level popup components land.
}

void MenuController::ResetRewardVariables()
{
    for (bool* flag : {&reviveRegularMode, &reviveEndlessMode, &reviveChallengeMode, &reviveShootout,
                       &reviveDiamondMode, &unlockBallItem, &unlockRandomBallItem, &getFreeGems, &getFreeKeys,
                       &unlockFlipperItem, &unlockRandomFlipperItem, &unlockBackgroundItem,
                       &unlockRandomBackgroundItem, &doubleGems, &playDiamondLevel, &replayChallengeLevel,
                       &skipBossLevel, &skipLevel})
        *flag = false;
}

void MenuController::SendEvent()
{
    auto track = [](bool pending, const char* event) {
        if (pending)
            AttributionService::TrackEvent(event);
    };
    track(reviveRegularMode, "reviveRegularVideo");
    track(reviveEndlessMode, "reviveEndlessVideo");
    track(reviveChallengeMode, "reviveChallengeVideo");
    track(reviveShootout, "reviveShootoutVideo");
    track(unlockBallItem || unlockFlipperItem || unlockBackgroundItem, "unlockItemVideo");
    track(unlockRandomBallItem || unlockRandomFlipperItem || unlockRandomBackgroundItem,
          "unlockRandomItemVideo");
    track(getFreeGems, "freeGemsVideo");
    // The free keys' first or second video event needs the chest room: wired
    // when it lands.
    if (doubleGems) {
        switch (Game().gameMode) {
        case GameMode::challenge: AttributionService::TrackEvent("doubleGemsChallengeVideo"); break;
        case GameMode::endless: AttributionService::TrackEvent("doubleGemsEndlessVideo"); break;
        case GameMode::regular: AttributionService::TrackEvent("doubleGemsLevelVideo"); break;
        case GameMode::diamond: break;
        }
    }
    track(skipBossLevel, "skipBossLevelVideo");
}
