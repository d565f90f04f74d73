#include "scene/Popups.h"

#include "board/BoardController.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "menus/FocusNavigator.h"
#include "menus/MenuController.h"
#include "scene/MenuScreens.h"
#include "scene/PopupParts.h"
#include "scene/SceneParts.h"
#include "services/TextLocalizerUI.h"
#include "store/StoreItems.h"

#include <string>

namespace {

// As long as the board waits before a challenge or diamond level can start.
constexpr float taskShownSeconds = BoardController::taskDelay;
constexpr float taskY = 1.2f;
constexpr Vec2 taskSize{6.0f, 1.4f};
// Under every popup and its backdrop: a popup that opens while the task
// shows stands in front of it.
constexpr int taskOrder = screenOrder - 5;
constexpr int focusOrder = rateOrder + 300;

AnimationClip TaskAppearing(const std::string& path)
{
    AnimationClip clip(taskShownSeconds);
    clip.Track(path, AnimatedProperty::Visible).Key(0, 1).Key(taskShownSeconds, 0);
    clip.Track(path, AnimatedProperty::ScaleUniform).Key(0, 0.7f).Key(popupOpenSeconds, 1);
    return clip;
}

void AddTaskPopup(Engine& engine, GameObject* root, Animator& animator)
{
    GameObject* task = AddObject(engine, "TaskPopup", root, {0, taskY});
    AddPicture(*task, "art/task_panel.svg", taskSize, taskOrder);
    TextField* text =
        AddText(engine, task, "TaskText", {0, 0.03f}, 0.42f, taskOrder + 1, titleColor, taskSize.x - 0.6f);
    // No key: the board writes the task, the localizer gives it its language's font.
    text->gameObject().AddComponent<TextLocalizerUI>();
    task->SetActive(false);
    animator.AddState("ChallengePopupAppearAnimation", TaskAppearing(task->name));
}

// Over everything, the video too: where the keys' focus is.
void AddFocusRing(Engine& engine, GameObject* root)
{
    auto* navigator = root->AddComponent<FocusNavigator>();
    GameObject* ring = AddObject(engine, "FocusRing", root, {});
    const Color dark = Color::FromHex(0x02060C);
    const Color light = Color::FromHex(0xFFE14D);
    for (int i = 0; i < 8; ++i) {
        GameObject* edge = AddObject(engine, "Edge" + std::to_string(i), ring, {});
        AddPicture(*edge, "art/focus_edge.svg", {1, 1}, focusOrder + (i >= 4 ? 1 : 0))->color = i >= 4 ? light : dark;
    }
    ring->SetActive(false);
    navigator->ring = ring;
}

} // namespace

MenuController* AddMenuScreens(Engine& engine)
{
    GameObject* root = engine.CreateObject("Menus");
    // Wakes once its scene values are in place.
    root->SetActive(false);
    auto* menu = root->AddComponent<MenuController>();
    auto* animator = root->AddComponent<Animator>();
    menu->settings.popupAnimator = animator;
    // Entered at the first frame, so that nothing opens by itself.
    animator->AddState("Idle", AnimationClip());

    AddHomeScreen(engine, root, *menu);
    AddEndOfLevelPopups(engine, root, *menu, *animator);
    AddChallengeScreens(engine, root, *menu, *animator);
    AddMissionScreens(engine, root, *menu);
    AddSmallPopups(engine, root, *menu);
    AddTaskPopup(engine, root, *animator);
    AddFocusRing(engine, root);
    SetStorePrices(*menu);
    // Most loads open none of these, and building their cards, chests, 99
    // store tiles and 99 offered pictures took longer than all the rest of a load.
    menu->settings.challengesBuilder = [&engine, root, menu] { AddChallengesScreen(engine, root, *menu); };
    menu->settings.chestRoomBuilder = [&engine, root, menu, animator] { AddChestRoom(engine, root, *menu, *animator); };
    menu->settings.unlockItemBuilder = [&engine, root, menu] { AddUnlockItemPopup(engine, root, *menu); };
    for (ItemType type : StoreItems::itemTypes)
        menu->settings.storeBuilders[static_cast<int>(type)] = [&engine, root, menu, type] {
            AddStoreScreen(engine, root, *menu, type);
        };

    root->SetActive(true);
    return menu;
}
