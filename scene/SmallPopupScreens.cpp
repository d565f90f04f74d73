/*
 * Builds the error, rate, settings, pause and unlock item popups under the menus' root and hands
 * the controller or the pause manager what it needs to drive them. In AddSmallPopups and
 * AddUnlockItemPopup a card comes first from AddPopup, then helpers hang content on the returned
 * Popup's object, and at last the popup's object goes into the menu's settings. AddSmallPopups
 * runs while the menus are built; AddUnlockItemPopup runs later, from the builder the controller
 * is given. Draw orders count up from the popup's own order, so a card's parts move together when
 * that order changes.
 */
#include "scene/MenuScreens.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/TouchArea.h"
#include "menus/ButtonManager.h"
#include "menus/MenuController.h"
#include "menus/PauseManager.h"
#include "menus/PopupItemManager.h"
#include "menus/RateManager.h"
#include "menus/UnlockPopupManager.h"
#include "scene/PopupParts.h"
#include "scene/SceneParts.h"
#include "services/SettingsMenuManager.h"
#include "services/TextLocalizerUI.h"
#include "store/StoreItems.h"

#include <string>

namespace {

// The settings popup: one row per switch, label left and switch right.
constexpr float settingsRowY[] = {1.35f, 0.05f};
// A left-aligned label runs from -2.35 to at most 0.55. The switch spans 0.75 to 2.35, so the row
// is symmetric about the card's middle and still fits when its sides swap.
constexpr float settingsLabelX = -2.35f;
constexpr float settingsLabelWidth = 2.9f;
constexpr float switchX = 1.55f;
constexpr Vec2 switchSize{1.6f, 0.9f};

// The pause button, as large as the gear whose place it takes.
constexpr float pauseButtonSize = 0.8f;

// The rate popup's five stars, lit up to the one touched.
constexpr float starY = 0.45f;
// Also the side of each star's touch square: wider than the star, so that neighbouring squares
// meet without a gap or an overlap.
constexpr float starSpacing = 0.98f;
constexpr float starSize = 0.86f;
const Color unlitStarColor = Color::FromHex(0x30415A);

// The offered item's picture on the unlock item popup.
constexpr float itemPictureY = 0.45f;
// One whole beat, out and back.
constexpr float pulseSeconds = 0.9f;

// One switch of the settings popup: on, a blue face with a ticked box; off,
// the off mark over it, a grey face with an empty box, so that the state
// reads by its shape and not by its colour alone.
GameObject* AddSwitchRow(Engine& engine, const Popup& popup, const char* label, const char* operation, float y)
{
    // Made with AddText and given its key by hand, since AddLabel has no parameter for the
    // alignment.
    TextField* text = AddText(engine, popup.object, std::string(label) + "Row", {settingsLabelX, y}, 0.4f,
                              popup.order + 2, textColor, settingsLabelWidth, TextAlign::Left);
    text->gameObject().AddComponent<TextLocalizerUI>()->key = label;
    // The object takes the operation's name, and the whole row hangs from the popup's object.
    GameObject* toggle = AddObject(engine, operation, popup.object, {switchX, y});
    AddPicture(*toggle, "art/button_blue.svg", switchSize, popup.order + 1);
    MakeButton(*toggle, switchSize, popup.order, operation);
    // The "on" look is never hidden: the off mark, at orders 4 and 5, covers the face, box and
    // tick at 1 to 3. Changing the state therefore takes one SetActive on the off mark. A new part
    // of the "on" look has to stay below order 4.
    AddIcon(engine, toggle, "art/check_box.svg", {0, 0.03f}, 0.56f, popup.order + 2);
    AddIcon(engine, toggle, "art/check_mark.svg", {0, 0.06f}, 0.42f, popup.order + 3);
    // A child of the switch, so that it goes along when the row swaps sides.
    GameObject* off = AddObject(engine, "OffMark", toggle, {});
    AddPicture(*off, "art/button_grey.svg", switchSize, popup.order + 4);
    AddIcon(engine, off, "art/check_box.svg", {0, 0.03f}, 0.56f, popup.order + 5);
    off->SetActive(false);
    FollowReadingDirection(popup.object, {&text->gameObject(), toggle});
    return off;
}

// Both fields receive the rows' off marks, so an active object there means that the setting is
// off.
SettingsMenuManager* AddSettingsContent(Engine& engine, const Popup& popup)
{
    auto* settings = popup.object->AddComponent<SettingsMenuManager>();
    settings->soundFXOffToggle = AddSwitchRow(engine, popup, "Settings_Sound", "ToggleSoundEffects", settingsRowY[0]);
    settings->hapticOffToggle = AddSwitchRow(engine, popup, "Settings_Haptics", "ToggleHapticFeedBack",
                                             settingsRowY[1]);
    return settings;
}

// Stars are made from left to right and pushed in that order, so rateStars[0] is the lit picture
// of star number 1.
RateManager* AddRateStars(Engine& engine, const Popup& popup)
{
    auto* rate = popup.object->AddComponent<RateManager>();
    for (int starNo = 1; starNo <= 5; ++starNo) {
        // Centred on star 3: star 1 lands at -1.96, star 3 at 0 and star 5 at 1.96.
        GameObject* star = AddObject(engine, "Star" + std::to_string(starNo), popup.object,
                                     {(starNo - 3) * starSpacing, starY});
        AddPicture(*star, "art/star.svg", {starSize, starSize}, popup.order + 1)->color = unlitStarColor;
        // No operation to call: the flag and the number set below tell the button which star it
        // is.
        ButtonManager* button = MakeButton(*star, {starSpacing, starSpacing}, popup.order, nullptr);
        button->isRateStarButton = true;
        button->starNo = starNo;
        // The same picture at the same size, one order up, hides the unlit star completely while
        // it is active.
        GameObject* lit = AddIcon(engine, star, "art/star.svg", {}, starSize, popup.order + 2);
        lit->SetActive(false);
        rate->rateStars.push_back(lit);
    }
    return rate;
}

// Every picture of one item type, of which the offer shows one.
PopupItemManager* AddItemPictures(Engine& engine, GameObject* popup, ItemType type, int order)
{
    // Name prefix, number of pictures and picture size for one item type.
    struct Look {
        const char* prefix;
        int count;
        Vec2 size;
    };
    // Indexed by the value of ItemType, so the rows must keep the order of that enumeration.
    static const Look looks[] = {{"ball", StoreItems::noOfBallItems, {1.25f, 1.25f}},
                                 {"flipper", StoreItems::noOfFlipperItems, {2.2f, 0.55f}},
                                 {"background", StoreItems::noOfBackgroundItems, {1.0f, 1.6f}}};
    const Look& look = looks[static_cast<int>(type)];
    // The three types' groups lie on the same spot of the card, so one at most should be active at
    // a time.
    GameObject* group = AddObject(engine, std::string(look.prefix) + "Pictures", popup, {0, itemPictureY});
    auto* pictures = group->AddComponent<PopupItemManager>();
    pictures->itemType = type;
    // A background gets a panel as its frame, 0.1 wider on each side: 1.2 by 1.8 behind a picture
    // of 1.0 by 1.6. The other types get a glow, and their itemBackGround is not set here.
    if (type == ItemType::background) {
        GameObject* backdrop = AddObject(engine, "Backdrop", group, {});
        AddPicture(*backdrop, "art/task_panel.svg", {look.size.x + 0.2f, look.size.y + 0.2f}, order + 1);
        pictures->itemBackGround = backdrop;
    } else {
        AddIcon(engine, group, "art/glow.svg", {}, 1.8f, order + 1);
    }
    // An item's number is its index in itemImages, so none may be skipped. The pictures lie on top
    // of each other and start hidden.
    for (int itemNo = 0; itemNo < look.count; ++itemNo) {
        GameObject* picture = AddObject(engine, "Item" + std::to_string(itemNo), group, {});
        AddItemPicture(engine, *picture, type, itemNo, look.size, order + 2);
        picture->SetActive(false);
        pictures->itemImages.push_back(picture);
    }
    group->SetActive(false);
    return pictures;
}

// Grows to 1.05 at 0.45 seconds and is back at 1 at 0.9. The first and last keys are equal, so
// that one beat runs into the next without a jump.
AnimationClip Pulsing(const std::string& path)
{
    AnimationClip clip(pulseSeconds, true);
    clip.Track(path, AnimatedProperty::ScaleUniform).Key(0, 1).Key(pulseSeconds / 2, 1.05f).Key(pulseSeconds, 1);
    return clip;
}

// Needs the popup's buttons to exist already: the animation's path and the Find below name them by
// their operations. Renaming an operation in AddUnlockItemPopup means renaming it here too.
void AddUnlockItemContent(Engine& engine, const Popup& popup, MenuController& menu)
{
    UnlockItemOffer& offer = menu.unlockItemOffer;
    offer.unlockPopup_ballItem = AddItemPictures(engine, popup.object, ItemType::ball, popup.order);
    offer.unlockPopup_flipperItem = AddItemPictures(engine, popup.object, ItemType::flipper, popup.order);
    offer.unlockPopup_backgroundItem = AddItemPictures(engine, popup.object, ItemType::background, popup.order);
    auto* manager = popup.object->AddComponent<UnlockPopupManager>();
    auto* animator = popup.object->AddComponent<Animator>();
    animator->AddState("WatchAndGetButtonAnimation", Pulsing("WatchAdToUnlockItem"));
    manager->popupAnimator = animator;
    manager->closePopupButton = popup.object->Find("CloseUnlockItemPopup");
    // The way out starts hidden; the manager holds it together with the animator.
    manager->closePopupButton->SetActive(false);
}

// Over everything but the video: it swallows the touches meant for the
// home screen while something loads behind it.
GameObject* AddInvisiblePopup(Engine& engine, GameObject* root)
{
    // It has a touch area and no picture. Its order, 1200, is above the popups at 1000, 1050 and
    // 1100, and its size reaches well past the smallest view.
    GameObject* popup = AddObject(engine, "InvisiblePopup", root, {});
    auto* area = popup->AddComponent<TouchArea>();
    area->size = backdropSize;
    area->order = rateOrder + 100;
    popup->SetActive(false);
    return popup;
}

// The pause: its button in the gear's corner during play, and its popup.
void AddPause(Engine& engine, GameObject* root)
{
    // On the root and not on the popup, so that hiding the popup or the pause button does not
    // switch the manager off.
    auto* pause = root->AddComponent<PauseManager>();
    using S = ButtonStyle;
    // No buttons are passed: they must be PauseButtons that know the manager, so the loop below
    // makes each component itself and leaves the look to DressButton.
    Popup popup = AddPopup(engine, root, "PausePopup", "Pause_Title", {});
    AddIcon(engine, popup.object, "art/glow.svg", {0, 0.9f}, 1.9f, popup.order + 1);
    AddIcon(engine, popup.object, "art/pause.svg", {0, 0.9f}, 1.1f, popup.order + 2);
    pause->pausePopup = popup.object;
    for (const ButtonSpec& look : {ButtonSpec{"Common_Continue", "ResumeGame", upperButtonY},
                                   ButtonSpec{"Common_Home", "GoHomeFromPause", lowerButtonY, S::secondary}}) {
        GameObject* object = AddObject(engine, look.operation, popup.object, {0, look.y});
        auto* made = object->AddComponent<PauseButton>();
        made->pause = pause;
        DressButton(engine, *made, look, popup.order);
        // At once: the press animation would wait for the game's time.
        made->buttonObject = nullptr;
    }

    // Two levels: the outer object is the one the manager holds and shows or hides, the content
    // carries the pictures and the touch.
    GameObject* button = AddObject(engine, "PauseButton", root, {});
    GameObject* content = AddObject(engine, "Content", button);
    AddPicture(*content, "art/button_round.svg", {pauseButtonSize, pauseButtonSize}, screenOrder + 1);
    AddIcon(engine, content, "art/pause.svg", {0, 0.02f}, pauseButtonSize * 0.55f, screenOrder + 2);
    auto* press = content->AddComponent<PauseButton>();
    SetUpButton(*press, {pauseButtonSize, pauseButtonSize}, screenOrder, "PauseGame");
    // Cleared after SetUpButton, for the same reason as on the popup's two buttons.
    press->buttonObject = nullptr;
    press->pause = pause;
    button->SetActive(false);
    pause->pauseButton = button;
}

} // namespace

// The error popup uses the order for popups over another screen and the rate popup the one over an
// end popup, while settings and pause keep the default.
void AddSmallPopups(Engine& engine, GameObject* root, MenuController& menu)
{
    using S = ButtonStyle;
    Popup error = AddPopup(engine, root, "ErrorPopup", "Error_Title",
                           {{"Common_Get50Gems", "WatchAdToGetGems", upperButtonY, S::video},
                            {"Common_Close", "CloseErrorPopup", lowerButtonY, S::secondary}},
                           overScreenOrder);
    AddMessage(engine, error, "Error_Message", "art/gem.svg");
    Popup rate = AddPopup(engine, root, "RatePopup", "Rate_Title",
                          {{"Rate_Button", "RateGame", upperButtonY},
                           {"Common_Later", "CloseRatePopup", lowerButtonY, S::secondary}},
                          rateOrder);
    // No picture here, as the stars take the room under the message.
    AddMessage(engine, rate, "Rate_Message", nullptr);
    menu.settings.ratePopupManager = AddRateStars(engine, rate);
    Popup settings = AddPopup(engine, root, "SettingsPopup", "Settings_Title",
                              {{"Common_Close", "CloseSettingsPopup", lowerButtonY, S::secondary}});
    menu.settings.settingsMenuManager = AddSettingsContent(engine, settings);
    menu.settings.settingsMenuPopup = settings.object;
    menu.settings.invisiblePopup = AddInvisiblePopup(engine, root);
    AddPause(engine, root);

    menu.settings.errorPopup = error.object;
    menu.settings.ratePopup = rate.object;
}

// Fills unlockItemOffer as well as the settings. The buttons made by AddPopup come first because
// AddUnlockItemContent looks one of them up.
void AddUnlockItemPopup(Engine& engine, GameObject* root, MenuController& menu)
{
    using S = ButtonStyle;
    Popup unlockItem = AddPopup(engine, root, "UnlockItemPopup", "Unlock_Title",
                                {{"Unlock_GetIt", "WatchAdToUnlockItem", upperButtonY, S::video},
                                 {"Unlock_LoseIt", "CloseUnlockItemPopup", lowerButtonY, S::secondary}});
    // One message per item type; the controller shows the offered type's.
    auto message = [&](const char* key) {
        // The three messages share one place. Their order is written from screenOrder, which is
        // the popup's order by default, so both must change together.
        return AddLabel(engine, unlockItem.object, key, {0, messageY}, 0.4f, screenOrder + 2);
    };
    menu.unlockItemOffer.ballUnlockMessage = message("Unlock_BallMessage");
    menu.unlockItemOffer.flipperUnlockMessage = message("Unlock_FlipperMessage");
    menu.unlockItemOffer.backgroundUnlockMessage = message("Unlock_BackgroundMessage");
    AddUnlockItemContent(engine, unlockItem, menu);
    menu.settings.unlockItemPopup = unlockItem.object;
}
