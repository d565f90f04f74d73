#include "platform/InputSource.h"

#include "engine/Input.h"
#include "engine/Log.h"

#include <algorithm>
#include <string>

#ifdef __EMSCRIPTEN__
namespace {
// A hidden page gets no frames until it shows again, and its events would
// wait in the queue as long: going out of sight and coming back are handled
// the moment SDL hears of them, so the game saves while the page still runs.
int HandleVisibilityAtOnce(void* source, SDL_Event* event)
{
    if (event->type != SDL_WINDOWEVENT ||
        (event->window.event != SDL_WINDOWEVENT_HIDDEN && event->window.event != SDL_WINDOWEVENT_SHOWN))
        return 1;
    static_cast<InputSource*>(source)->Handle(*event, 0, 0);
    return 0;
}
} // namespace
#endif

InputSource::InputSource()
{
#ifdef __EMSCRIPTEN__
    SDL_SetEventFilter(HandleVisibilityAtOnce, this);
#endif
}

InputSource::~InputSource()
{
#ifdef __EMSCRIPTEN__
    SDL_SetEventFilter(nullptr, nullptr);
#endif
    for (SDL_GameController* controller : controllers)
        SDL_GameControllerClose(controller);
}

namespace {
// SDL's name of the key; a synthetic event may carry only the scancode.
std::string KeyName(const SDL_Keysym& key)
{
    const char* name = key.sym != SDLK_UNKNOWN ? SDL_GetKeyName(key.sym) : SDL_GetScancodeName(key.scancode);
    return name ? name : "";
}

// A gamepad's buttons stand for the keys a keyboard player presses: A
// presses, B goes back, Start pauses and the D-pad moves the focus.
const char* PadKey(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "Return";
    case SDL_CONTROLLER_BUTTON_B: return "Escape";
    case SDL_CONTROLLER_BUTTON_START: return "Pause";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Right";
    default: return nullptr;
    }
}
} // namespace

bool InputSource::Handle(const SDL_Event& event, int screenWidth, int screenHeight)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        return HandleMouse(event, screenHeight);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return HandleFinger(event, screenWidth, screenHeight);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.repeat)
            return false;
        HandleKey(KeyName(event.key.keysym), event.type == SDL_KEYDOWN);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const char* key = PadKey(event.cbutton.button)) {
            HandlePadKey(event.cbutton.which, key, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        return false;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        HandleDevice(event);
        return false;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            LetGoOfEverything();
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            SetPaused(false);
            break;
        default:
            break;
        }
        return false;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        LetGoOfEverything();
        SetPaused(true);
        return false;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        return false;
    default:
        return false;
    }
}

bool InputSource::HandleMouse(const SDL_Event& event, int screenHeight)
{
    if (event.type == SDL_MOUSEMOTION) {
        // SDL repeats every touch as a mouse event; the finger already counted.
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        // SDL counts y from the top and Input from the bottom: y 20 in a window 720 high becomes
        // 700.
        Move(mouseSource, {static_cast<float>(event.motion.x), static_cast<float>(screenHeight - event.motion.y)});
        return true;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return false;
    Vec2 at{static_cast<float>(event.button.x), static_cast<float>(screenHeight - event.button.y)};
    if (event.type == SDL_MOUSEBUTTONDOWN)
        Press(mouseSource, at);
    else
        Release(mouseSource, at);
    return true;
}

bool InputSource::HandleFinger(const SDL_Event& event, int screenWidth, int screenHeight)
{
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // The first finger down leads until it lifts. A second one fails the id test below, and stays
    // ignored after the first has lifted, until a new touch begins.
    if (event.type == SDL_FINGERDOWN && !fingerDown) {
        fingerDown = true;
        primaryFinger = finger.fingerId;
    } else if (!fingerDown || finger.fingerId != primaryFinger) {
        return false;
    }
    // SDL gives touches as fractions of the window: 0.25, 0.1 on 800 by 600 becomes 200, 540.
    Vec2 at{finger.x * screenWidth, (1 - finger.y) * screenHeight};
    if (event.type == SDL_FINGERDOWN) {
        Press(fingerSource, at);
    } else if (event.type == SDL_FINGERMOTION) {
        Move(fingerSource, at);
    } else {
        fingerDown = false;
        Release(fingerSource, at);
    }
    return true;
}

void InputSource::HandleDevice(const SDL_Event& event)
{
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // At start-up SDL announces the pads already plugged in; an index that
        // is open already must not be opened twice.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            if (std::find(controllers.begin(), controllers.end(), controller) == controllers.end())
                controllers.push_back(controller);
            else
                SDL_GameControllerClose(controller);
        } else {
            Log::Warning(std::string("cannot open the gamepad: ") + SDL_GetError());
        }
        return;
    }
    // A pad unplugged lets go of what it held.
    for (std::size_t i = padKeys.size(); i-- > 0;)
        if (padKeys[i].first == event.cdevice.which)
            HandlePadKey(padKeys[i].first, padKeys[i].second, false);
    if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.cdevice.which)) {
        auto found = std::find(controllers.begin(), controllers.end(), controller);
        if (found != controllers.end()) {
            SDL_GameControllerClose(controller);
            controllers.erase(found);
        }
    }
}

void InputSource::HandleKey(const std::string& name, bool down)
{
    if (name.empty())
        return;
    if (down)
        Input::KeyDown(name);
    else
        Input::KeyUp(name);
}

void InputSource::HandlePadKey(SDL_JoystickID pad, const std::string& name, bool down)
{
    auto held = std::find(padKeys.begin(), padKeys.end(), std::pair{pad, name});
    if (down == (held != padKeys.end()))
        return;
    if (down)
        padKeys.emplace_back(pad, name);
    else
        padKeys.erase(held);
    HandleKey(name, down);
}

void InputSource::Press(int source, Vec2 at)
{
    if (IsHeld(source))
        return;
    heldSources.push_back(source);
    // With the mouse held, pressing space joins the list but causes no second down and no jump to
    // the centre.
    if (heldSources.size() == 1)
        Input::PointerDown(at);
}

void InputSource::Move(int source, Vec2 at)
{
    // A hovering mouse moves the free pointer; while held, only the first
    // source to press does (none while only a key holds it).
    if (heldSources.empty() ? source == mouseSource && !Input::PointerHeld() : heldSources.front() == source)
        Input::PointerMove(at);
}

void InputSource::Release(int source, Vec2 at)
{
    if (!IsHeld(source))
        return;
    // Must be tested before the erase, which makes the next source the leading one. If the mouse
    // and then space are held, releasing the mouse leaves the pointer down until space is let go.
    if (heldSources.front() == source)
        Input::PointerMove(at);
    std::erase(heldSources, source);
    if (heldSources.empty())
        Input::PointerUp(Input::PointerPosition());
}

bool InputSource::IsHeld(int source) const
{
    return std::find(heldSources.begin(), heldSources.end(), source) != heldSources.end();
}

void InputSource::LetGoOfEverything()
{
    heldSources.clear();
    padKeys.clear();
    fingerDown = false;
    Input::ReleaseAll();
}

void InputSource::SetPaused(bool value)
{
    // Minimizing can bring several window events in a row; only a real change reaches `onPause`.
    if (paused == value)
        return;
    paused = value;
    if (onPause)
        onPause(value);
}
