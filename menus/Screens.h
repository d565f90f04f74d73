#pragma once

#include "core/GameTypes.h"
#include "menus/MenuOperation.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BoardController;
class Engine;
class MenuController;

// Every screen and popup of the game by a stable name, for checks that
// navigate the game as a person does: which are shown, where their buttons
// are, and how each is opened. The names are a contract: added, never renamed.
struct ScreenEntry {
    const char* name;
    // The MenuController operation that opens it in the game.
    MenuOperation opener;
    // Whether it is shown on this controller's scene.
    bool (*shown)(const MenuController& menu);
    // The game opens it during a level of this mode (the home screen is gone
    // by then); empty for the home screen and what opens over it.
    std::optional<GameMode> duringLevelOf;
    // Its opener asks for a rewarded video, so it waits until one is ready.
    bool waitsForVideo = false;
    // Seconds from its opener until it shows (a countdown that runs out first).
    float showsAfter = 0;
    // What the level has done or the player holds by the time the game opens
    // it (a result popup's score and gems, a full key row); null for nothing.
    void (*playedBefore)(BoardController& board) = nullptr;
};

// In the order they stack, bottom to top.
const std::vector<ScreenEntry>& Screens();
const ScreenEntry* FindScreen(std::string_view name);
// The names of every screen, for messages that list them.
std::string ScreenNames();

// The names of the screens shown, bottom to top.
std::vector<std::string> ShownScreens(const MenuController& menu);
// Every menu button shown: the operation it calls (a rate star's is
// "SetRateStar", with its `starNo`; a chest's "OpenChest", with its
// `chestNo`), its lower-left corner and size in screen pixels with y from the
// bottom, and whether a tap would run it (a button under a popup would not).
// A challenge card's button also has its `challengeNo`.
nlohmann::json ShownButtons(const Engine& engine);

// The day's three missions, in their order: `type`, `target`, `progress`
// (today's counter of the type) and `completed` (paid today).
nlohmann::json TodaysMissions();

// Opens the screen through its opener once the scene has started (and, for a
// screen that needs one, once a rewarded video is ready). The scene must have
// been loaded for the screen's mode.
void OpenAtStart(Engine& engine, const ScreenEntry& screen);
