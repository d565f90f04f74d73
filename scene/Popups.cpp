#include "scene/Popups.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Renderable.h"
#include "engine/TouchArea.h"
#include "menus/MenuButton.h"
#include "menus/MenuController.h"
#include "scene/SceneParts.h"
#include "services/TextLocalizerUI.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The look of the menus: a card with a title banner, the popup's numbers and
// its buttons, over a dimmed board; above the board and below the dark layer
// of screen changes and the rewarded video. Every measurement of the menus is
// here, in world units, for the camera's smallest view (5.68 up and down, 3.2
// to either side).

namespace {

constexpr int screenOrder = 1000;
// The rate popup opens over an end popup.
constexpr int rateOrder = 1100;

// The card, centred a little above the middle of the screen, and its banner.
constexpr float popupY = 0.2f;
constexpr Vec2 panelSize{5.6f, 6.2f};
constexpr Vec2 ribbonSize{4.8f, 1.0f};
constexpr float ribbonY = 3.05f;
constexpr float titleHeight = 0.5f;
constexpr float titleWidth = 3.9f;
// Rows of the card, from the banner down.
constexpr float subtitleY = 2.05f;
constexpr float messageY = 1.75f;
constexpr float textWidth = 4.8f;
constexpr float upperButtonY = -0.95f;
constexpr float lowerButtonY = -2.2f;
// Icons either side of a centred number keep it centred whatever its width.
constexpr float flankX = 1.45f;
constexpr Vec2 backdropSize{40, 40};

constexpr Vec2 buttonSize{3.4f, 1.0f};
constexpr float labelHeight = 0.42f;
constexpr float buttonMargin = 0.5f;
// The video sign sits at the left end; the label takes the rest.
constexpr float videoIconSize = 0.5f;
constexpr float videoIconInset = 0.5f;

constexpr float popupOpenSeconds = 0.25f;
// As long as the board waits before a challenge or diamond level can start.
constexpr float taskShownSeconds = BoardController::taskDelay;
constexpr float taskY = 1.2f;
constexpr Vec2 taskSize{6.0f, 1.4f};

const Color titleColor = Color::FromHex(0xFFFFFF);
const Color subtitleColor = Color::FromHex(0xA9DCFF);
const Color textColor = Color::FromHex(0xE8F1FB);
const Color numberColor = Color::FromHex(0xFFD54A);
const Color backdropColor = Color::FromHex(0x02060C, 0.62f);

enum class ButtonStyle { primary, video, secondary };

struct ButtonSpec {
    const char* label;
    const char* operation;
    float y;
    ButtonStyle style = ButtonStyle::primary;
};

// Fills a popup's numbers each time it shows: the board settles them (gems
// added, level advanced) only right before the menus open the popup.
class PopupNumbers : public Component {
public:
    std::function<void()> fill;

protected:
    void OnEnable() override
    {
        if (fill)
            fill();
    }
};

GameObject* AddIcon(Engine& engine, GameObject* parent, const char* image, Vec2 at, float size, int order)
{
    GameObject* icon = AddObject(engine, "Icon", parent, at);
    AddPicture(*icon, image, {size, size}, order);
    return icon;
}

TextField* AddText(Engine& engine, GameObject* parent, const std::string& name, Vec2 at, float height, int order,
                   Color color, float maxWidth = textWidth, TextAlign align = TextAlign::Center)
{
    GameObject* object = AddObject(engine, name, parent, at);
    auto* text = object->AddComponent<TextField>();
    text->height = height;
    text->color = color;
    text->maxWidth = maxWidth;
    text->align = align;
    text->sortingOrder = order;
    return text;
}

// A text of the table, in the active language and its font.
GameObject* AddLabel(Engine& engine, GameObject* parent, const std::string& key, Vec2 at, float height, int order,
                     Color color = textColor, float maxWidth = textWidth)
{
    TextField* text = AddText(engine, parent, key, at, height, order, color, maxWidth);
    text->gameObject().AddComponent<TextLocalizerUI>()->key = key;
    return &text->gameObject();
}

// A number between two icons, for the popups' results.
TextField* AddFlankedNumber(Engine& engine, GameObject* parent, const char* name, const char* icon, float y,
                            float height, int order)
{
    for (float side : {-1.0f, 1.0f})
        AddIcon(engine, parent, icon, {side * flankX, y}, height * 0.95f, order + 1);
    return AddText(engine, parent, name, {0, y}, height, order + 2, numberColor, 2 * flankX - height);
}

TouchArea* AddButton(Engine& engine, GameObject* parent, const ButtonSpec& entry, int order)
{
    static const char* const faces[] = {"art/button_orange.svg", "art/button_blue.svg", "art/button_grey.svg"};
    GameObject* button = AddObject(engine, entry.operation, parent, {0, entry.y});
    AddPicture(*button, faces[static_cast<int>(entry.style)], buttonSize, order + 1);
    auto* area = button->AddComponent<TouchArea>();
    area->size = buttonSize;
    area->order = order;
    button->AddComponent<MenuButton>()->methodName = entry.operation;
    float left = -buttonSize.x / 2 + buttonMargin;
    float right = buttonSize.x / 2 - buttonMargin;
    if (entry.style == ButtonStyle::video) {
        float iconX = -buttonSize.x / 2 + videoIconInset;
        AddIcon(engine, button, "art/icon_video.svg", {iconX, 0.03f}, videoIconSize, order + 2);
        left = iconX + videoIconSize / 2 + 0.1f;
        right = buttonSize.x / 2 - buttonMargin / 2;
    }
    // A little above the middle: the button's lip is below.
    AddLabel(engine, button, entry.label, {(left + right) / 2, 0.03f}, labelHeight, order + 2, titleColor,
             right - left);
    return area;
}

struct Popup {
    GameObject* object;
    GameObject* ribbon;
    std::vector<Ref<TouchArea>> buttons;
    int order;
};

// The title in the banner; a popup with two outcomes has one title for each
// and shows one of them.
GameObject* AddTitle(Engine& engine, const Popup& popup, const char* key)
{
    return AddLabel(engine, popup.ribbon, key, {0, 0.02f}, titleHeight, popup.order + 2, titleColor, titleWidth);
}

Popup AddPopup(Engine& engine, GameObject* parent, const char* name, const char* titleKey,
               std::initializer_list<ButtonSpec> buttons, int order = screenOrder)
{
    GameObject* popup = AddObject(engine, name, parent, {0, popupY});
    AddPicture(*popup, "art/popup_panel.svg", panelSize, order);
    // Dims the board, not the gem counter the gems fly to.
    GameObject* backdrop = AddObject(engine, "Backdrop", popup, {0, -popupY});
    AddPicture(*backdrop, "", backdropSize, order - 1)->color = backdropColor;
    GameObject* ribbon = AddObject(engine, "Ribbon", popup, {0, ribbonY});
    AddPicture(*ribbon, "art/popup_ribbon.svg", ribbonSize, order + 1);
    Popup made{popup, ribbon, {}, order};
    if (titleKey)
        AddTitle(engine, made, titleKey);
    for (const ButtonSpec& entry : buttons)
        made.buttons.push_back(AddButton(engine, popup, entry, order));
    popup->SetActive(false);
    return made;
}

void WhenShown(GameObject* popup, std::function<void()> fill)
{
    popup->AddComponent<PopupNumbers>()->fill = std::move(fill);
}

void Show(GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

AnimationClip PopupOpening(const std::string& path)
{
    AnimationClip clip(popupOpenSeconds);
    clip.Track(path, AnimatedProperty::ScaleUniform).Key(0, 0.7f).Key(popupOpenSeconds, 1);
    return clip;
}

AnimationClip TaskAppearing(const std::string& path)
{
    AnimationClip clip(taskShownSeconds);
    clip.Track(path, AnimatedProperty::Visible).Key(0, 1).Key(taskShownSeconds, 0);
    clip.Track(path, AnimatedProperty::ScaleUniform).Key(0, 0.7f).Key(popupOpenSeconds, 1);
    return clip;
}

GameObject* AddHome(Engine& engine, GameObject* parent, MenuController& menu)
{
    GameObject* home = engine.CreateObject("Home", parent);
    // High on the screen: a touch in the lower part starts the level under it.
    const ButtonSpec buttons[] = {{"Home_Endless", "PlayEndlessMode", 2.3f},
                                  {"Home_DiamondLevel", "WatchAdToPlayDiamondLevel", 1.05f, ButtonStyle::video}};
    for (const ButtonSpec& entry : buttons)
        menu.homeButtons.push_back(&AddButton(engine, home, entry, screenOrder)->gameObject());
    // The start prompt under the buttons is the board's own.
    home->SetActive(false);
    return home;
}

void AddTotalGemCounter(Engine& engine, GameObject* parent, MenuController& menu)
{
    // The menus place the counter by its gem; the number reads leftwards from it.
    GameObject* counter = engine.CreateObject("TotalGemCounter", parent);
    // Small enough to fit the corner above the board's arch, where the menus
    // lift it on screens without a band above the arch.
    GameObject* content = AddObject(engine, "Content", counter);
    GameObject* pill = AddObject(engine, "Pill", content, {-0.385f, 0});
    AddPicture(*pill, "art/counter_pill.svg", {1.12f, 0.36f}, screenOrder + 1);
    AddIcon(engine, content, "art/gem.svg", {0, 0}, 0.32f, screenOrder + 2);
    menu.totalGemCounter = counter;
    menu.totalGemCountText = AddText(engine, content, "TotalGemCountText", {-0.21f, 0}, 0.27f, screenOrder + 2,
                                     titleColor, 0.7f, TextAlign::Right);
}

GameObject* AddSettingsButton(Engine& engine, GameObject* parent)
{
    // The settings popup itself is not built yet; the button marks its place.
    GameObject* settings = engine.CreateObject("SettingsButton", parent);
    AddPicture(*settings, "art/button_round.svg", {0.62f, 0.62f}, screenOrder + 1);
    AddIcon(engine, settings, "art/gear.svg", {0, 0.02f}, 0.38f, screenOrder + 2);
    return settings;
}

BoardController* Board() { return BoardController::instance; }

GameController* Game() { return GameController::instance; }

void AddSaveMeContent(Engine& engine, const Popup& popup)
{
    // The second chance and the shootout's extra balls share the card.
    GameObject* secondChance = AddTitle(engine, popup, "SaveMe_SecondChance");
    GameObject* extraBalls = AddTitle(engine, popup, "SaveMe_ExtraBalls");
    AddIcon(engine, popup.object, "art/glow.svg", {0, 0.75f}, 2.4f, popup.order + 1);
    AddIcon(engine, popup.object, "art/ball_basketball.svg", {0, 0.75f}, 1.4f, popup.order + 2);
    GameObject* decline = popup.object->Find("OpenFailPopup");
    GameObject* tryAgain = decline->Find("SaveMe_TryAgain");
    // A diamond level goes on to its result instead of starting again; the
    // decline says so without echoing the video button's "Keep Playing".
    GameObject* noThanks = AddLabel(engine, decline, "Common_NoThanks", tryAgain->localPosition.xy(), labelHeight,
                                    popup.order + 2, titleColor, buttonSize.x - 2 * buttonMargin);
    WhenShown(popup.object, [secondChance, extraBalls, tryAgain, noThanks] {
        BoardController* board = Board();
        bool shootout = board && board->shootout;
        bool diamond = Game() && Game()->gameMode == GameMode::diamond;
        Show(secondChance, !shootout);
        Show(extraBalls, shootout);
        Show(tryAgain, !diamond);
        Show(noThanks, diamond);
    });
}

void AddSuccessContent(Engine& engine, const Popup& popup)
{
    GameObject* normal = AddTitle(engine, popup, "Success_Title");
    GameObject* boss = AddTitle(engine, popup, "Success_BossTitle");
    GameObject* level = AddLabel(engine, popup.object, "Level_Number", {0, subtitleY}, 0.5f, popup.order + 2,
                                 subtitleColor);
    auto* levelNo = level->GetComponent<TextLocalizerUI>();
    levelNo->updatedInternally = true;
    AddLabel(engine, popup.object, "Success_GemsEarned", {0, 1.2f}, 0.38f, popup.order + 2);
    TextField* gems = AddFlankedNumber(engine, popup.object, "Gems", "art/gem.svg", 0.45f, 0.8f, popup.order);
    WhenShown(popup.object, [normal, boss, levelNo, gems] {
        BoardController* board = Board();
        bool bossLevel = board && board->bossLevel;
        Show(normal, !bossLevel);
        Show(boss, bossLevel);
        // The counter has already moved on to the next level.
        if (Game())
            levelNo->UpdateTextField({std::to_string(Game()->currentLevel - 1)});
        gems->text = "+" + std::to_string(board ? board->currentGemCount : 0);
    });
}

void AddEndlessContent(Engine& engine, const Popup& popup)
{
    AddLabel(engine, popup.object, "Endless_Score", {0, 2.15f}, 0.42f, popup.order + 2, subtitleColor);
    TextField* score = AddText(engine, popup.object, "Score", {0, 1.45f}, 1.0f, popup.order + 2, titleColor, 3);
    GameObject* best = AddLabel(engine, popup.object, "Common_Best", {0, 0.72f}, 0.34f, popup.order + 2,
                                subtitleColor);
    GameObject* newBest = AddLabel(engine, popup.object, "Endless_NewBest", {0, 0.72f}, 0.4f, popup.order + 2,
                                   numberColor);
    TextField* bestScore = AddFlankedNumber(engine, popup.object, "Best Score", "art/crown.svg", 0.2f, 0.5f,
                                            popup.order);
    WhenShown(popup.object, [score, best, newBest, bestScore] {
        BoardController* board = Board();
        bool beaten = board && board->bestScoreAchieved;
        score->text = std::to_string(board ? board->score : 0);
        bestScore->text = std::to_string(Game() ? Game()->bestScore : 0);
        Show(best, !beaten);
        Show(newBest, beaten);
    });
}

void AddChallengeEndContent(Engine& engine, const Popup& popup)
{
    GameObject* won = AddTitle(engine, popup, "ChallengeEnd_SuccessTitle");
    GameObject* lost = AddTitle(engine, popup, "ChallengeEnd_FailTitle");
    GameObject* ballIcons = AddObject(engine, "Basket Icons", popup.object, {});
    GameObject* starIcons = AddObject(engine, "Star Icons", popup.object, {});
    constexpr float resultY = 1.5f;
    constexpr float resultHeight = 0.7f;
    for (auto [icons, image] : {std::pair{ballIcons, "art/ball_basketball.svg"}, std::pair{starIcons, "art/star.svg"}})
        for (float side : {-1.0f, 1.0f})
            AddIcon(engine, icons, image, {side * flankX, resultY}, resultHeight, popup.order + 1);
    TextField* result = AddText(engine, popup.object, "Result", {0, resultY}, resultHeight, popup.order + 2,
                                numberColor, 2 * flankX - resultHeight);
    WhenShown(popup.object, [won, lost, ballIcons, starIcons, result] {
        BoardController* board = Board();
        bool stars = board && board->challengeType == ChallengeType::star;
        int done = board ? (stars ? board->collectedObjectCount : board->score) : 0;
        int target = board ? board->targetScore : 0;
        bool success = target > 0 && done >= target;
        Show(won, success);
        Show(lost, !success);
        Show(ballIcons, !stars);
        Show(starIcons, stars);
        result->text = std::to_string(done) + " / " + std::to_string(target);
    });
}

void AddDiamondContent(Engine& engine, const Popup& popup)
{
    AddLabel(engine, popup.object, "Diamond_Result", {0, subtitleY}, 0.4f, popup.order + 2, subtitleColor);
    TextField* diamonds = AddFlankedNumber(engine, popup.object, "Diamonds", "art/diamond.svg", 1.3f, 0.75f,
                                           popup.order);
    AddLabel(engine, popup.object, "Success_GemsEarned", {0, 0.3f}, 0.38f, popup.order + 2, subtitleColor);
    TextField* gems = AddFlankedNumber(engine, popup.object, "Gems", "art/gem.svg", -0.45f, 0.75f, popup.order);
    WhenShown(popup.object, [diamonds, gems] {
        BoardController* board = Board();
        if (!board)
            return;
        std::size_t laidOut = board->diamondLevel ? board->diamondLevel->children().size() : 0;
        diamonds->text = std::to_string(board->collectedObjectCount) + " / " + std::to_string(laidOut);
        gems->text = "+" + std::to_string(board->currentGemCount);
    });
}

// A message under the banner and a picture under the message.
void AddMessage(Engine& engine, const Popup& popup, const char* key, const char* picture)
{
    AddLabel(engine, popup.object, key, {0, messageY}, 0.36f, popup.order + 2);
    if (picture) {
        AddIcon(engine, popup.object, "art/glow.svg", {0, 0.45f}, 1.9f, popup.order + 1);
        AddIcon(engine, popup.object, picture, {0, 0.45f}, 1.1f, popup.order + 2);
    }
}

void AddTaskPopup(Engine& engine, GameObject* root, Animator& animator)
{
    GameObject* task = AddObject(engine, "TaskPopup", root, {0, taskY});
    AddPicture(*task, "art/task_panel.svg", taskSize, screenOrder);
    TextField* text = AddText(engine, task, "TaskText", {0, 0.03f}, 0.42f, screenOrder + 1, titleColor,
                              taskSize.x - 0.6f);
    // No key: the board writes the task, the localizer gives it its language's font.
    text->gameObject().AddComponent<TextLocalizerUI>();
    task->SetActive(false);
    animator.AddState("ChallengePopupAppearAnimation", TaskAppearing(task->name));
}

} // namespace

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
    menu->settingsMenuButton = AddSettingsButton(engine, root);

    using S = ButtonStyle;
    Popup saveMe = AddPopup(engine, root, "SaveMePopup", nullptr,
                            {{"SaveMe_Revive", "WatchAdToRevive", upperButtonY, S::video},
                             {"SaveMe_TryAgain", "OpenFailPopup", lowerButtonY, S::secondary}});
    AddSaveMeContent(engine, saveMe);
    Popup success = AddPopup(engine, root, "SuccessPopup", nullptr,
                             {{"Success_Claim5x", "WatchAdToDoubleGems", upperButtonY, S::video},
                              {"Common_Next", "Play", lowerButtonY}});
    AddSuccessContent(engine, success);
    Popup fail = AddPopup(engine, root, "FailPopup", "Endless_GameOver",
                          {{"Success_Claim5x", "WatchAdToDoubleGems", upperButtonY, S::video},
                           {"Endless_PlayAgain", "Play", lowerButtonY}});
    AddEndlessContent(engine, fail);
    Popup bossFail = AddPopup(engine, root, "BossLevelFailPopup", "BossFail_Title",
                              {{"Board_SkipLevel", "SkipBossLevel", upperButtonY, S::video},
                               {"Common_Replay", "Replay", lowerButtonY}});
    AddMessage(engine, bossFail, "BossFail_Message", "art/clock.svg");
    Popup challengeEnd = AddPopup(engine, root, "ChallengeLevelEndPopup", nullptr,
                                  {{"Common_Next", "Play", 0.1f},
                                   {"Common_Retry", "ReplayChallengeLevel", -1.05f},
                                   {"ChallengeEnd_GiveUp", "GiveChallengeUp", lowerButtonY, S::secondary}});
    AddChallengeEndContent(engine, challengeEnd);
    // A diamond level is played for a video, so its "next" leaves for the home screen.
    Popup diamond = AddPopup(engine, root, "DiamondLevelPopup", "Home_DiamondLevel",
                             {{"Common_Next", "GoToHomeScreen", lowerButtonY}});
    AddDiamondContent(engine, diamond);
    Popup challengeUnlocked = AddPopup(engine, root, "ChallengeUnlockedPopup", "ChallengeUnlocked_Title",
                                       {{"Common_Play", "OpenAndPlayChallenge", upperButtonY},
                                        {"Common_Later", "CloseChallengeUnlockedPopup", lowerButtonY, S::secondary}});
    AddMessage(engine, challengeUnlocked, "ChallengeUnlocked_Message", "art/star.svg");
    Popup error = AddPopup(engine, root, "ErrorPopup", "Error_Title",
                           {{"Common_Get50Gems", "WatchAdToGetGems", upperButtonY, S::video},
                            {"Common_Close", "CloseErrorPopup", lowerButtonY, S::secondary}});
    AddMessage(engine, error, "Error_Message", "art/gem.svg");
    // Back and continue share a place: the controller shows one of them.
    Popup missions = AddPopup(engine, root, "MissionsPopup", "Missions_Title",
                              {{"Common_Back", "CloseMissionsPopup", lowerButtonY, S::secondary},
                               {"Common_Continue", "CloseMissionCompletedPopup", lowerButtonY}});
    Popup unlockItem = AddPopup(engine, root, "UnlockItemPopup", "Unlock_Title",
                                {{"Unlock_GetIt", "WatchAdToUnlockItem", upperButtonY, S::video},
                                 {"Unlock_LoseIt", "CloseUnlockItemPopup", lowerButtonY, S::secondary}});
    // One message per item type; the controller shows the offered type's.
    auto message = [&](const char* key) {
        return AddLabel(engine, unlockItem.object, key, {0, messageY}, 0.4f, screenOrder + 2);
    };
    menu->unlockItemOffer.ballUnlockMessage = message("Unlock_BallMessage");
    menu->unlockItemOffer.flipperUnlockMessage = message("Unlock_FlipperMessage");
    menu->unlockItemOffer.backgroundUnlockMessage = message("Unlock_BackgroundMessage");
    Popup rate = AddPopup(engine, root, "RatePopup", "Rate_Title",
                          {{"Common_Later", "CloseRatePopup", lowerButtonY, S::secondary}}, rateOrder);
    AddMessage(engine, rate, "Rate_Message", "art/star.svg");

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

    AddTaskPopup(engine, root, *animator);

    root->SetActive(true);
    return menu;
}
