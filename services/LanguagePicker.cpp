/*
 * Offers the language codes as a list and passes a choice on to LocalizationManager, which stores
 * it. The list is then rebuilt from the store, so entry 0 and the caption follow the new language.
 * On waking, the caption must be found first, because both later steps use it.
 */
#include "services/LanguagePicker.h"

#include "core/StoredKeys.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Renderable.h"
#include "platform/KeyValueStore.h"
#include "services/LocalizationManager.h"

#include <algorithm>

static constexpr int languageCount = static_cast<int>(Language::Chinese);

void LanguagePicker::Awake()
{
    caption = gameObject().GetComponent<TextField>();
    DropDownWorkAround();
    DetectInputText();
}

void LanguagePicker::DetectInputText()
{
    options.clear();
    options.push_back(KeyValueStore::Shared().GetString(StoredKeys::activeLanguage, "en-US"));
    std::vector<std::string> codes = LocalizationManager::Codes();
    // The stored code at index 0 pushes the table's codes to 1 and up, so an index is also a
    // Language value: options[3] is "ar-SA", Language 3.
    options.insert(options.end(), codes.begin(), codes.end());
    if (caption)
        caption->text = options[0];
}

void LanguagePicker::OnValueChanged(int option)
{
    if (option == 0)
        return;
    if (option < 0 || option > languageCount) {
        Log::Warning("LanguagePicker: no option " + std::to_string(option));
        return;
    }
    LocalizationManager::ChangeActiveLanguage(static_cast<Language>(option));
    DetectInputText();
}

void LanguagePicker::DropDownWorkAround()
{
    if (!caption)
        return;
    // The engine has one sorting order for everything, so "in front of the
    // settings layer" means above the highest order the settings screen uses.
    GameObject* screen = gameObject().engine().FindObject(sortingLayerName);
    if (!screen) {
        Log::Warning("LanguagePicker: no \"" + sortingLayerName + "\" screen to draw in front of");
        caption->sortingOrder = 1;
        return;
    }
    int highest = 0;
    for (const Renderable* renderable : screen->GetComponentsInChildren<Renderable>(true))
        if (renderable != caption.get())
            highest = std::max(highest, renderable->sortingOrder);
    caption->sortingOrder = highest + 1;
}
