#pragma once

#include "core/GameTypes.h"

class Animator;
class Engine;
class GameObject;
class MenuController;

// The menus' screens, a group to a file, each built under the "Menus" root
// and handed to the controller; the opening animations go to the menus'
// animator.
void AddHomeScreen(Engine& engine, GameObject* root, MenuController& menu);
void AddEndOfLevelPopups(Engine& engine, GameObject* root, MenuController& menu, Animator& animator);
void AddChallengeScreens(Engine& engine, GameObject* root, MenuController& menu, Animator& animator);
void AddMissionScreens(Engine& engine, GameObject* root, MenuController& menu);
void AddSmallPopups(Engine& engine, GameObject* root, MenuController& menu);
// The stores' prices, which the home screen reads while no store is built.
void SetStorePrices(MenuController& menu);

// Built the first time they open in a scene (MenuController's builders).
void AddChallengesScreen(Engine& engine, GameObject* root, MenuController& menu);
void AddChestRoom(Engine& engine, GameObject* root, MenuController& menu, Animator& animator);
// The item offered for a video after a level, with a picture of every item.
void AddUnlockItemPopup(Engine& engine, GameObject* root, MenuController& menu);
void AddStoreScreen(Engine& engine, GameObject* root, MenuController& menu, ItemType type);
