/*
 * Turns the active language into a map of key to text and answers lookups from it. The enum value
 * ties everything together: it is the row in the code and font table and also the column read from
 * the CSV table, so the three must keep the same order. GetActiveLanguage and ChangeActiveLanguage
 * set activeLanguage first and then call Init, which rebuilds the map from it. A lookup that comes
 * earlier triggers Init itself. Format and FormatNumber share none of this state and work on their
 * arguments alone.
 */
#include "services/LocalizationManager.h"

#include "core/StoredKeys.h"
#include "engine/Log.h"
#include "platform/KeyValueStore.h"
#include "platform/NumberText.h"
#include "services/CSVLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

struct LanguageInfo {
    const char* code;
    const char* font;
};

// Indexed by the Language value; entry 0 (None) stands for every value outside the table.
static constexpr LanguageInfo languages[] = {
    {"en-US", "lt"}, {"en-US", "lt"},     {"af-ZA", "lt"}, {"ar-SA", "ar"}, {"cs-CZ", "lt_ext"}, {"da-DK", "lt"},
    {"de-DE", "lt"}, {"es-ES", "lt"},     {"es-LT", "lt"}, {"fa-IR", "fa"}, {"fr-FR", "lt"},     {"fr-CA", "lt"},
    {"hi-IN", "hi"}, {"id-ID", "lt"},     {"ja-JP", "ja"}, {"ko-KR", "ko"}, {"ms-MY", "lt"},     {"nl-NL", "lt"},
    {"no-NO", "lt"}, {"pl-PL", "lt_ext"}, {"pt-PT", "lt"}, {"pt-BR", "lt"}, {"ru-RU", "ru"},     {"sv-SE", "lt"},
    {"th-TH", "th"}, {"vi-VN", "lt_ext"}, {"zh-CN", "zh"},
};
static constexpr int lastLanguage = static_cast<int>(Language::Chinese);
// Catches a row added or removed without the enum, but not two rows swapped: their order must be
// checked by hand.
static_assert(std::size(languages) == lastLanguage + 1);

static const LanguageInfo& InfoOf(Language language)
{
    int value = static_cast<int>(language);
    // Values such as 0, -1 or 27 all land on row 0, so no caller can index past the table.
    return languages[value >= 1 && value <= lastLanguage ? value : 0];
}

void LocalizationManager::GetActiveLanguage()
{
    std::string code = KeyValueStore::Shared().GetString(StoredKeys::activeLanguage, "en-US");
    // Set before the search because LanguageFromCode leaves its output alone on failure; English
    // then stands. The unknown code stays in the store.
    activeLanguage = Language::English;
    if (!LanguageFromCode(code, activeLanguage))
        Log::Warning("LocalizationManager: stored language \"" + code + "\" is not in the table; English");
    Init();
}

void LocalizationManager::Init()
{
    std::string path = tablePath.empty() ? RIMSHOT_RESOURCE_DIR "/Localization.csv" : tablePath;
    localizedTextValues = CSVLoader::GetColumn(CSVLoader::LoadText(path), static_cast<int>(activeLanguage));
    // The set belongs to one language's texts: a key missing in the previous language must be
    // reported again if this one lacks it too.
    reportedMissing.clear();
    isInit = true;
}

std::optional<std::string> LocalizationManager::GetLocalizedValue(const std::string& key)
{
    // Without an earlier GetActiveLanguage this builds the texts of whatever activeLanguage holds,
    // English by default, and not the stored choice.
    if (!isInit)
        Init();
    auto found = localizedTextValues.find(key);
    if (found != localizedTextValues.end())
        return found->second;
    // insert reports true only the first time a key goes in, which limits the log to one line per
    // key until the next Init.
    if (reportedMissing.insert(key).second)
        Log::Warning("LocalizationManager: no text for \"" + key + "\" in " + CodeOf(activeLanguage));
    return std::nullopt;
}

bool LocalizationManager::HasLocalizedValue(const std::string& key)
{
    if (!isInit)
        Init();
    return localizedTextValues.contains(key);
}

void LocalizationManager::ChangeActiveLanguage(Language language)
{
    int value = static_cast<int>(language);
    // None would show the keys themselves (column 0) and a value past the
    // table no text at all; English is what such a value stores anyway.
    if (value < 1 || value > lastLanguage) {
        Log::Warning("LocalizationManager: language " + std::to_string(value) + " is not in the table; English");
        language = Language::English;
    }
    // Must be set before Init, which picks the column from it. The events come last because their
    // listeners may look up texts at once and would otherwise get those of the old language.
    activeLanguage = language;
    KeyValueStore::Shared().SetString(StoredKeys::activeLanguage, CodeOf(language));
    KeyValueStore::Shared().Save();
    Init();
    if (OnLanguageChanged.SubscriberCount() > 0)
        OnLanguageChanged.Invoke();
    OnRebuildCatalogTexts.Invoke();
}

const char* LocalizationManager::CodeOf(Language language) { return InfoOf(language).code; }

std::string LocalizationManager::FontFamilyOf(Language language) { return InfoOf(language).font; }

bool LocalizationManager::IsRightToLeft(Language language)
{
    return language == Language::Arabic || language == Language::Persian;
}

bool LocalizationManager::LanguageFromCode(const std::string& code, Language& out)
{
    // Starts at 1 because row 0 also carries "en-US"; from 0, English would be found as None.
    for (int value = 1; value <= lastLanguage; ++value)
        if (code == languages[value].code) {
            out = static_cast<Language>(value);
            return true;
        }
    return false;
}

std::vector<std::string> LocalizationManager::Codes()
{
    std::vector<std::string> codes;
    for (int value = 1; value <= lastLanguage; ++value)
        codes.emplace_back(languages[value].code);
    return codes;
}

// Works in a single pass from left to right: "{0}/{1}" with "3" and "10" gives "3/10". Inserted
// arguments are not scanned again, so braces inside them stay plain text.
std::string LocalizationManager::Format(const std::string& format, const std::vector<std::string>& arguments)
{
    std::string result;
    result.reserve(format.size());
    for (std::size_t at = 0; at < format.size();) {
        // "{" then digits then "}".
        std::size_t close = format[at] == '{' ? format.find_first_not_of("0123456789", at + 1) : std::string::npos;
        // For "{12}" at position 0, close is 3 and the test passes. "{}" fails for having no
        // digits, "{0" for having no end and "{0:N}" because a colon follows the digits; these are
        // copied one character at a time.
        bool placeholder = close != std::string::npos && close > at + 1 && format[close] == '}';
        if (!placeholder) {
            result += format[at++];
            continue;
        }
        std::size_t index = 0;
        auto [end, error] = std::from_chars(format.data() + at + 1, format.data() + close, index);
        // The error check matters as much as the range: a number too large for size_t leaves index
        // at 0, which would wrongly pick the first argument.
        if (error == std::errc() && index < arguments.size()) {
            result += arguments[index];
        } else {
            // A text asking for more values than given keeps the placeholder in view.
            Log::Warning("LocalizationManager: \"" + format + "\" has no value for " +
                         format.substr(at, close - at + 1));
            result.append(format, at, close - at + 1);
        }
        at = close + 1;
    }
    return result;
}

std::string LocalizationManager::FormatNumber(float value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // The shortest digits that read back as the same float, in scientific form.
    std::string scientific = NumberText::ShortestScientific(value);
    std::size_t e = scientific.find('e');
    bool negative = scientific[0] == '-';
    std::string digits;
    // Sign and decimal point are stripped so that only the digits and the exponent remain: -12.5,
    // or -1.25e+01, becomes digits "125", exponent 1 and point 2.
    for (char c : scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.')
            digits += c;
    int exponent = std::stoi(scientific.substr(e + 1));
    // Digits before the decimal point.
    int point = exponent + 1;
    int count = static_cast<int>(digits.size());
    std::string sign = negative ? "-" : "";
    // Like the general format of the game's texts: plain decimals unless the
    // number needs more than 7 digits before the point or 3 zeros after it.
    if (point > std::max(count, 7) || point < -3) {
        std::string mantissa = digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "");
        std::string power = std::to_string(std::abs(exponent));
        return sign + mantissa + (exponent < 0 ? "E-" : "E+") + (power.size() < 2 ? "0" : "") + power;
    }
    // For 0.05 the digits are "5" and point is -1, so one zero goes between "0." and the digits.
    if (point <= 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    // 1500 has digits "15" and point 4, so two zeros are appended.
    if (point >= count)
        return sign + digits + std::string(static_cast<std::size_t>(point - count), '0');
    return sign + digits.substr(0, static_cast<std::size_t>(point)) + "." +
           digits.substr(static_cast<std::size_t>(point));
}

// Takes effect at the next Init; texts already loaded stay until then. An empty path brings back
// the default table.
void LocalizationManager::SetTablePath(std::string path) { tablePath = std::move(path); }
