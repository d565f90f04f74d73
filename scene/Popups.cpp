#include "scene/Popups.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Renderable.h"
#include "engine/TouchArea.h"
#include "menus/MenuButton.h"
#include "menus/MenuController.h"
#include "services/TextLocalizerUI.h"

#include <string>
#include <utility>
#include <vector>

// The look of the menus: plain panels and labelled buttons above the board,
// below the dark layer of screen changes and the rewarded video.

static constexpr int screenOrder = 1000;
// The rate popup opens over an end popup.
static constexpr int rateOrder = 1100;
static constexpr Vec2 panelSize{5.6f, 4.8f};
static constexpr Vec2 buttonSize{2.5f, 0.8f};
static constexpr float popupOpenSeconds = 0.25f;
// As long as the board waits before a challenge or diamond level can start.
static constexpr float taskShownSeconds = 2.5f;

static const Color panelColor = Color::FromHex(0x0B1320, 0.92f);
static const Color buttonColor = Color::FromHex(0xFF8A3D);
static const Color videoButtonColor = Color::FromHex(0x3DB8FF);
static const Color titleColor = Color::FromHex(0xFFD27F);

static GameObject* AddLabel(Engine& engine, GameObject* parent, const std::string& key, Vec2 at, float height,
                            int order, Color color = {})
{
    GameObject* label = engine.CreateObject(key, parent);
    label->localPosition = {at.x, at.y, 0};
    auto* text = label->AddComponent<TextField>();
    text->height = height;
    text->color = color;
    text->sortingOrder = order;
    label->AddComponent<TextLocalizerUI>()->key = key;
    return label;
}

static SpriteRenderer* AddPanel(GameObject* object, Vec2 size, Color color, int order)
{
    auto* panel = object->AddComponent<SpriteRenderer>();
    panel->size = size;
    panel->color = color;
    panel->sortingOrder = order;
    return panel;
}

struct ButtonSpec {
    const char* label;
    const char* operation;
    Vec2 at;
    bool video = false;
};

static TouchArea* AddButton(Engine& engine, GameObject* parent, const ButtonSpec& entry, int order)
{
    GameObject* button = engine.CreateObject(entry.operation, parent);
    button->localPosition = {entry.at.x, entry.at.y, 0};
    AddPanel(button, buttonSize, entry.video ? videoButtonColor : buttonColor, order + 1);
    auto* area = button->AddComponent<TouchArea>();
    area->size = buttonSize;
    area->order = order;
    button->AddComponent<MenuButton>()->methodName = entry.operation;
    AddLabel(engine, button, entry.label, {0, 0}, 0.4f, order + 2);
    return area;
}

struct Popup {
    GameObject* object;
    std::vector<Ref<TouchArea>> buttons;
};

static Popup AddPopup(Engine& engine, GameObject* parent, const char* name, const char* titleKey,
                      std::initializer_list<ButtonSpec> buttons, int order = screenOrder)
{
    GameObject* popup = engine.CreateObject(name, parent);
    popup->localPosition = {0, 0.3f, 0};
    AddPanel(popup, panelSize, panelColor, order);
    AddLabel(engine, popup, titleKey, {0, 1.5f}, 0.6f, order + 2, titleColor);
    Popup made{popup, {}};
    for (const ButtonSpec& entry : buttons)
        made.buttons.push_back(AddButton(engine, popup, entry, order));
    popup->SetActive(false);
    return made;
}

static AnimationClip PopupOpening(const std::string& path)
{
    AnimationClip clip(popupOpenSeconds);
    clip.Track(path, AnimatedProperty::ScaleUniform).Key(0, 0.7f).Key(popupOpenSeconds, 1);
    return clip;
}

static AnimationClip TaskAppearing(const std::string& path)
{
    AnimationClip clip(taskShownSeconds);
    clip.Track(path, AnimatedProperty::Visible).Key(0, 1).Key(taskShownSeconds, 0);
    clip.Track(path, AnimatedProperty::ScaleUniform).Key(0, 0.7f).Key(popupOpenSeconds, 1);
    return clip;
}

static GameObject* AddHome(Engine& engine, GameObject* parent, MenuController& menu)
{
    GameObject* home = engine.CreateObject("Home", parent);
    // High on the screen: a touch in the lower part starts the level under it.
    const ButtonSpec buttons[] = {{"Home_Endless", "PlayEndlessMode", {-1.45f, 2.6f}},
                                  {"Home_DiamondLevel", "WatchAdToPlayDiamondLevel", {1.45f, 2.6f}, true}};
    for (const ButtonSpec& entry : buttons)
        menu.homeButtons.push_back(&AddButton(engine, home, entry, screenOrder)->gameObject());
    // The start prompt under the buttons is the board's own.
    home->SetActive(false);
    return home;
}

static void AddTotalGemCounter(Engine& engine, GameObject* parent, MenuController& menu)
{
    GameObject* counter = engine.CreateObject("TotalGemCounter", parent);
    GameObject* gem = engine.CreateObject("Gem", counter);
    gem->localRotation = 45;
    AddPanel(gem, {0.3f, 0.3f}, Color::FromHex(0x4FE3C1), screenOrder + 1);
    GameObject* number = engine.CreateObject("TotalGemCountText", counter);
    number->localPosition = {-0.3f, 0, 0};
    auto* text = number->AddComponent<TextField>();
    text->height = 0.4f;
    text->align = TextAlign::Right;
    text->sortingOrder = screenOrder + 1;
    menu.totalGemCounter = counter;
    menu.totalGemCountText = text;
}

MenuController* AddMenuScreens(Engine& engine)
{
    GameObject* root = engine.CreateObject("Menus");
    // Wakes once its scene values are in place.
    root->SetActive(false);
    auto* menu = root->AddComponent<MenuController>();
    auto* animator = root->AddComponent<Animator>();
    menu->popupAnimator = animator;
    // Entered at the first frame, so that nothing opens by itself.
    animator->AddState("Idle", AnimationClip());

    menu->home = AddHome(engine, root, *menu);
    AddTotalGemCounter(engine, root, *menu);
    // The settings popup itself is not built yet; the button marks its place.
    GameObject* settings = engine.CreateObject("SettingsButton", root);
    AddPanel(settings, {0.6f, 0.6f}, Color::FromHex(0x2A3A55), screenOrder + 1);
    menu->settingsMenuButton = settings;

    Popup saveMe = AddPopup(engine, root, "SaveMePopup", "SaveMe_SecondChance",
                            {{"SaveMe_Revive", "WatchAdToRevive", {0, 0.2f}, true},
                             {"SaveMe_TryAgain", "OpenFailPopup", {0, -1.0f}}});
    Popup success = AddPopup(engine, root, "SuccessPopup", "Success_Title",
                             {{"Success_Claim5x", "WatchAdToDoubleGems", {0, 0.2f}, true},
                              {"Common_Next", "Play", {0, -1.0f}}});
    Popup fail = AddPopup(engine, root, "FailPopup", "Endless_GameOver",
                          {{"Success_Claim5x", "WatchAdToDoubleGems", {0, 0.2f}, true},
                           {"Endless_PlayAgain", "Play", {0, -1.0f}}});
    Popup bossFail = AddPopup(engine, root, "BossLevelFailPopup", "BossFail_Title",
                              {{"Board_SkipLevel", "SkipBossLevel", {0, 0.2f}, true},
                               {"Common_Replay", "Replay", {0, -1.0f}}});
    Popup challengeEnd = AddPopup(engine, root, "ChallengeLevelEndPopup", "Home_Challenges",
                                  {{"Common_Next", "Play", {0, 0.5f}},
                                   {"Common_Retry", "ReplayChallengeLevel", {0, -0.5f}},
                                   {"ChallengeEnd_GiveUp", "GiveChallengeUp", {0, -1.5f}}});
    // A diamond level is played for a video, so its "next" leaves for the home screen.
    Popup diamond = AddPopup(engine, root, "DiamondLevelPopup", "Home_DiamondLevel",
                             {{"Common_Next", "GoToHomeScreen", {0, -1.0f}}});
    Popup challengeUnlocked = AddPopup(engine, root, "ChallengeUnlockedPopup", "ChallengeUnlocked_Title",
                                       {{"Common_Play", "OpenAndPlayChallenge", {0, 0.2f}},
                                        {"Common_Later", "CloseChallengeUnlockedPopup", {0, -1.0f}}});
    Popup error = AddPopup(engine, root, "ErrorPopup", "Error_Title",
                           {{"Common_Get50Gems", "WatchAdToGetGems", {0, 0.2f}, true},
                            {"Common_Close", "CloseErrorPopup", {0, -1.0f}}});
    // Back and continue share a place: the controller shows one of them.
    Popup missions = AddPopup(engine, root, "MissionsPopup", "Missions_Title",
                              {{"Common_Back", "CloseMissionsPopup", {0, -1.0f}},
                               {"Common_Continue", "CloseMissionCompletedPopup", {0, -1.0f}}});
    Popup unlockItem = AddPopup(engine, root, "UnlockItemPopup", "Unlock_Title",
                                {{"Unlock_GetIt", "WatchAdToUnlockItem", {0, -0.4f}, true},
                                 {"Unlock_LoseIt", "CloseUnlockItemPopup", {0, -1.5f}}});
    // One message per item type; the controller shows the offered type's.
    auto message = [&](const char* key) {
        return AddLabel(engine, unlockItem.object, key, {0, 0.6f}, 0.4f, screenOrder + 2);
    };
    menu->ballUnlockMessage = message("Unlock_BallMessage");
    menu->flipperUnlockMessage = message("Unlock_FlipperMessage");
    menu->backgroundUnlockMessage = message("Unlock_BackgroundMessage");
    Popup rate = AddPopup(engine, root, "RatePopup", "Rate_Title",
                          {{"Common_Later", "CloseRatePopup", {0, -1.0f}}}, rateOrder);

    menu->saveMePopup = saveMe.object;
    menu->successPopup = success.object;
    menu->successPopupButtons = std::move(success.buttons);
    menu->failPopup = fail.object;
    menu->failPopupButtons = std::move(fail.buttons);
    menu->bossLevelFailPopup = bossFail.object;
    menu->challengeLevelEndPopup = challengeEnd.object;
    menu->diamondLevelPopup = diamond.object;
    menu->challengeUnlockedPopup = challengeUnlocked.object;
    menu->errorPopup = error.object;
    menu->missionsPopup = missions.object;
    menu->missionPopupBackButton = &missions.buttons[0]->gameObject();
    menu->missionPopupContinueButton = &missions.buttons[1]->gameObject();
    menu->unlockItemPopup = unlockItem.object;
    menu->ratePopup = rate.object;

    for (const auto& [state, popup] : {std::pair{"SaveMePopupAnimation", saveMe.object},
                                       std::pair{"SuccessPopupOpenAnimation", success.object},
                                       std::pair{"FailPopupAnimation", fail.object},
                                       std::pair{"BossLevelFailPopupAnimation", bossFail.object},
                                       std::pair{"ChallengeLevelEndPopupAnimation", challengeEnd.object},
                                       std::pair{"DiamondLevelPopupAnimation", diamond.object},
                                       std::pair{"ChallengeUnlockedPopupAnimation", challengeUnlocked.object}})
        animator->AddState(state, PopupOpening(popup->name));

    GameObject* task = engine.CreateObject("TaskPopup", root);
    task->localPosition = {0, 1.2f, 0};
    AddPanel(task, {6.0f, 1.4f}, panelColor, screenOrder);
    GameObject* taskText = engine.CreateObject("TaskText", task);
    auto* text = taskText->AddComponent<TextField>();
    text->height = 0.4f;
    text->maxWidth = 5.6f;
    text->color = titleColor;
    text->sortingOrder = screenOrder + 1;
    task->SetActive(false);
    animator->AddState("ChallengePopupAppearAnimation", TaskAppearing(task->name));

    root->SetActive(true);
    return menu;
}
