#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <string>

class GameObject;

// The menus by keys, a gamepad or one switch. The enabled buttons on the
// screen (as the report lists them) are taken in reading order, top to
// bottom and then along the row (from the right in a right-to-left
// language); Tab, Down and Right move the focus to the next, Shift+Tab, Up
// and Left to the one before, and a press key (Space, Return, a gamepad's A,
// the switch key) presses the focused button: the main action point lies on
// it. A popup or screen over the board focuses its first button at once;
// the home screen and the board keep their own main action (the start zone)
// until the player moves the focus, and on the home screen one step of the
// focus is the start zone again.
//
// With switch scanning on (switchScanSeconds), the focus steps on by itself
// every so many seconds of the wall clock, so one key plays the whole game.
//
// The focused button wears a ring (`ring`: four dark edges, then four light
// strokes inside them, as children), thick, so it shows on any face by its
// shape and not only its colour.
//
// A component of the menus' root, made with each scene.
class FocusNavigator : public Component {
public:
    Ref<GameObject> ring;

    // The operation of the focused button; empty for none.
    const std::string& focused() const { return focus; }

    static inline FocusNavigator* instance = nullptr;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::string focus;
    // Where the focused button was: a button of the same operation elsewhere
    // (another page) is another one.
    Vec2 focusAt;
    bool chosen = false;
    double nextScanStep = 0;
};
