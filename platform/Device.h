#pragma once

#include <string>
#include <string_view>

// Facts about the device and the system the game runs on, and the few things
// it asks of the system. The application fills in what the command line
// overrides (model, language, offline) before start-up reads them.
class Device {
public:
    // The device model text ("iPhone10,3" on a phone); on the desktop the
    // --device-model text, or "Desktop".
    static std::string Model();
    static void SetModel(std::string model);

    // The system's preferred language as a language name ("Czech", "English",
    // "ChineseSimplified", "Unknown"), from the system's preferred locales or
    // the --system-language override.
    static std::string SystemLanguage();
    static void SetSystemLanguage(std::string languageName);
    // The language name of a locale such as "cs", "pt_BR" or "zh-Hant-TW";
    // "Unknown" for a language the game has no name for.
    static std::string LanguageNameOfLocale(std::string_view locale);

    // True when a network connection of any kind is up; always false offline.
    static bool InternetReachable();
    static void SetOffline(bool offline);

    // Opens a link in the system's browser or store app; false when it cannot.
    // Until SetOpensLinks(true) (a game in a window) a link is only written
    // to the debug log, so that headless runs and tests never start a browser.
    static bool OpenURL(const std::string& url);
    static void SetOpensLinks(bool opens);

    // Whether the system asks for less motion: the SDL hint (or environment
    // variable) RIMSHOT_REDUCE_MOTION set to 1, which the web build sets from
    // prefers-reduced-motion, or GTK's animations turned off
    // (GTK_ENABLE_ANIMATIONS=0).
    static bool PrefersReducedMotion();

    // One heavy-impact haptic pulse where the device has haptics; otherwise
    // only a line in the debug log.
    static void HeavyImpact();
    static int hapticPulseCount();
};
