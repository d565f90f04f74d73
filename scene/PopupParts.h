#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Renderable.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

struct AnimationClip;
class BoardController;
class ButtonManager;
class Engine;
class GameController;
class GameObject;
class GemFlight;
class TouchArea;

// The look of the menus: a card with a title banner, the popup's numbers and
// its buttons, over a dimmed board; above the board and below the dark layer
// of screen changes and the rewarded video. The measurements that several
// screens share are here, in world units, for the camera's smallest view
// (5.68 up and down, 3.2 to either side); each screen's own are in its file.

constexpr int screenOrder = 1000;
// A popup that opens over another screen (too few gems over an offer or the
// challenges) stands in front of it, with a backdrop of its own.
constexpr int overScreenOrder = 1050;
// The rate popup opens over an end popup.
constexpr int rateOrder = 1100;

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
// The icons either side of a popup's result.
constexpr float flankX = 1.45f;
constexpr Vec2 backdropSize{40, 40};

constexpr Vec2 buttonSize{3.4f, 1.0f};
constexpr float labelHeight = 0.42f;
constexpr float buttonMargin = 0.5f;

constexpr float popupOpenSeconds = 0.25f;

// The most gems a flight shows; a larger amount is shared out among them.
constexpr int gemFlightPictures = 10;
constexpr float flyingGemSize = 0.5f;

const Color titleColor = Color::FromHex(0xFFFFFF);
const Color subtitleColor = Color::FromHex(0xA9DCFF);
const Color textColor = Color::FromHex(0xE8F1FB);
const Color numberColor = Color::FromHex(0xFFD54A);
const Color backdropColor = Color::FromHex(0x02060C, 0.62f);
// A screen of its own hides the board more than a popup's card does.
const Color screenBackdropColor = Color::FromHex(0x02060C, 0.86f);

enum class ButtonStyle { primary, video, secondary };

struct ButtonSpec {
    const char* label;
    const char* operation;
    float y;
    ButtonStyle style = ButtonStyle::primary;
};

struct Popup {
    GameObject* object;
    GameObject* ribbon;
    std::vector<Ref<TouchArea>> buttons;
    int order;
};

GameObject* AddIcon(Engine& engine, GameObject* parent, const char* image, Vec2 at, float size, int order);
TextField* AddText(Engine& engine, GameObject* parent, const std::string& name, Vec2 at, float height, int order,
                   Color color, float maxWidth = textWidth, TextAlign align = TextAlign::Center);
// A text of the table, in the active language and its font.
GameObject* AddLabel(Engine& engine, GameObject* parent, const std::string& key, Vec2 at, float height, int order,
                     Color color = textColor, float maxWidth = textWidth);
// A number between two icons, for the popups' results.
TextField* AddFlankedNumber(Engine& engine, GameObject* parent, const char* name, const char* icon, float y,
                            float height, int order);
// Makes the object a button of this size that presses in and runs the
// operation; a null operation leaves the call out (a rate star).
ButtonManager* MakeButton(GameObject& object, Vec2 size, int order, const char* operation);
// The same for a button made already (one of ButtonManager's kinds).
void SetUpButton(ButtonManager& button, Vec2 size, int order, const char* operation);
// Over the whole button, label included, until a video is ready.
void AddVideoCover(ButtonManager& button, Vec2 size, int order);
TouchArea* AddButton(Engine& engine, GameObject* parent, const ButtonSpec& entry, int order);
// The same look and label for a button of one of ButtonManager's kinds, made
// on its object (placed at the entry's height) by the caller.
TouchArea* DressButton(Engine& engine, ButtonManager& made, const ButtonSpec& entry, int order);
// The mark at `at` on a store or challenge button that tells something in
// there is waiting (the button's tag says what); hidden until the button
// looks.
void AddIndicatorMark(ButtonManager& button, Vec2 at, int order);

// Dims what lies under a screen and takes the taps meant for it, so that a
// popup opened over another is the only one that answers.
GameObject* AddBackdrop(Engine& engine, GameObject* screen, int order, Vec2 at = {}, Color color = backdropColor);
// A screen of its own over the board: a darker backdrop and its title in a
// banner at the top ("TopBar"), hidden. A screen with several titles shows
// the first until its controller shows another.
GameObject* AddFullScreen(Engine& engine, GameObject* root, const char* name,
                          std::initializer_list<const char*> titleKeys);

// The title in the banner; a popup with two outcomes has one title for each
// and shows one of them.
GameObject* AddTitle(Engine& engine, const Popup& popup, const char* key);
Popup AddPopup(Engine& engine, GameObject* parent, const char* name, const char* titleKey,
               std::initializer_list<ButtonSpec> buttons, int order = screenOrder);
// A message under the banner and a picture under the message.
void AddMessage(Engine& engine, const Popup& popup, const char* key, const char* picture);

// The gems that fly from a popup (or a row) into the total gem counter:
// `count` pictures under a holder of `owner`'s, drawn over the popups and
// the counter; the flight is a component of `owner`, so hiding it cuts the
// flight short.
GemFlight* AddGemFlight(Engine& engine, GameObject* owner, int order, int count = gemFlightPictures);

// Fills a popup's numbers each time it shows: the board settles them (gems
// added, level advanced) only right before the menus open the popup.
void WhenShown(GameObject* popup, std::function<void()> fill);
void Show(GameObject* object, bool shown);
AnimationClip PopupOpening(const std::string& path);

// Lays the parts of a row out for the reading direction each time the popup
// shows: in a right-to-left language they swap sides, and a text aligned to
// its left aligns to its right. An arrow (the way back) swaps sides and
// turns round.
void FollowReadingDirection(GameObject* popup, std::vector<GameObject*> parts, std::vector<GameObject*> arrows = {});

BoardController* Board();
GameController* Game();
