/*
 * Builds the missions screen and supplies the recipe for its rows. AddMissionScreens makes the
 * screen, an empty parent for the rows, the countdown and the two bottom buttons, then hands them
 * to MissionManager and to the menu settings. No row is made at that point: BuildRow runs when the
 * stored template is called, fills the given object and leaves references to its parts in that
 * row's MissionDisplayManager.
 */
#include "scene/MenuScreens.h"

#include "engine/GameObject.h"
#include "engine/TouchArea.h"
#include "menus/GemFlight.h"
#include "menus/MenuController.h"
#include "menus/MissionDisplayManager.h"
#include "menus/MissionManager.h"
#include "scene/PopupParts.h"
#include "scene/SceneParts.h"
#include "services/TextLocalizerUI.h"

#include <vector>

namespace {

// A row: the kind's picture at the left, the task over its bar, the reward
// (or, once paid, the check mark) at the right; the other way round in a
// language read from the right.
constexpr Vec2 rowSize{5.9f, 1.45f};
// Measured from centre to centre: with rows 1.45 high this leaves a gap of 0.3 between them.
constexpr float rowSpacing = 1.75f;
constexpr float rowsY = 0.45f;
constexpr float pictureX = -2.4f;
constexpr float pictureSize = 0.85f;
// The left edge of both the task text and the bar, not their centre. The picture ends at -2.4 +
// 0.425 = -1.975, just short of it, and text of full width ends at -1.85 + 3.45 = 1.6, before the
// reward's text area begins at 1.75.
constexpr float taskX = -1.85f;
constexpr float taskY = 0.3f;
constexpr float barY = -0.25f;
constexpr Vec2 barSize{2.45f, 0.38f};
constexpr float taskWidth = 3.45f;
constexpr float rewardX = 2.25f;
constexpr float checkSize = 0.8f;

constexpr float resetLabelY = -2.75f;
constexpr float countdownY = -3.25f;
constexpr float bottomButtonY = -4.35f;

// By MissionType: levels won, an endless run, boss levels, gems, baskets, bonuses.
constexpr const char* pictures[] = {"art/hoop.svg", "art/ball_basketball.svg", "art/crown.svg",
                                    "art/gem.svg",  "art/score_burst.svg",     "art/bonus_double.svg"};

void BuildRow(GameObject& row, int order)
{
    Engine& engine = row.engine();
    AddPicture(row, "art/task_panel.svg", rowSize, order);
    auto* display = row.AddComponent<MissionDisplayManager>();
    std::vector<GameObject*> parts;
    // Every kind's picture is made in the same place and hidden, with the mission type as its
    // index, so showing a mission means activating one of them. The count must match both the
    // pictures array and missionImages.
    for (int type = 0; type < 6; ++type) {
        GameObject* picture = AddIcon(engine, &row, pictures[type], {pictureX, 0}, pictureSize, order + 1);
        picture->SetActive(false);
        display->missionImages[type] = picture;
        parts.push_back(picture);
    }
    TextField* task =
        AddText(engine, &row, "Task", {taskX, taskY}, 0.3f, order + 2, textColor, taskWidth, TextAlign::Left);
    display->missionText = task->gameObject().AddComponent<TextLocalizerUI>();
    // Pictures are centred on their object, so half the bar's width is added to line its left end
    // up with the task: -1.85 + 1.225 = -0.625.
    GameObject* bar = AddObject(engine, "Bar", &row, {taskX + barSize.x / 2, barY});
    AddPicture(*bar, "art/bar_back.svg", barSize, order + 1);
    // Scaled from the end where the row begins.
    GameObject* fill = AddObject(engine, "Fill", bar, {-barSize.x / 2, 0});
    // The fill's origin is the bar's left end and its picture sits half a width further in.
    // Scaling the fill to 0.5 in x puts the picture's centre at 0.6125 with a width of 1.225, so
    // it still begins exactly at that end.
    GameObject* fillPicture = AddObject(engine, "Picture", fill, {barSize.x / 2, 0});
    AddPicture(*fillPicture, "art/bar.svg", barSize, order + 2);
    display->missionProgressBar = fill;
    // After the bar, where it reads whether the bar is empty or full.
    display->missionProgressText = AddText(engine, &row, "Progress", {taskX + barSize.x + 0.12f, barY}, 0.28f,
                                           order + 2, titleColor, taskWidth - barSize.x - 0.12f, TextAlign::Left);
    TextField* reward = AddText(engine, &row, "Reward", {rewardX, -0.3f}, 0.34f, order + 2, numberColor, 1.0f);
    // A child of the reward number, so hiding the reward hides its gem too.
    AddIcon(engine, &reward->gameObject(), "art/gem.svg", {0, 0.45f}, 0.46f, order + 2);
    display->reward = &reward->gameObject();
    display->missionRewardText = reward;
    // Shares the reward's place, so only one of the two should be visible at a time.
    GameObject* check = AddIcon(engine, &row, "art/check_mark.svg", {rewardX, 0}, checkSize, order + 2);
    check->SetActive(false);
    display->missionCompletedCheck = check;
    display->gemFlight = AddGemFlight(engine, &row, order + 5);
    // The fill and its picture are both listed because both offsets must change sign: the fill's
    // origin moves to the bar's right end and the picture extends leftwards from it, so progress
    // grows from the right.
    parts.insert(parts.end(), {&task->gameObject(), bar, fill, fillPicture, &display->missionProgressText->gameObject(),
                               &reward->gameObject(), check});
    FollowReadingDirection(&row, parts);
}

} // namespace

void AddMissionScreens(Engine& engine, GameObject* root, MenuController& menu)
{
    constexpr int order = screenOrder;
    GameObject* screen = AddFullScreen(engine, root, "MissionsPopup", {"Missions_Title", "Missions_Completed"});
    GameObject* rows = AddObject(engine, "Missions", screen, {0, rowsY});
    AddLabel(engine, screen, "Missions_ResetIn", {0, resetLabelY}, 0.32f, order + 2, subtitleColor);
    TextField* countdown = AddText(engine, screen, "Countdown", {0, countdownY}, 0.46f, order + 2, numberColor, 3);
    // Back and continue share a place: the controller shows one of them.
    TouchArea* back =
        AddButton(engine, screen, {"Common_Back", "CloseMissionsPopup", bottomButtonY, ButtonStyle::secondary}, order);
    TouchArea* next =
        AddButton(engine, screen, {"Common_Continue", "CloseMissionCompletedPopup", bottomButtonY}, order);
    auto* manager = screen->AddComponent<MissionManager>();
    manager->popupTopTransform = screen->Find("TopBar");
    manager->missionParentObj = rows;
    manager->distanceBtwnMissions = rowSpacing;
    manager->deadlineCountDownText = countdown;
    // The template outlives this call but captures nothing: order can be used inside it only
    // because it is a compile-time constant.
    manager->missionTemplate = [](GameObject& row) { BuildRow(row, order); };
    screen->SetActive(false);
    menu.settings.missionsPopup = screen;
    menu.settings.missionPopupBackButton = &back->gameObject();
    menu.settings.missionPopupContinueButton = &next->gameObject();
    // AddLabel names each label's object after its text key, so these paths must change together
    // with the keys passed to AddFullScreen.
    menu.settings.missionsTitle = screen->Find("TopBar/Missions_Title");
    menu.settings.missionCompletedTitle = screen->Find("TopBar/Missions_Completed");
}
