#pragma once

#include "core/GameTypes.h"
#include "engine/Event.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The active language and the texts of every key in it, built from the
// 26-language table resources/Localization.csv. Text fields reach it through
// TextLocalizerUI; game logic asks for keys by name. Static for the whole
// process: start-up reads the stored language (GetActiveLanguage) and only
// ChangeActiveLanguage changes it afterwards, rebuilding the texts each time.
class LocalizationManager {
public:
    static inline Language activeLanguage = Language::English;
    // Key -> text in the active language.
    static inline std::map<std::string, std::string> localizedTextValues;
    static inline bool isInit = false;
    // Raised after the language changed and the texts were rebuilt.
    static inline Event OnLanguageChanged;
    // Raised after OnLanguageChanged's listeners: catalogs that keep texts of
    // their own (the challenge tasks) rebuild them.
    static inline Event OnRebuildCatalogTexts;

    // Reads "activeLanguage" (missing means "en-US"; an unknown code means
    // English), then Init().
    static void GetActiveLanguage();
    // Reads the table again and rebuilds the texts of the active language.
    static void Init();
    // The text of the key in the active language, or nothing for a key not in the table.
    static std::optional<std::string> GetLocalizedValue(const std::string& key);
    // Whether the key has a text in the active language; unlike a lookup, a
    // missing key is not logged (for checks that probe key stems).
    static bool HasLocalizedValue(const std::string& key);
    // Switches, stores the code and saves, rebuilds, tells the listeners and
    // then the catalogs.
    static void ChangeActiveLanguage(Language language);

    // "en-US" ... "zh-CN"; "en-US" for None or a value outside the table.
    static const char* CodeOf(Language language);
    // "lt" ...; "lt" for None or a value outside the table.
    static std::string FontFamilyOf(Language language);
    // Arabic and Persian: their rows of label and control read from the right.
    static bool IsRightToLeft(Language language);
    // The language whose code is exactly `code`; false (and `out` untouched) otherwise.
    static bool LanguageFromCode(const std::string& code, Language& out);
    // The 26 codes in table order, "en-US" first.
    static std::vector<std::string> Codes();

    // Composite formatting: "{0}" and "{1}" replaced by the arguments in order.
    static std::string Format(const std::string& format, const std::vector<std::string>& arguments);
    // A number as composite formatting shows it: 15 -> "15", 2.5 -> "2.5"
    // (shortest decimal form that reads back as the same float).
    static std::string FormatNumber(float value);

    // Where the table is read from (tests point it at a fixture); default
    // RIMSHOT_RESOURCE_DIR "/Localization.csv".
    static void SetTablePath(std::string path);

private:
    static inline std::string tablePath;
    // Keys already reported missing in the active language, so each is logged once.
    static inline std::set<std::string> reportedMissing;
};
