#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

class TextField;

// The developer tools' language list: the stored code first, then the 26
// codes in table order; choosing one of those switches the game to it. Its
// caption draws in front of the settings screen it sits on. One of
// GameController::developerTools, so start-up hides it in every build the
// player sees; it lives as long as its scene object.
class LanguagePicker : public Component {
public:
    // Option 0 is the stored code; option n (1 to 26) is the code of Language n.
    std::vector<std::string> options;
    // Shows option 0; found on the same object when the component wakes.
    Ref<TextField> caption;
    // The screen whose texts the caption must draw in front of.
    std::string sortingLayerName = "Settings";

    // Fills the options afresh from the store.
    void DetectInputText();
    // Option n >= 1 switches to Language n and refills the list; option 0
    // (the language already stored) does nothing.
    void OnValueChanged(int option);
    // Puts the caption one sorting order above everything drawn by the
    // object named `sortingLayerName`.
    void DropDownWorkAround();

protected:
    void Awake() override;
};
