#pragma once

class Engine;
class MenuController;

// Builds the menus of "MainScene" on every load: the "Menus" object with the
// MenuController and the popup animator, the home screen ("Home"), the
// settings button, the total gem counter, the end-of-level popups and the
// task panel that challenge, diamond and boss levels show at their start
// (its text field "TaskText" is the board's place for the task). Each popup
// is a dark panel with a localized title and buttons that name
// MenuController's operations, resolved as each button is built. Everything starts hidden except the gem
// counter; MenuController shows the home screen when no level starts at once.
// The challenges screen, the chest room, the stores and the unlock item
// popup are handed to the controller as builders, which it runs when they
// first open.
//
// Called by the scene builder after AddLastingObjects, since the controller
// reads the player state when it starts.
MenuController* AddMenuScreens(Engine& engine);
