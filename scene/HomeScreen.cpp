#include "scene/MenuScreens.h"

#include "engine/Engine.h"
#include "menus/ButtonManager.h"
#include "menus/HomeButtonsManager.h"
#include "menus/MenuController.h"
#include "scene/PopupParts.h"
#include "scene/SceneParts.h"

namespace {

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
    AddIndicatorMark(button, {(left ? 1 : -1) * (edgeButtonSize.x / 2 - 0.2f), edgeButtonSize.y / 2 - 0.16f}, order);
}

GameObject* AddEdgeButton(Engine& engine, GameObject* home, const EdgeButton& entry, int order)
{
    float side = entry.left ? -1.0f : 1.0f;
    GameObject* button = AddObject(engine, entry.operation, home, {side * edgeStartX, entry.y});
    button->tag = entry.tag ? entry.tag : "";
    AddPicture(*button, entry.left ? "art/button_blue.svg" : "art/button_orange.svg", edgeButtonSize, order + 1);
    ButtonManager* manager = MakeButton(*button, edgeButtonSize, order, entry.operation);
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
        menu.settings.homeButtons.push_back(button);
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
    menu.settings.homeButtons.push_back(diamond);
    menu.settings.homeButtonsManager = manager;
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
    menu.settings.totalGemCounter = counter;
    menu.settings.totalGemCountText = AddText(engine, content, "TotalGemCountText", {-0.21f, 0}, 0.27f, screenOrder + 2,
                                              titleColor, 0.7f, TextAlign::Right);
    // From the left corner, where a right-to-left row puts it, the number
    // reads rightwards from the gem: the counter is the mirror of itself.
    FollowReadingDirection(counter, {pill, &menu.settings.totalGemCountText->gameObject()});
}

GameObject* AddSettingsButton(Engine& engine, GameObject* parent)
{
    // The menus place the button; its content finds room beside the arch.
    GameObject* settings = engine.CreateObject("SettingsButton", parent);
    GameObject* content = AddObject(engine, "Content", settings);
    GameObject* face = AddObject(engine, "Face", content);
    AddPicture(*face, "art/button_round.svg", {settingsButtonSize, settingsButtonSize}, screenOrder + 1);
    AddIcon(engine, face, "art/gear.svg", {0, 0.02f}, settingsButtonSize * 0.6f, screenOrder + 2);
    MakeButton(*content, {settingsButtonSize, settingsButtonSize}, screenOrder, "OpenSettingsPopup");
    return settings;
}

} // namespace

void AddHomeScreen(Engine& engine, GameObject* root, MenuController& menu)
{
    menu.settings.home = AddHome(engine, root, menu);
    AddTotalGemCounter(engine, root, menu);
    menu.settings.settingsMenuButton = AddSettingsButton(engine, root);
}
