#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"

#include <string>

// A menu button: a tap on its object's touch area runs the MenuController
// operation it names, by name and 0.1 s later (MenuController::CallMethod).
// Taps are ignored while a rewarded video covers the screen. It listens to the
// engine's gestures only while enabled, and lives as long as its object.
class MenuButton : public Component {
public:
    std::string methodName;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Connection tapped;
};
