/*
 * Fills one text field from the localized texts, setting the font before the text. Start runs the
 * first refresh, and from then on a language change or a new enabling repeats it. SetTextField
 * chooses between the plain text of the key and its format filled with the last values supplied.
 */
#include "services/TextLocalizerUI.h"

#include "core/RandomStreams.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderable.h"
#include "services/LocalizationManager.h"

void TextLocalizerUI::Awake()
{
    textField = gameObject().GetComponent<TextField>();
    if (!textField)
        Log::Warning("TextLocalizerUI: \"" + gameObject().name + "\" has no text field to show its text in");
}

void TextLocalizerUI::OnEnable()
{
    // The handler captures this, so OnDisable and OnDestroy both drop the subscription before the
    // component can go away.
    languageChanged = LocalizationManager::OnLanguageChanged.Subscribe([this] { SetTextField(); });
    // A field hidden during a language change catches up when shown again.
    if (!start)
        ResetTextField();
}

void TextLocalizerUI::Start()
{
    if (!start)
        return;
    SetTextField();
    start = false;
}

void TextLocalizerUI::OnDisable() { languageChanged.Reset(); }

void TextLocalizerUI::OnDestroy() { languageChanged.Reset(); }

void TextLocalizerUI::SetTextField()
{
    SetFont();
    if (!textField)
        return;
    // A key without text blanks the field here, while ShowFilledFormat leaves the old text
    // standing.
    if (!key.empty() && !updatedInternally)
        textField->text = LocalizationManager::GetLocalizedValue(key).value_or("");
    else if (updatedInternally && (variables.size() == 1 || variables.size() == 2))
        ShowFilledFormat();
}

void TextLocalizerUI::ResetTextField() { SetTextField(); }

void TextLocalizerUI::UpdateTextField(std::vector<std::string> vars)
{
    // Kept even while there is no field, so that with updatedInternally set a later SetTextField
    // can fill the format again, for instance in a new language.
    variables = std::move(vars);
    SetFont();
    if (variables.size() == 1 || variables.size() == 2)
        ShowFilledFormat();
}

void TextLocalizerUI::SetFont()
{
    if (textField)
        textField->font = LocalizationManager::FontFamilyOf(LocalizationManager::activeLanguage);
}

void TextLocalizerUI::GetRandomLocalizedComplimentText()
{
    SetFont();
    int number = RandomStreams::effects.RangeInclusive(1, 11);
    if (textField)
        textField->text = LocalizationManager::GetLocalizedValue(key + std::to_string(number)).value_or("");
}

void TextLocalizerUI::ShowFilledFormat()
{
    if (!textField)
        return;
    if (std::optional<std::string> format = LocalizationManager::GetLocalizedValue(key))
        textField->text = LocalizationManager::Format(*format, variables);
}
