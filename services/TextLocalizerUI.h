#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

class TextField;

// Shows the text of `key` in the active language, in that language's font, on
// the TextField of its object, and shows it again whenever the language
// changes. One per localized text field of the screens; it lives as long as
// its object and listens to LocalizationManager::OnLanguageChanged only while
// enabled.
class TextLocalizerUI : public Component {
public:
    // Found on the same object when the component wakes.
    Ref<TextField> textField;
    // May be empty: the field then keeps whatever text it has.
    std::string key;
    // The text is a format filled with values supplied by code (UpdateTextField).
    bool updatedInternally = false;
    // True until the first refresh has run.
    bool start = true;
    // The last values supplied by code.
    std::vector<std::string> variables;

    void SetTextField();
    void ResetTextField();
    // Keeps the values and shows the format of `key` filled with them (one
    // or two); any other count only sets the font.
    void UpdateTextField(std::vector<std::string> vars);
    void SetFont();
    // One of the texts `key` + 1 to `key` + 11, drawn from the effects stream.
    void GetRandomLocalizedComplimentText();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The format of `key` filled with `variables`; the text stays as it is
    // when the key has no text (the manager logs that).
    void ShowFilledFormat();

    Subscription languageChanged;
};
