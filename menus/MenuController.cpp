#include "menus/MenuController.h"

#include "board/BoardController.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Renderable.h"
#include "engine/Report.h"
#include "engine/TouchArea.h"
#include "menus/ChestManager.h"
#include "menus/GameEndPopupManager.h"
#include "menus/MenuScene.h"
#include "menus/Screens.h"
#include "menus/SkipButtonManager.h"
#include "menus/StoreManager.h"
#include "services/LocalizationManager.h"

using namespace MenuScene;

// Every call of a button's tap or of the board runs this much later.
static constexpr float callMethodDelay = 0.1f;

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
        std::vector<std::string> revealed;
        if (instance && instance->settings.chestManager)
            for (Rewards reward : instance->settings.chestManager->revealed)
                revealed.push_back(ChestDeal::NameOf(reward));
        fields["chestRewardsRevealed"] = revealed;
        fields["missions"] = TodaysMissions();
        if (instance)
            fields["gemCounterShown"] = instance->gemCounterShown();
        // The page of the store shown, from 1; null without one.
        const StoreManager* store = instance ? instance->ShownStore() : nullptr;
        fields["storePage"] = store ? nlohmann::json(store->pageNo) : nlohmann::json();
    });
}

void MenuController::OnEnable() { videos.Listen(); }

void MenuController::OnDisable() { videos.StopListening(); }

void MenuController::OnDestroy()
{
    videos.StopListening();
    if (BoardHandOff::instance == this)
        BoardHandOff::instance = nullptr;
    ReleaseInstance(instance, *this);
}

void MenuController::Start()
{
    // On a tall screen the top row keeps clear of the notch. Elsewhere there
    // is no band above the board's arch, and the gem counter's pill moves up
    // into the corner the arch leaves free. A right-to-left language reads
    // the row from the right: the two swap corners, each the mirror of itself.
    bool tall = Game().deviceType == DeviceClass::tallPhone;
    float y = tall ? 5.9f : 5.15f;
    float side = LocalizationManager::IsRightToLeft(LocalizationManager::activeLanguage) ? -1.0f : 1.0f;
    if (settings.settingsMenuButton) {
        settings.settingsMenuButton->SetPosition({-2.65f * side, y, -2});
        PlaceSettingsButtonContent(Game().deviceType, side);
    }
    if (settings.totalGemCounter) {
        settings.totalGemCounter->localPosition = {2.74f * side, y, -5};
        if (GameObject* content = settings.totalGemCounter->Find("Content"))
            content->localPosition = tall ? Vec3{} : Vec3{0.205f * side, 0.32f, 0};
    }
    UpdateGemCountText(Game().totalGemCount);
    Fade();
    if (!Game().startGame)
        SetShown(settings.home, true);
}

// The gear shows whole in the corner the arch leaves free: beside the arch on
// a tablet, smaller in the corner above it on a phone. Its touch area keeps a
// thumb's size either way. `side` is 1 in the left corner, -1 in the right.
void MenuController::PlaceSettingsButtonContent(DeviceClass deviceClass, float side)
{
    GameObject* content = settings.settingsMenuButton->Find("Content");
    GameObject* face = settings.settingsMenuButton->Find("Content/Face");
    if (!content || !face)
        return;
    struct Place {
        Vec3 at;
        float faceScale;
    };
    // By DeviceClass: phone, tablet, tall phone.
    static constexpr Place places[] = {{{-0.225f, 0.21f, 0}, 0.75f}, {{-1.07f, 0, 0}, 1}, {{}, 1}};
    const Place& place = places[static_cast<int>(deviceClass)];
    content->localPosition = {place.at.x * side, place.at.y, place.at.z};
    face->localScale = {place.faceScale, place.faceScale};
}

void MenuController::BuildOnce(MenuSettings::ScreenBuilder& builder)
{
    if (!builder)
        return;
    // Cleared first: the screen is built once even if its building opens it.
    MenuSettings::ScreenBuilder build = std::move(builder);
    builder = nullptr;
    build();
}

void MenuController::BuildEveryScreen()
{
    BuildOnce(settings.challengesBuilder);
    BuildOnce(settings.chestRoomBuilder);
    BuildOnce(settings.unlockItemBuilder);
    for (MenuSettings::ScreenBuilder& builder : settings.storeBuilders)
        BuildOnce(builder);
}

void MenuController::CallMethod(MenuOperation operation)
{
    Invoke([this, operation] { (this->*operation)(); }, callMethodDelay);
}

void MenuController::LevelWon() { CallMethod(&MenuController::OpenSuccessPopup); }

void MenuController::LevelWonWithMission() { OpenMissionCompletedPopup(); }

void MenuController::LevelLost() { CallMethod(&MenuController::OpenSaveMePopup); }

void MenuController::LevelLostUnscored() { RestartGame(); }

void MenuController::LevelTimedOut() { CallMethod(&MenuController::OpenFailPopup); }

void MenuController::DiamondLevelEnded() { OpenDiamondLevelPopup(); }

void MenuController::PlayTaskPopup() { PlayPopupState("ChallengePopupAppearAnimation"); }

void MenuController::PushSkipButton()
{
    if (settings.skipButtonManager)
        settings.skipButtonManager->PushFront();
}

void MenuController::PullSkipButton()
{
    if (settings.skipButtonManager)
        settings.skipButtonManager->PullBack();
}

// Shared popup operations.

void MenuController::DisableSettingsButton() { SetShown(settings.settingsMenuButton, false); }

void MenuController::EnableSettingsButton() { SetShown(settings.settingsMenuButton, true); }

static void EnableButtons(const std::vector<Ref<TouchArea>>& buttons, bool enabled)
{
    for (const Ref<TouchArea>& button : buttons)
        if (button)
            button->SetEnabled(enabled);
}

void MenuController::DisableSuccessPopupButtons() { EnableButtons(settings.successPopupButtons, false); }

void MenuController::EnableSuccessPopupButtons() { EnableButtons(settings.successPopupButtons, true); }

void MenuController::DisableFailPopupButtons() { EnableButtons(settings.failPopupButtons, false); }

void MenuController::EnableFailPopupButtons() { EnableButtons(settings.failPopupButtons, true); }

void MenuController::ShowTotalGemCounter() { SetShown(settings.totalGemCounter, true); }

void MenuController::HideTotalGemCounter() { SetShown(settings.totalGemCounter, false); }

void MenuController::UpdateGemCountText(int gemAmount)
{
    shownGems = gemAmount;
    if (settings.totalGemCountText)
        settings.totalGemCountText->text = std::to_string(gemAmount);
}

int MenuController::GemsToFlyIn() const
{
    const BoardController* board = BoardController::instance;
    bool flown = settings.successPopupManager && settings.successPopupManager->gemTransferred();
    if (!board || Game().gameMode != GameMode::regular || !board->LevelWon() || flown)
        return 0;
    return board->state().currentGemCount;
}

void MenuController::PlayPopupState(std::string_view state)
{
    if (settings.popupAnimator)
        settings.popupAnimator->Play(state);
}
