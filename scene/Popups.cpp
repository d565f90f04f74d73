#include "scene/Popups.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Renderable.h"
#include "engine/TouchArea.h"
#include "menus/ButtonManager.h"
#include "menus/HomeButtonsManager.h"
#include "menus/MenuController.h"
#include "menus/PopupItemManager.h"
#include "menus/RateManager.h"
#include "menus/UnlockPopupManager.h"
#include "scene/SceneParts.h"
#include "services/SettingsMenuManager.h"
#include "services/TextLocalizerUI.h"
#include "store/StoreItems.h"

#include <array>
#include <cstdio>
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

// A video button without a video: greyed out, and its touch area off.
const Color videoCoverColor = Color::FromHex(0x4A5563, 0.78f);

// The home screen's edge buttons: a pill whose outer end runs off the screen
// edge by a device-dependent part of its width; HomeButtonsManager keeps its
// icon and label in the part that shows.
constexpr Vec2 edgeButtonSize{2.0f, 1.3f};
constexpr float edgeIconSize = 0.56f;
constexpr float edgeLabelHeight = 0.3f;
constexpr float edgeLabelWidth = 1.25f;
// Off the screen at either side, on every screen class.
constexpr float edgeStartX = 6;
constexpr float endlessY = 1.65f;
constexpr float rightColumnY[] = {3.1f, 1.65f, 0.2f};
constexpr float diamondY = 0.2f;
constexpr Vec2 diamondButtonSize{2.9f, 1.0f};
constexpr float settingsButtonSize = 0.8f;
// What a gem item costs in the ball, flipper and background store.
constexpr std::array<int, 3> storeItemPrice{200, 200, 300};

// The settings popup: one row per switch, label left and switch right.
constexpr float settingsRowY[] = {1.35f, 0.05f};
constexpr float settingsLabelX = -2.35f;
constexpr float settingsLabelWidth = 2.9f;
constexpr float switchX = 1.55f;
constexpr Vec2 switchSize{1.6f, 0.9f};

// The rate popup's five stars, lit up to the one touched.
constexpr float starY = 0.45f;
constexpr float starSpacing = 0.98f;
constexpr float starSize = 0.86f;
const Color unlitStarColor = Color::FromHex(0x30415A);

// The offered item's picture on the unlock item popup.
constexpr float itemPictureY = 0.45f;
constexpr float pulseSeconds = 0.9f;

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

// Makes the object a button of this size that presses in and runs the
// operation; a null operation leaves the call out (a rate star).
ButtonManager* MakeButton(GameObject& object, Vec2 size, int order, const char* operation)
{
    auto* area = object.AddComponent<TouchArea>();
    area->size = size;
    area->order = order;
    auto* button = object.AddComponent<ButtonManager>();
    if (operation) {
        button->methodName = operation;
        button->buttonObject = &object;
    }
    button->coll = area;
    return button;
}

// Over the whole button, label included, until a video is ready.
void AddVideoCover(ButtonManager& button, Vec2 size, int order)
{
    GameObject* cover = AddObject(button.gameObject().engine(), "VideoCover", &button.gameObject(), {});
    AddPicture(*cover, "art/button_grey.svg", size, order + 3)->color = videoCoverColor;
    button.buttonOff = cover;
}

TouchArea* AddButton(Engine& engine, GameObject* parent, const ButtonSpec& entry, int order)
{
    static const char* const faces[] = {"art/button_orange.svg", "art/button_blue.svg", "art/button_grey.svg"};
    GameObject* button = AddObject(engine, entry.operation, parent, {0, entry.y});
    AddPicture(*button, faces[static_cast<int>(entry.style)], buttonSize, order + 1);
    ButtonManager* manager = MakeButton(*button, buttonSize, order, entry.operation);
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
    if (entry.style == ButtonStyle::video)
        AddVideoCover(*manager, buttonSize, order);
    return manager->coll.get();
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

struct EdgeButton {
    const char* label;
    const char* operation;
    const char* icon;
    const char* tag;
    Ref<GameObject> HomeButtonsManager::*field;
    bool left;
    float y;
};

// A mark in the button's inner top corner: something in there is waiting.
void AddIndicator(ButtonManager& button, bool left, int order)
{
    Vec2 at{(left ? 1 : -1) * (edgeButtonSize.x / 2 - 0.2f), edgeButtonSize.y / 2 - 0.16f};
    button.buttonIndicatorTemplate = [at, order](GameObject& mark) {
        mark.localPosition = {at.x, at.y, 0};
        AddPicture(mark, "art/glow.svg", {0.5f, 0.5f}, order + 3);
        AddPicture(*AddObject(mark.engine(), "Dot", &mark, {}), "art/gem.svg", {0.3f, 0.3f}, order + 4);
    };
    button.buttonIndicator = button.gameObject().engine().Instantiate(button.buttonIndicatorTemplate, "ButtonIndicator",
                                                                      &button.gameObject());
    button.buttonIndicator->SetActive(false);
}

GameObject* AddEdgeButton(Engine& engine, GameObject* home, const EdgeButton& entry, int order)
{
    float side = entry.left ? -1.0f : 1.0f;
    GameObject* button = AddObject(engine, entry.operation, home, {side * edgeStartX, entry.y});
    button->tag = entry.tag ? entry.tag : "";
    AddPicture(*button, entry.left ? "art/button_blue.svg" : "art/button_orange.svg", edgeButtonSize, order + 1);
    ButtonManager* manager = MakeButton(*button, edgeButtonSize, order, entry.operation);
    manager->itemPrice = storeItemPrice;
    if (entry.tag)
        AddIndicator(*manager, entry.left, order);
    GameObject* content = AddObject(engine, "Content", button, {});
    AddIcon(engine, content, entry.icon, {0, 0.22f}, edgeIconSize, order + 2);
    AddLabel(engine, content, entry.label, {0, -0.33f}, edgeLabelHeight, order + 2, titleColor, edgeLabelWidth);
    return button;
}

GameObject* AddHome(Engine& engine, GameObject* parent, MenuController& menu)
{
    GameObject* home = engine.CreateObject("Home", parent);
    auto* manager = home->AddComponent<HomeButtonsManager>();
    using H = HomeButtonsManager;
    // High on the screen: a touch in the lower part starts the level under it.
    const EdgeButton edgeButtons[] = {
        {"Home_Endless", "PlayEndlessMode", "art/ball_basketball.svg", nullptr, &H::endlessModeButton, true, endlessY},
        {"Home_Store", "OpenBallStore", "art/gem.svg", "HomeStoreButton", &H::storeButton, false, rightColumnY[0]},
        {"Home_Missions", "OpenMissionsPopup", "art/check_mark.svg", nullptr, &H::missionsButton, false,
         rightColumnY[1]},
        {"Home_Challenges", "OpenChallengesPopup", "art/star.svg", "ChallengeButton", &H::challengesButton, false,
         rightColumnY[2]},
    };
    for (const EdgeButton& entry : edgeButtons) {
        GameObject* button = AddEdgeButton(engine, home, entry, screenOrder);
        manager->*entry.field = button;
        menu.homeButtons.push_back(button);
    }
    manager->buttonSprite = manager->endlessModeButton->GetComponent<SpriteRenderer>();
    // The best endless score, under the endless label.
    GameObject* best = AddObject(engine, "BestScore", home->Find("PlayEndlessMode/Content"), {0, -0.95f});
    AddPicture(*best, "art/counter_pill.svg", {1.3f, 0.42f}, screenOrder + 1);
    AddIcon(engine, best, "art/crown.svg", {-0.42f, 0.01f}, 0.32f, screenOrder + 2);
    manager->bestScoreText = AddText(engine, best, "BestScoreText", {0.14f, 0}, 0.28f, screenOrder + 2, numberColor,
                                     0.8f);
    GameObject* diamond = AddObject(engine, "WatchAdToPlayDiamondLevel", home, {0, diamondY});
    AddPicture(*diamond, "art/button_blue.svg", diamondButtonSize, screenOrder + 1);
    ButtonManager* video = MakeButton(*diamond, diamondButtonSize, screenOrder, "WatchAdToPlayDiamondLevel");
    AddIcon(engine, diamond, "art/diamond.svg", {-diamondButtonSize.x / 2 + 0.42f, 0.03f}, 0.5f, screenOrder + 2);
    AddIcon(engine, diamond, "art/icon_video.svg", {diamondButtonSize.x / 2 - 0.4f, 0.03f}, 0.4f, screenOrder + 2);
    AddLabel(engine, diamond, "Home_DiamondLevel", {0, 0.03f}, 0.34f, screenOrder + 2, titleColor,
             diamondButtonSize.x - 1.6f);
    AddVideoCover(*video, diamondButtonSize, screenOrder);
    manager->diamondLevelButton = diamond;
    menu.homeButtons.push_back(diamond);
    menu.homeButtonsManager = manager;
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
    GameObject* settings = engine.CreateObject("SettingsButton", parent);
    AddPicture(*settings, "art/button_round.svg", {settingsButtonSize, settingsButtonSize}, screenOrder + 1);
    AddIcon(engine, settings, "art/gear.svg", {0, 0.02f}, settingsButtonSize * 0.6f, screenOrder + 2);
    MakeButton(*settings, {settingsButtonSize, settingsButtonSize}, screenOrder, "OpenSettingsPopup");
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

// One switch of the settings popup: on, a blue face with a ticked box; off,
// the off mark over it, a grey face with an empty box, so that the state
// reads by its shape and not by its colour alone.
GameObject* AddSwitchRow(Engine& engine, const Popup& popup, const char* label, const char* operation, float y)
{
    AddText(engine, popup.object, std::string(label) + "Row", {settingsLabelX, y}, 0.4f, popup.order + 2, textColor,
            settingsLabelWidth, TextAlign::Left)
        ->gameObject()
        .AddComponent<TextLocalizerUI>()
        ->key = label;
    GameObject* toggle = AddObject(engine, operation, popup.object, {switchX, y});
    AddPicture(*toggle, "art/button_blue.svg", switchSize, popup.order + 1);
    MakeButton(*toggle, switchSize, popup.order, operation);
    AddIcon(engine, toggle, "art/check_box.svg", {0, 0.03f}, 0.56f, popup.order + 2);
    AddIcon(engine, toggle, "art/check_mark.svg", {0, 0.06f}, 0.42f, popup.order + 3);
    GameObject* off = AddObject(engine, "OffMark", toggle, {});
    AddPicture(*off, "art/button_grey.svg", switchSize, popup.order + 4);
    AddIcon(engine, off, "art/check_box.svg", {0, 0.03f}, 0.56f, popup.order + 5);
    off->SetActive(false);
    return off;
}

SettingsMenuManager* AddSettingsContent(Engine& engine, const Popup& popup)
{
    auto* settings = popup.object->AddComponent<SettingsMenuManager>();
    settings->soundFXOffToggle = AddSwitchRow(engine, popup, "Settings_Sound", "ToggleSoundEffects", settingsRowY[0]);
    settings->hapticOffToggle = AddSwitchRow(engine, popup, "Settings_Haptics", "ToggleHapticFeedBack",
                                             settingsRowY[1]);
    return settings;
}

RateManager* AddRateStars(Engine& engine, const Popup& popup)
{
    auto* rate = popup.object->AddComponent<RateManager>();
    for (int starNo = 1; starNo <= 5; ++starNo) {
        GameObject* star = AddObject(engine, "Star" + std::to_string(starNo), popup.object,
                                     {(starNo - 3) * starSpacing, starY});
        AddPicture(*star, "art/star.svg", {starSize, starSize}, popup.order + 1)->color = unlitStarColor;
        ButtonManager* button = MakeButton(*star, {starSpacing, starSpacing}, popup.order, nullptr);
        button->isRateStarButton = true;
        button->starNo = starNo;
        GameObject* lit = AddIcon(engine, star, "art/star.svg", {}, starSize, popup.order + 2);
        lit->SetActive(false);
        rate->rateStars.push_back(lit);
    }
    return rate;
}

// Every picture of one item type, of which the offer shows one.
PopupItemManager* AddItemPictures(Engine& engine, GameObject* popup, ItemType type, int order)
{
    struct Look {
        const char* prefix;
        int count;
        Vec2 size;
    };
    static const Look looks[] = {{"ball", StoreItems::noOfBallItems, {1.25f, 1.25f}},
                                 {"flipper", StoreItems::noOfFlipperItems, {2.2f, 0.55f}},
                                 {"background", StoreItems::noOfBackgroundItems, {1.0f, 1.6f}}};
    const Look& look = looks[static_cast<int>(type)];
    GameObject* group = AddObject(engine, std::string(look.prefix) + "Pictures", popup, {0, itemPictureY});
    auto* pictures = group->AddComponent<PopupItemManager>();
    pictures->itemType = type;
    if (type == ItemType::background) {
        GameObject* backdrop = AddObject(engine, "Backdrop", group, {});
        AddPicture(*backdrop, "art/task_panel.svg", {look.size.x + 0.2f, look.size.y + 0.2f}, order + 1);
        pictures->itemBackGround = backdrop;
    } else {
        AddIcon(engine, group, "art/glow.svg", {}, 1.8f, order + 1);
    }
    for (int itemNo = 0; itemNo < look.count; ++itemNo) {
        char number[12];
        std::snprintf(number, sizeof number, "%02d", itemNo);
        std::string image = std::string("art/store/") + look.prefix + "_" + number + "_" +
                            StoreItems::GetItemName(type, itemNo) + ".svg";
        GameObject* picture = AddObject(engine, "Item" + std::to_string(itemNo), group, {});
        AddPicture(*picture, image.c_str(), look.size, order + 2);
        picture->SetActive(false);
        pictures->itemImages.push_back(picture);
    }
    group->SetActive(false);
    return pictures;
}

AnimationClip Pulsing(const std::string& path)
{
    AnimationClip clip(pulseSeconds, true);
    clip.Track(path, AnimatedProperty::ScaleUniform).Key(0, 1).Key(pulseSeconds / 2, 1.05f).Key(pulseSeconds, 1);
    return clip;
}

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
    manager->closePopupButton->SetActive(false);
}

// Over everything but the video: it swallows the touches meant for the
// home screen while something loads behind it.
GameObject* AddInvisiblePopup(Engine& engine, GameObject* root)
{
    GameObject* popup = AddObject(engine, "InvisiblePopup", root, {});
    auto* area = popup->AddComponent<TouchArea>();
    area->size = backdropSize;
    area->order = rateOrder + 100;
    popup->SetActive(false);
    return popup;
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
    AddUnlockItemContent(engine, unlockItem, *menu);
    Popup rate = AddPopup(engine, root, "RatePopup", "Rate_Title",
                          {{"Rate_Button", "RateGame", upperButtonY},
                           {"Common_Later", "CloseRatePopup", lowerButtonY, S::secondary}},
                          rateOrder);
    AddMessage(engine, rate, "Rate_Message", nullptr);
    menu->ratePopupManager = AddRateStars(engine, rate);
    Popup settings = AddPopup(engine, root, "SettingsPopup", "Settings_Title",
                              {{"Common_Close", "CloseSettingsPopup", lowerButtonY, S::secondary}});
    menu->settingsMenuManager = AddSettingsContent(engine, settings);
    menu->settingsMenuPopup = settings.object;
    menu->invisiblePopup = AddInvisiblePopup(engine, root);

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
