/*
 * Builds the popups that end a level, plus the skip-level button, and hands them to the menu
 * through its settings. Popups with a second part keep its buttons hidden until their own animator
 * plays the state AddSecondPart gave it; a separate animator, passed in, brings whole popups in.
 * Touch areas gather in the local Popup as buttons are added, and the success and endless builders
 * move that list to the settings as their last step. AddEndOfLevelPopups runs the builders first,
 * because its closing loop reads the popups back from the settings.
 */
#include "scene/MenuScreens.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/TouchArea.h"
#include "menus/ButtonCountDownManager.h"
#include "menus/ButtonManager.h"
#include "menus/FailPopupManager.h"
#include "menus/GameEndPopupManager.h"
#include "menus/GameOverDisplayManager.h"
#include "menus/GemFlight.h"
#include "menus/MenuController.h"
#include "menus/SkipButtonManager.h"
#include "scene/PopupParts.h"
#include "scene/SceneParts.h"
#include "services/TextLocalizerUI.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using S = ButtonStyle;

// The row of round buttons under the card of an end popup.
constexpr float roundRowY = -3.85f;
constexpr float roundButtonSize = 0.95f;
// Measured from centre to centre: buttons 0.95 wide leave 0.25 between them.
constexpr float roundButtonGap = 1.2f;
constexpr float roundIconSize = 0.55f;

// The save-me ring around the ball, and the countdown badge on the video
// button's corner.
constexpr Vec2 ringAt{0, 0.7f};
constexpr float ringInner = 0.86f;
constexpr float ringOuter = 1.02f;
constexpr float badgeSize = 0.62f;
const Color ringTrackColor = Color::FromHex(0x0B1A2C, 0.8f);
const Color ringColor = Color::FromHex(0xFFD54A);
const Color badgeColor = Color::FromHex(0x0B1A2C, 0.92f);
const Color spentOfferColor = Color::FromHex(0x4A5563, 0.85f);
constexpr float pulseSeconds = 0.8f;
constexpr float pulseScale = 1.06f;
// Degrees a frame: a lap in about a second and a half at the frame rate.
constexpr float badgeRingSpeed = 2.4f;

// The endless popup's band at the top of the screen, under the gem counter.
constexpr Vec2 topShadowSize{14, 1.5f};
const Color topShadowColor = Color::FromHex(0x02060C, 0.55f);

// The skip-level button: a pill that runs off the right edge of a phone,
// its video sign and label in the part that shows.
constexpr Vec2 skipButtonSize{2.0f, 0.8f};
constexpr float skipButtonY = 3.55f;
// The sign and the label keep to the left 1.45 of the pill's 2.0; the last 0.55 stays empty for
// the part off the screen.
constexpr float skipShownWidth = 1.45f;
constexpr float skipIconWidth = 0.6f;

// The operation serves twice: it names the button's object and is passed to MakeButton as what the
// button does.
struct RoundButton {
    const char* operation;
    const char* icon;
    // The store it opens, for its mark; null for another button.
    const char* tag;
};

// The null tag keeps home out of the store list in AddRoundRow and leaves it without a mark.
const RoundButton homeButton{"GoToHomeScreen", "art/home.svg", nullptr};
// The order matters: AddRoundRow hands these to the manager by position, as ball, flipper and
// background.
const RoundButton storeButtons[] = {
    {"OpenBallStore", "art/ball_basketball.svg", "BallStoreButton"},
    {"OpenFlipperStore", "art/flipper.svg", "FlipperStoreButton"},
    {"OpenBackgroundStore", "art/background_court.svg", "BackgroundStoreButton"},
};

// Comes in when its popup's animator plays `state`: what a tap meant for
// the board might hit stays away until then.
GameObject* AddSecondPart(Engine& engine, const Popup& popup, Animator& animator, const char* state)
{
    GameObject* part = AddObject(engine, "SecondPart", popup.object);
    AnimationClip clip(popupOpenSeconds);
    // The single key at 0 turns the part on as soon as the state starts. The path is the part's
    // name because the animator sits on its parent, the popup.
    clip.Track(part->name, AnimatedProperty::Visible).Key(0, 1);
    clip.Track(part->name, AnimatedProperty::ScaleUniform).Key(0, 0.8f).Key(popupOpenSeconds, 1);
    animator.AddState(state, std::move(clip));
    part->SetActive(false);
    return part;
}

// Gives an object an animator of its own, apart from the one that brings the popups in.
// AddSaveMePopup uses it twice, for the popup and for the small buttons, so the two can play at
// the same time.
Animator* AddPopupAnimator(GameObject* popup)
{
    auto* animator = popup->AddComponent<Animator>();
    // Entered at the first frame, so that nothing comes in by itself.
    animator->AddState("Idle", AnimationClip());
    return animator;
}

// Parent and popup are separate because a button may sit in the second part while its touch area
// belongs in the popup's list. Buttons have to be added before a builder moves that list away.
TouchArea* AddButtonTo(Engine& engine, GameObject* parent, Popup& popup, const ButtonSpec& entry)
{
    TouchArea* area = AddButton(engine, parent, entry, popup.order);
    popup.buttons.push_back(area);
    return area;
}

// x counts from the parent's middle, while the height is fixed by roundRowY. A store's mark sits
// 0.95 * 0.36 = 0.342 to the right of and above the button's centre.
ButtonManager* AddRoundButton(Engine& engine, GameObject* parent, Popup& popup, const RoundButton& entry, float x)
{
    GameObject* button = AddObject(engine, entry.operation, parent, {x, roundRowY});
    button->tag = entry.tag ? entry.tag : "";
    AddPicture(*button, "art/button_round.svg", {roundButtonSize, roundButtonSize}, popup.order + 1);
    AddIcon(engine, button, entry.icon, {0, 0.02f}, roundIconSize, popup.order + 2);
    ButtonManager* manager = MakeButton(*button, {roundButtonSize, roundButtonSize}, popup.order, entry.operation);
    if (entry.tag)
        AddIndicatorMark(*manager, {roundButtonSize * 0.36f, roundButtonSize * 0.36f}, popup.order);
    popup.buttons.push_back(manager->coll);
    return manager;
}

// The row under the card: the way home first where there is one, then the
// three stores.
void AddRoundRow(Engine& engine, GameObject* parent, Popup& popup, GameEndPopupManager& manager, bool withHome)
{
    std::vector<const RoundButton*> row;
    if (withHome)
        row.push_back(&homeButton);
    for (const RoundButton& store : storeButtons)
        row.push_back(&store);
    // Centres the row on its parent. Three buttons start at -1.2 * 2 / 2 = -1.2 and end at 1.2;
    // with home there are four, from -1.8 to 1.8. The stores keep the row from being empty, so
    // size() - 1 can't wrap around.
    float x = -roundButtonGap * static_cast<float>(row.size() - 1) / 2;
    std::vector<ButtonManager*> stores;
    for (const RoundButton* entry : row) {
        ButtonManager* button = AddRoundButton(engine, parent, popup, *entry, x);
        if (entry->tag)
            stores.push_back(button);
        x += roundButtonGap;
    }
    // Home was skipped for want of a tag, so index 0 is the ball store with or without it.
    manager.ballStoreButton = stores[0];
    manager.flipperStoreButton = stores[1];
    manager.backgroundStoreButton = stores[2];
}

// The level's gems between two gem icons; the flight leaves from the right one.
void AddLevelGems(Engine& engine, const Popup& popup, GameEndPopupManager& manager, float labelY, float y, float height)
{
    AddLabel(engine, popup.object, "Success_GemsEarned", {0, labelY}, 0.36f, popup.order + 2, subtitleColor);
    manager.currentGemCountText = AddFlankedNumber(engine, popup.object, "Gems", "art/gem.svg", y, height, popup.order);
    GemFlight* flight = AddGemFlight(engine, popup.object, popup.order + 6);
    // The number above was laid out at the same y, so the gems start level with its right icon.
    flight->gemPlaceHolder->localPosition = {flankX, y, 0};
    manager.gemFlight = flight;
}

void AddSuccessPopup(Engine& engine, GameObject* root, MenuController& menu)
{
    Popup popup = AddPopup(engine, root, "SuccessPopup", nullptr, {});
    auto* manager = popup.object->AddComponent<GameEndPopupManager>();
    // The popup is created with a null title, and two are added here instead; the manager holds
    // both, one for a plain level and one for a boss level.
    manager->successPopupLevelText = AddTitle(engine, popup, "Success_Title");
    manager->successPopupBossLevelText = AddTitle(engine, popup, "Success_BossTitle");
    GameObject* level =
        AddLabel(engine, popup.object, "Level_Number", {0, subtitleY}, 0.5f, popup.order + 2, subtitleColor);
    auto* levelNo = level->GetComponent<TextLocalizerUI>();
    levelNo->updatedInternally = true;
    manager->successPopup_levelNo = levelNo;
    AddLevelGems(engine, popup, *manager, 1.2f, 0.45f, 0.8f);
    Animator* animator = AddPopupAnimator(popup.object);
    manager->popupAnimator = animator;
    GameObject* part = AddSecondPart(engine, popup, *animator, "SecondPartAnimation");
    AddButtonTo(engine, part, popup, {"Success_Claim5x", "WatchAdToDoubleGems", upperButtonY, S::video});
    AddButtonTo(engine, part, popup, {"Common_Next", "Play", lowerButtonY});
    // The lookup goes by operation name and has to follow the call that adds the button.
    manager->doubleGemButton = part->Find("WatchAdToDoubleGems");
    AddRoundRow(engine, part, popup, *manager, false);
    menu.settings.successPopup = popup.object;
    menu.settings.successPopupManager = manager;
    // Comes last, since the move takes the list away from the popup: by now the two wide buttons
    // and the three round ones are in it.
    menu.settings.successPopupButtons = std::move(popup.buttons);
}

// Goes to the settings as failPopup, though its texts belong to an endless run. It shares its
// manager type with the success popup but fills other fields: the score, the best score and the
// band at the top.
void AddEndlessPopup(Engine& engine, GameObject* root, MenuController& menu)
{
    Popup popup = AddPopup(engine, root, "FailPopup", "Endless_GameOver", {});
    auto* manager = popup.object->AddComponent<GameEndPopupManager>();
    // Down from the top edge of the smallest view; a taller screen moves it up.
    GameObject* shadow = AddObject(engine, "TopShadow", popup.object,
                                   {0, GameController::CameraSize(DeviceClass::phone) - popupY - topShadowSize.y / 2});
    // The band's centre lies half its height, 0.75, under the view's top edge; subtracting popupY
    // turns that height into the popup's own coordinates. Its layer is one under the popup's
    // order.
    SpriteRenderer* band = AddPicture(*shadow, "", topShadowSize, popup.order - 1);
    band->color = topShadowColor;
    manager->topShadowTransform = shadow;
    manager->topShadowSprite = band;
    AddLabel(engine, popup.object, "Endless_Score", {0, 2.2f}, 0.38f, popup.order + 2, subtitleColor);
    manager->failPopup_score = AddText(engine, popup.object, "Score", {0, 1.6f}, 0.9f, popup.order + 2, titleColor, 3);
    AddLabel(engine, popup.object, "Common_Best", {0, 0.92f}, 0.3f, popup.order + 2, subtitleColor);
    manager->failPopup_bestScore =
        AddFlankedNumber(engine, popup.object, "Best Score", "art/crown.svg", 0.5f, 0.42f, popup.order);
    AddLevelGems(engine, popup, *manager, -0.02f, -0.5f, 0.5f);
    Animator* animator = AddPopupAnimator(popup.object);
    manager->popupAnimator = animator;
    GameObject* part = AddSecondPart(engine, popup, *animator, "SecondPartAnimation");
    AddButtonTo(engine, part, popup, {"Success_Claim5x", "WatchAdToDoubleGems", -1.3f, S::video});
    AddButtonTo(engine, part, popup, {"Endless_PlayAgain", "Play", -2.45f});
    manager->doubleGemButton = part->Find("WatchAdToDoubleGems");
    // Play starts the next run at once; home is the other way on.
    AddRoundRow(engine, part, popup, *manager, true);
    menu.settings.failPopup = popup.object;
    menu.settings.failPopupManager = manager;
    menu.settings.failPopupButtons = std::move(popup.buttons);
}

// A half of the save-me ring: it turns away under a mask over its own side.
GameObject* AddRingHalf(Engine& engine, GameObject* parent, const char* name, float sweep, int order)
{
    GameObject* half = AddObject(engine, name, parent);
    auto* arc = half->AddComponent<ArcRenderer>();
    arc->innerRadius = ringInner;
    arc->outerRadius = ringOuter;
    // The arc and its mask start out equal, so an unturned half shows whole. Turned by 45 degrees,
    // it has a quarter outside the mask and 135 degrees still in view.
    arc->startAngle = arc->maskStart = 90;
    arc->sweep = arc->maskSweep = sweep;
    arc->color = ringColor;
    arc->sortingOrder = order;
    return half;
}

// The number on the video button's corner, in a ring that keeps turning.
void AddCountDownBadge(Engine& engine, GameObject* button, int order)
{
    GameObject* badge = AddObject(engine, "CountDown", button, {buttonSize.x / 2 - 0.12f, buttonSize.y / 2 - 0.05f});
    AddPicture(*badge, "art/timer_ring.svg", {badgeSize, badgeSize}, order + 4)->color = badgeColor;
    GameObject* ring = AddObject(engine, "Ring", badge);
    auto* arc = ring->AddComponent<ArcRenderer>();
    // The radii come to about 0.223 and 0.285, inside the badge's half width of 0.31.
    arc->innerRadius = badgeSize * 0.36f;
    arc->outerRadius = badgeSize * 0.46f;
    // A quarter is left open, since a closed ring would look still while it turns.
    arc->sweep = 270;
    arc->color = ringColor;
    arc->sortingOrder = order + 5;
    auto* countDown = button->AddComponent<ButtonCountDownManager>();
    countDown->loadRing = ring;
    // A lap takes 360 / 2.4 = 150 frames, so its length in seconds follows the frame rate.
    countDown->speed = badgeRingSpeed;
    countDown->countDownText =
        AddText(engine, badge, "Number", {0, 0.01f}, 0.3f, order + 6, titleColor, badgeSize * 0.6f);
}

// Wires the card to its GameOverDisplayManager, which gets both variants of the title and of the
// decline label, the two ring halves and the cover for a spent offer. The two wide buttons are
// made by AddPopup and fetched afterwards by their operation names.
void AddSaveMePopup(Engine& engine, GameObject* root, MenuController& menu)
{
    Popup popup = AddPopup(engine, root, "SaveMePopup", nullptr,
                           {{"SaveMe_Revive", "WatchAdToRevive", upperButtonY, S::video},
                            {"SaveMe_TryAgain", "OpenFailPopup", lowerButtonY, S::secondary}});
    auto* display = popup.object->AddComponent<GameOverDisplayManager>();
    // The second chance and the shootout's extra balls share the card.
    display->secondChanceText = AddTitle(engine, popup, "SaveMe_SecondChance");
    display->extraBallsText = AddTitle(engine, popup, "SaveMe_ExtraBalls");
    AddIcon(engine, popup.object, "art/glow.svg", ringAt, 2.4f, popup.order + 1);
    AddIcon(engine, popup.object, "art/ball_basketball.svg", ringAt, 1.4f, popup.order + 2);
    GameObject* ring = AddObject(engine, "Ring", popup.object, ringAt);
    auto* track = ring->AddComponent<ArcRenderer>();
    // Reaches 0.03 past the ring on both sides, from 0.83 to 1.05, which leaves a dark rim. The
    // ball shares this layer but ends at a radius of 0.7, so the two don't meet.
    track->innerRadius = ringInner - 0.03f;
    track->outerRadius = ringOuter + 0.03f;
    track->color = ringTrackColor;
    track->sortingOrder = popup.order + 2;
    // From the top, at 90 degrees, a sweep of -180 runs through 0 down the right side, and one of
    // 180 runs down the left; together they close the ring. Sign and name belong together.
    display->progressBarRightPart = AddRingHalf(engine, ring, "Right Half", -180, popup.order + 3);
    display->progressBarLeftPart = AddRingHalf(engine, ring, "Left Half", 180, popup.order + 3);

    GameObject* video = popup.object->Find("WatchAdToRevive");
    AddCountDownBadge(engine, video, popup.order);
    // The offer is over: the cover takes the button's taps.
    GameObject* spent = AddObject(engine, "OfferOver", video);
    // The badge's parts go up to layer 6, so a cover on 7 hides the countdown as well.
    AddPicture(*spent, "art/button_grey.svg", buttonSize, popup.order + 7)->color = spentOfferColor;
    auto* blocker = spent->AddComponent<TouchArea>();
    blocker->size = buttonSize;
    // One above the order of the button beneath, which is what lets the cover win the tap.
    blocker->order = popup.order + 1;
    spent->SetActive(false);
    display->watchAdButton_Off = spent;

    GameObject* decline = popup.object->Find("OpenFailPopup");
    display->restartButton = decline;
    // The label is found by its text key inside the decline button. Its position is read again for
    // continueText, so the two lie on top of each other and are meant to show one at a time.
    display->tryAgainText = decline->Find("SaveMe_TryAgain");
    // A diamond level goes on to its result instead of starting again; the
    // decline says so without echoing the video button's "Keep Playing".
    display->continueText = AddLabel(engine, decline, "Common_NoThanks", display->tryAgainText->localPosition.xy(),
                                     labelHeight, popup.order + 2, titleColor, buttonSize.x - 2 * buttonMargin);

    // An endless run or a challenge can be left for home from here.
    GameObject* small = AddObject(engine, "SmallButtons", popup.object);
    AddRoundButton(engine, small, popup, homeButton, 0);
    AnimationClip smallIn(popupOpenSeconds);
    // The empty path stands for the object that holds the animator. Unlike the second part's clip,
    // this one has no Visible key, so the object must be switched on before the state can be seen.
    smallIn.Track("", AnimatedProperty::ScaleUniform).Key(0, 0.6f).Key(popupOpenSeconds, 1);
    auto* smallAnimator = AddPopupAnimator(small);
    smallAnimator->AddState("SaveMeSmallButtonsAnimation", std::move(smallIn));
    small->SetActive(false);
    display->smallButtons = small;

    // The video button pulses until the ring is empty.
    Animator* animator = AddPopupAnimator(popup.object);
    // The clip loops, so its first and last keys are both 1 to avoid a jump; the peak of 1.06
    // comes at 0.4 second.
    AnimationClip pulse(pulseSeconds, true);
    pulse.Track(video->name, AnimatedProperty::ScaleUniform)
        .Key(0, 1)
        .Key(pulseSeconds / 2, pulseScale)
        .Key(pulseSeconds, 1);
    animator->AddState("WatchAdButtonAnimation", std::move(pulse));
    AnimationClip still;
    // Puts the scale back to 1. A pulse can be stopped at any point, and without this key the
    // button could stay enlarged.
    still.Track(video->name, AnimatedProperty::ScaleUniform).Key(0, 1);
    animator->AddState("WatchAdButtonStill", std::move(still));
    // Setting stopAnimation to true leads from the pulse to the still state; a new pulse has to be
    // started by playing its state.
    animator->AddTransition("WatchAdButtonAnimation", "stopAnimation", true, "WatchAdButtonStill");
    display->popupAnimator = animator;

    menu.settings.saveMePopup = popup.object;
    menu.settings.gameOverDisplayManager = display;
}

// Its second part comes in under a state name of its own, BossLevelSecondPart, and its animator
// goes to a FailPopupManager. It has neither the store row nor the gem flight of the success and
// endless popups.
void AddBossFailPopup(Engine& engine, GameObject* root, MenuController& menu)
{
    Popup popup = AddPopup(engine, root, "BossLevelFailPopup", "BossFail_Title", {});
    AddMessage(engine, popup, "BossFail_Message", "art/clock.svg");
    Animator* animator = AddPopupAnimator(popup.object);
    GameObject* part = AddSecondPart(engine, popup, *animator, "BossLevelSecondPart");
    AddButtonTo(engine, part, popup, {"Board_SkipLevel", "SkipBossLevel", upperButtonY, S::video});
    AddButtonTo(engine, part, popup, {"Common_Replay", "Replay", lowerButtonY});
    popup.object->AddComponent<FailPopupManager>()->popupAnimator = animator;
    menu.settings.bossLevelFailPopup = popup.object;
}

// A diamond level has no manager of its own: its numbers are filled as it shows.
void AddDiamondPopup(Engine& engine, GameObject* root, MenuController& menu)
{
    // A diamond level is played for a video, so its "next" leaves for the home screen.
    Popup popup = AddPopup(engine, root, "DiamondLevelPopup", "Home_DiamondLevel",
                           {{"Common_Next", "GoToHomeScreen", lowerButtonY}});
    AddLabel(engine, popup.object, "Diamond_Result", {0, subtitleY}, 0.4f, popup.order + 2, subtitleColor);
    TextField* diamonds =
        AddFlankedNumber(engine, popup.object, "Diamonds", "art/diamond.svg", 1.3f, 0.75f, popup.order);
    AddLabel(engine, popup.object, "Success_GemsEarned", {0, 0.3f}, 0.38f, popup.order + 2, subtitleColor);
    TextField* gems = AddFlankedNumber(engine, popup.object, "Gems", "art/gem.svg", -0.45f, 0.75f, popup.order);
    // The two pointers are captured by value, as the locals are gone when this runs; the texts
    // they point to belong to the same popup. The board is looked up at that time instead of being
    // captured, and without one the texts stay as they were.
    WhenShown(popup.object, [diamonds, gems] {
        BoardController* board = Board();
        if (!board)
            return;
        // The total is the number of children the diamond level has at that moment, or 0 if there
        // is no such level. With 7 collected out of 12 and 30 gems, the texts read 7 / 12 and +30.
        std::size_t laidOut = board->settings.diamondLevel ? board->settings.diamondLevel->children().size() : 0;
        diamonds->text = std::to_string(board->state().collectedObjectCount) + " / " + std::to_string(laidOut);
        gems->text = "+" + std::to_string(board->state().currentGemCount);
    });
    menu.settings.diamondLevelPopup = popup.object;
}

void AddSkipButton(Engine& engine, GameObject* root, MenuController& menu)
{
    // Made before the button, whose starting x comes from outOfScreenPosition. It sits on the
    // root, so switching the button off doesn't switch the manager off.
    auto* manager = root->AddComponent<SkipButtonManager>();
    GameObject* button = AddObject(engine, "WatchAdToSkipLevel", root, {manager->outOfScreenPosition, skipButtonY});
    AddPicture(*button, "art/button_blue.svg", skipButtonSize, screenOrder - 10);
    ButtonManager* skip = MakeButton(*button, skipButtonSize, screenOrder - 10, "WatchAdToSkipLevel");
    // Positions count from the pill's middle, so its left edge is -1. The sign is centred at -1 +
    // 0.3 = -0.7. The label has the stretch from -0.4 to 0.45, where the shown part ends: its
    // centre is 0.025 and its width 0.85 - 0.1 = 0.75.
    float left = -skipButtonSize.x / 2;
    float labelLeft = left + skipIconWidth;
    AddIcon(engine, button, "art/icon_video.svg", {left + skipIconWidth / 2, 0.03f}, 0.36f, screenOrder - 8);
    AddLabel(engine, button, "Board_SkipLevel", {(labelLeft + left + skipShownWidth) / 2, 0.03f}, 0.26f,
             screenOrder - 8, titleColor, left + skipShownWidth - labelLeft - 0.1f);
    AddVideoCover(*skip, skipButtonSize, screenOrder - 10);
    button->SetActive(false);
    manager->skipButton = button;
    menu.settings.skipButtonManager = manager;
}

} // namespace

void AddEndOfLevelPopups(Engine& engine, GameObject* root, MenuController& menu, Animator& animator)
{
    AddSkipButton(engine, root, menu);
    AddSaveMePopup(engine, root, menu);
    AddSuccessPopup(engine, root, menu);
    AddEndlessPopup(engine, root, menu);
    AddBossFailPopup(engine, root, menu);
    AddDiamondPopup(engine, root, menu);
    // Has to follow the builders, since it dereferences the popups they stored. Each clip is made
    // from the popup's object name, which need not resemble the state's name: FailPopupAnimation,
    // for one, opens the endless popup.
    for (const auto& [state, popup] : {std::pair{"SaveMePopupAnimation", menu.settings.saveMePopup},
                                       std::pair{"SuccessPopupOpenAnimation", menu.settings.successPopup},
                                       std::pair{"FailPopupAnimation", menu.settings.failPopup},
                                       std::pair{"BossLevelFailPopupAnimation", menu.settings.bossLevelFailPopup},
                                       std::pair{"DiamondLevelPopupAnimation", menu.settings.diamondLevelPopup}})
        animator.AddState(state, PopupOpening(popup->name));
}
