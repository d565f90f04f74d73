#pragma once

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
void AddChallengesScreen(Engine& engine, GameObject* root, MenuController& menu);
void AddSmallPopups(Engine& engine, GameObject* root, MenuController& menu);
void AddChestRoom(Engine& engine, GameObject* root, MenuController& menu, Animator& animator);
void AddStoreScreens(Engine& engine, GameObject* root, MenuController& menu);
