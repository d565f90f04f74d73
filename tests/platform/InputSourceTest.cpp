/*
 * Feeds hand-made SDL events to InputSource and checks what arrives in Input, and which pause
 * reports are sent. Small builders fill in one event each, and a table strings them into sequences
 * that are played in order through a fresh source, with the outcome read after the last event. No
 * frame ends in between, so the edges of a whole sequence add up. Input is static and outlives
 * each source, which is why it is reset around the cases.
 */
#include "platform/InputSource.h"

#include "engine/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The two sizes differ so that a mix-up of the axes shows. SDL counts y down from the top and the
// game counts it up from the bottom: a mouse at (100, 500) becomes (100, 2000 - 500) = (100,
// 1500).
constexpr int width = 1000;
constexpr int height = 2000;

// Passing SDL_TOUCH_MOUSEID as the device marks the event as the mouse copy that SDL makes of a
// touch. The button has no meaning for a motion event and is left out there.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union in which motion and button lay out their fields differently, so the
    // type decides which member may be filled.
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

// Positions are fractions of the window, as SDL reports touches, not pixels: (0.25, 0.1) is x 250
// and, after the flip, y 2000 - 200 = 1800. The id tells fingers apart.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Sets the scancode and leaves the key symbol at zero, so the translation has to go by the
// scancode. A repeat other than 0 marks the events the system sends while a key stays down.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat;
    return event;
}

// The joystick id tells pads apart, so that one pad letting go does not end the press of another.
SDL_Event Pad(Uint32 type, SDL_JoystickID which, Uint8 button)
{
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = which;
    event.cbutton.button = button;
    return event;
}

// The kind of window change goes in a second field; the event type is the same for all of them.
SDL_Event Window(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event App(Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}

// Puts the pointer at the origin as well, which is the position expected in the cases whose events
// must leave it alone.
void ResetInput()
{
    Input::Reset();
    Input::PointerMove({});
}

struct TranslationCase {
    // Shown by SCOPED_TRACE when a check fails, as the cases share one test body.
    std::string name;
    std::vector<SDL_Event> events;
    // What Handle returned for the last event alone; the results of earlier ones are dropped. A
    // second finger lifting gives false here although the first finger was used and still holds
    // the pointer.
    bool lastUsed;
    bool held;
    // Both edges cover the whole sequence, so a click has both set and held false. A press, a
    // focus loss and a new press have both set and held true.
    bool wentDown;
    bool wentUp;
    Vec2 position;
};

// Where a touch at (0.5, 0.5) lands: 0.5 * 1000 = 500 and 2000 - 0.5 * 2000 = 1000.
const Vec2 centre{500, 1000};
// Where the game would have a press key press.
const Vec2 mainAction{450, 200};

// After its name and events, a row gives the last result, held, went down, went up and the
// position. Several holders share one pointer, and it goes up when the last of them lets go. With
// space down, then the mouse down at (100, 500), the pointer is at (100, 1500); lifting space
// keeps it held there, and lifting the mouse releases it. A loss of focus ends the press whoever
// holds it, and counts as not used.
std::vector<TranslationCase> TranslationCases()
{
    // Laid out by hand, one case to a row or two, fields run on.
    // clang-format off
    return {
        {"mouse down flips y", {Mouse(SDL_MOUSEBUTTONDOWN, 100, 500)}, true, true, true, false, {100, 1500}},
        {"mouse click", {Mouse(SDL_MOUSEBUTTONDOWN, 100, 500), Mouse(SDL_MOUSEBUTTONUP, 120, 400)},
         true, false, true, true, {120, 1600}},
        {"right button ignored", {Mouse(SDL_MOUSEBUTTONDOWN, 100, 500, 0, SDL_BUTTON_RIGHT)},
         false, false, false, false, {}},
        {"mouse drag moves", {Mouse(SDL_MOUSEBUTTONDOWN, 100, 500), Mouse(SDL_MOUSEMOTION, 300, 200)},
         true, true, true, false, {300, 1800}},
        {"hover moves the free pointer", {Mouse(SDL_MOUSEMOTION, 300, 200)}, true, false, false, false, {300, 1800}},
        {"mouse made from a touch ignored", {Mouse(SDL_MOUSEBUTTONDOWN, 100, 500, SDL_TOUCH_MOUSEID)},
         false, false, false, false, {}},
        {"touch counts once with its mouse copy",
         {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 500, 1000, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},
         true, false, true, true, centre},
        {"finger down scales and flips", {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.1f)}, true, true, true, false, {250, 1800}},
        {"primary finger moves",
         {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.1f), Finger(SDL_FINGERMOTION, 7, 0.5f, 0.75f)},
         true, true, true, false, {500, 500}},
        {"second finger ignored",
         {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.1f), Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),
          Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), Finger(SDL_FINGERUP, 8, 0.8f, 0.8f)},
         false, true, true, false, {250, 1800}},
        {"next finger down after the first lifts is primary",
         {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.1f), Finger(SDL_FINGERUP, 7, 0.25f, 0.1f),
          Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f)},
         true, true, true, true, centre},
        {"space presses the main action", {Mouse(SDL_MOUSEMOTION, 10, 10), Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE)},
         true, true, true, false, mainAction},
        {"return presses the main action", {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN)}, true, true, true, false, mainAction},
        {"space repeat ignored",
         {Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), Key(SDL_KEYUP, SDL_SCANCODE_SPACE),
          Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1)},
         false, false, true, true, mainAction},
        {"other keys are keys alone", {Key(SDL_KEYDOWN, SDL_SCANCODE_A)}, true, false, false, false, {}},
        {"gamepad main button presses the main action", {Pad(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_A)},
         true, true, true, false, mainAction},
        {"gamepad back button is a key alone", {Pad(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_B)},
         true, false, false, false, {}},
        {"other gamepad buttons ignored", {Pad(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_X)},
         false, false, false, false, {}},
        {"an unplugged gamepad lets go",
         {Pad(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_A), [] {
              // Built on the spot, as no builder above fills the device member. For a removal, SDL
              // puts the joystick's instance id in that field, so it has to be the 4 of the press
              // before it for the pad's hold to be dropped.
              SDL_Event event{};
              event.type = SDL_CONTROLLERDEVICEREMOVED;
              event.cdevice.which = 4;
              return event;
          }()},
         false, false, true, true, mainAction},
        {"focus lost releases", {Mouse(SDL_MOUSEBUTTONDOWN, 100, 500), Window(SDL_WINDOWEVENT_FOCUS_LOST)},
         false, false, true, true, {100, 1500}},
        {"minimized releases", {Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), Window(SDL_WINDOWEVENT_MINIMIZED)},
         false, false, true, true, mainAction},
        {"hidden releases", {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Window(SDL_WINDOWEVENT_HIDDEN)},
         false, false, true, true, centre},
        {"background releases", {Mouse(SDL_MOUSEBUTTONDOWN, 100, 500), App(SDL_APP_WILLENTERBACKGROUND)},
         false, false, true, true, {100, 1500}},
        {"did enter background releases", {Pad(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_A),
                                           App(SDL_APP_DIDENTERBACKGROUND)},
         false, false, true, true, mainAction},
        {"a press after focus loss counts again",
         {Mouse(SDL_MOUSEBUTTONDOWN, 100, 500), Window(SDL_WINDOWEVENT_FOCUS_LOST),
          Mouse(SDL_MOUSEBUTTONDOWN, 200, 500)},
         true, true, true, true, {200, 1500}},
        {"a finger after focus loss counts again",
         {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Window(SDL_WINDOWEVENT_FOCUS_LOST),
          Finger(SDL_FINGERDOWN, 8, 0.25f, 0.5f)},
         true, true, true, true, {250, 1000}},
        {"space and mouse: first release keeps the press",
         {Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), Mouse(SDL_MOUSEBUTTONDOWN, 100, 500),
          Key(SDL_KEYUP, SDL_SCANCODE_SPACE)},
         true, true, true, false, {100, 1500}},
        {"space and mouse: last release lets go",
         {Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), Mouse(SDL_MOUSEBUTTONDOWN, 100, 500),
          Key(SDL_KEYUP, SDL_SCANCODE_SPACE), Mouse(SDL_MOUSEBUTTONUP, 100, 500)},
         true, false, true, true, {100, 1500}},
        {"mouse and space: mouse release keeps the press",
         {Mouse(SDL_MOUSEBUTTONDOWN, 100, 500), Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE),
          Mouse(SDL_MOUSEBUTTONUP, 120, 500)},
         true, true, true, false, {120, 1500}},
        {"two gamepads: one release keeps the press",
         {Pad(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_A), Pad(SDL_CONTROLLERBUTTONDOWN, 1, SDL_CONTROLLER_BUTTON_A),
          Pad(SDL_CONTROLLERBUTTONUP, 0, SDL_CONTROLLER_BUTTON_A)},
         true, true, true, false, mainAction},
        {"hovering mouse does not drag a held space press",
         {Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), Mouse(SDL_MOUSEMOTION, 10, 10)}, true, true, true, false, mainAction},
    };
    // clang-format on
}
} // namespace

TEST(InputSourceTranslation, EventSequencesDriveThePointer)
{
    for (const TranslationCase& test : TranslationCases()) {
        SCOPED_TRACE(test.name);
        // The reset comes first, so that neither a press nor an edge of the case before counts in
        // this one, and the main action point is set afterwards.
        ResetInput();
        Input::SetMainActionPoint(mainAction);
        // A new source for each case, so that no finger, key or pad is still remembered as holding
        // the pointer.
        InputSource source;
        bool used = false;
        for (const SDL_Event& event : test.events)
            used = source.Handle(event, width, height);
        EXPECT_EQ(used, test.lastUsed);
        EXPECT_EQ(Input::PointerHeld(), test.held);
        EXPECT_EQ(Input::PointerWentDown(), test.wentDown);
        EXPECT_EQ(Input::PointerWentUp(), test.wentUp);
        // Compared with a small tolerance, because finger positions are scaled from fractions such
        // as 0.1f that have no exact binary form.
        EXPECT_FLOAT_EQ(Input::PointerPosition().x, test.position.x);
        EXPECT_FLOAT_EQ(Input::PointerPosition().y, test.position.y);
    }
    ResetInput();
}

TEST(InputSourcePause, ReportsEachChangeOnce)
{
    InputSource source;
    std::vector<bool> reports;
    // Reports are collected in order, so a repeated one would show as an extra entry.
    source.onPause = [&](bool paused) { reports.push_back(paused); };
    for (const SDL_Event& event :
         {Window(SDL_WINDOWEVENT_SHOWN), Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED),
          Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED), App(SDL_APP_WILLENTERBACKGROUND),
          App(SDL_APP_DIDENTERBACKGROUND), App(SDL_APP_DIDENTERFOREGROUND)})
        source.Handle(event, width, height);
    // Eight events give four reports. Being shown while running adds none, focus loss gives true
    // and minimizing adds nothing to it. Restoring and regaining focus give one false between
    // them. The two background events give one true, and the return to the foreground the last
    // false.
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true, false}));
    // Losing focus and going to the background also release the shared Input, so it is reset for
    // the tests that follow.
    ResetInput();
}
