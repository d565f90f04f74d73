/*
 * Answers questions about the machine (model, language, motion preference, network) and hands
 * links and haptic pulses over to the system. The methods share one DeviceState: setters write it
 * and queries read it on each call, so an override counts from the next call on. A locale is split
 * into language, script and region, then looked up in a table, with Chinese decided apart. Browser
 * builds ask the page about network and vibration; other builds list the network interfaces and
 * open an SDL haptic device at the first pulse.
 */
#include "platform/Device.h"

#include "engine/Log.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#endif

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

namespace {
struct DeviceState {
    std::string model = "Desktop";
    // Empty means no override, so SystemLanguage asks SDL.
    std::string languageOverride;
    bool offline = false;
    bool opensLinks = false;
    // Set by the first search whatever it finds, so a null `haptic` afterwards means there is none
    // to use.
    bool hapticsTried = false;
    SDL_Haptic* haptic = nullptr;
    int pulses = 0;
};

DeviceState& State()
{
    // Built on first use, so a call made during another file's static initialisation still finds
    // it ready.
    static DeviceState state;
    return state;
}

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 127 become where char is signed.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

bool AllOf(std::string_view text, bool (*test)(unsigned char))
{
    // all_of is true for an empty range, hence the separate emptiness test.
    return !text.empty() && std::all_of(text.begin(), text.end(), test);
}
bool IsLetter(unsigned char c) { return std::isalpha(c) != 0; }
bool IsDigit(unsigned char c) { return std::isdigit(c) != 0; }

struct LocaleParts {
    std::string language;
    std::string script;
    std::string region;
};

// "zh_Hant_TW.UTF-8", "pt-BR", "sr@latin": the language, then an optional
// four-letter script and two-letter (or three-digit) region, in any case.
LocaleParts SplitLocale(std::string_view locale)
{
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::size_t end = locale.find_first_of("-_");
    LocaleParts parts;
    parts.language = Lowered(locale.substr(0, end));
    // Each part is recognised by length and character kind, not by position. "zh_Hant_TW" gives
    // language "zh", then "hant" as script (four letters) and "tw" as region (two). Parts of other
    // shapes are skipped, and a trailing separator yields an empty part that matches neither test.
    while (end != std::string_view::npos) {
        locale = locale.substr(end + 1);
        end = locale.find_first_of("-_");
        std::string part = Lowered(locale.substr(0, end));
        if (part.size() == 4 && AllOf(part, IsLetter))
            parts.script = part;
        else if ((part.size() == 2 && AllOf(part, IsLetter)) || (part.size() == 3 && AllOf(part, IsDigit)))
            parts.region = part;
    }
    return parts;
}

// The script outranks the region: "zh-Hans-HK" is ChineseSimplified although "hk" alone means
// ChineseTraditional. With neither known, the plain "Chinese" is returned. The comparisons rely on
// SplitLocale's lower case.
std::string ChineseName(const LocaleParts& parts)
{
    if (parts.script == "hans")
        return "ChineseSimplified";
    if (parts.script == "hant")
        return "ChineseTraditional";
    for (std::string_view region : {"cn", "sg", "my"})
        if (parts.region == region)
            return "ChineseSimplified";
    for (std::string_view region : {"tw", "hk", "mo"})
        if (parts.region == region)
            return "ChineseTraditional";
    return "Chinese";
}

#ifndef __EMSCRIPTEN__
// The address must be AF_INET or AF_INET6, since whatever is not the former is read as the latter;
// InternetReachable tests the family first.
bool IsLinkLocal(const sockaddr* address)
{
    if (address->sa_family == AF_INET) {
        auto ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
        return (ip >> 16) == 0xA9FE; // 169.254.0.0/16
    }
    const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    // A /10 prefix covers the first byte and the top two bits of the second, so fe80 to febf
    // match.
    return ip.s6_addr[0] == 0xFE && (ip.s6_addr[1] & 0xC0) == 0x80; // fe80::/10
}
#endif

// Checks only for a well-formed scheme with something after the colon: "mailto:x" passes, while
// "https:", ":x" and "1a:x" fail.
bool LooksLikeURL(const std::string& url)
{
    std::size_t colon = url.find(':');
    if (colon == 0 || colon == std::string::npos || colon + 1 == url.size())
        return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    return std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
}

#ifndef __EMSCRIPTEN__
SDL_Haptic* Haptic(DeviceState& state)
{
    if (std::exchange(state.hapticsTried, true))
        return state.haptic;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info(std::string("no haptics: ") + SDL_GetError());
        return nullptr;
    }
    if (SDL_NumHaptics() > 0)
        state.haptic = SDL_HapticOpen(0);
    if (state.haptic && SDL_HapticRumbleInit(state.haptic) != 0) {
        Log::Info(std::string("the haptic device cannot rumble: ") + SDL_GetError());
        // Nulling the pointer along with the close keeps later pulses from using a closed device.
        SDL_HapticClose(std::exchange(state.haptic, nullptr));
    }
    // SDL counts subsystem starts, so this balances the one above when no device stays open.
    if (!state.haptic)
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return state.haptic;
}
#endif
} // namespace

std::string Device::Model() { return State().model; }

void Device::SetModel(std::string model) { State().model = model.empty() ? "Desktop" : std::move(model); }

std::string Device::LanguageNameOfLocale(std::string_view locale)
{
    // Codes must be lower case, as SplitLocale returns them, or they never match. Several codes
    // may share one name.
    static const std::vector<std::pair<std::string_view, std::string_view>> names = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},        {"be", "Belarusian"}, {"bg", "Bulgarian"},
        {"bs", "SerboCroatian"}, {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},
        {"de", "German"},    {"el", "Greek"},         {"en", "English"},    {"es", "Spanish"},
        {"et", "Estonian"},  {"eu", "Basque"},        {"fa", "Persian"},    {"fi", "Finnish"},
        {"fo", "Faroese"},   {"fr", "French"},        {"he", "Hebrew"},     {"hi", "Hindi"},
        {"hr", "SerboCroatian"}, {"hu", "Hungarian"}, {"id", "Indonesian"}, {"in", "Indonesian"},
        {"is", "Icelandic"}, {"it", "Italian"},       {"iw", "Hebrew"},     {"ja", "Japanese"},
        {"ko", "Korean"},    {"lt", "Lithuanian"},    {"lv", "Latvian"},    {"ms", "Malay"},
        {"nb", "Norwegian"}, {"nl", "Dutch"},         {"nn", "Norwegian"},  {"no", "Norwegian"},
        {"pl", "Polish"},    {"pt", "Portuguese"},    {"ro", "Romanian"},   {"ru", "Russian"},
        {"sk", "Slovak"},    {"sl", "Slovenian"},     {"sr", "SerboCroatian"}, {"sv", "Swedish"},
        {"th", "Thai"},      {"tr", "Turkish"},       {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
    };
    LocaleParts parts = SplitLocale(locale);
    // The table has no "zh" entry; without this branch Chinese would come out as "Unknown".
    if (parts.language == "zh")
        return ChineseName(parts);
    for (const auto& [code, name] : names)
        if (parts.language == code)
            return std::string(name);
    return "Unknown";
}

std::string Device::SystemLanguage()
{
    // Returned as given, so the override must be a language name such as "Czech", not a locale
    // code.
    if (!State().languageOverride.empty())
        return State().languageOverride;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    // SDL ends the list with an entry whose language is null, so the second test catches an empty
    // list.
    if (!locales || !locales[0].language) {
        Log::Info("the system names no preferred language");
        SDL_free(locales);
        return "Unknown";
    }
    // Copied before the list is freed, because the strings belong to SDL's allocation. "pt" with
    // country "BR" becomes "pt_BR".
    std::string locale = locales[0].language;
    if (locales[0].country)
        locale += std::string("_") + locales[0].country;
    SDL_free(locales);
    return LanguageNameOfLocale(locale);
}

void Device::SetSystemLanguage(std::string languageName) { State().languageOverride = std::move(languageName); }

bool Device::PrefersReducedMotion()
{
    if (SDL_GetHintBoolean("RIMSHOT_REDUCE_MOTION", SDL_FALSE))
        return true;
    const char* gtk = SDL_getenv("GTK_ENABLE_ANIMATIONS");
    // Unset or any value but exactly "0" counts as animations on.
    return gtk && std::string_view(gtk) == "0";
}

bool Device::InternetReachable()
{
    if (State().offline)
        return false;
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#else
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        Log::Warning("cannot list the network interfaces; taking the network as unreachable");
        return false;
    }
    // An interface that is up with a routable address is as much as can be
    // known without sending anything.
    bool reachable = false;
    for (ifaddrs* entry = interfaces; entry && !reachable; entry = entry->ifa_next) {
        const sockaddr* address = entry->ifa_addr;
        // An interface without an address has a null ifa_addr, so that test comes first.
        reachable = address && (address->sa_family == AF_INET || address->sa_family == AF_INET6) &&
                    (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK) && !IsLinkLocal(address);
    }
    freeifaddrs(interfaces);
    return reachable;
#endif
}

void Device::SetOffline(bool offline) { State().offline = offline; }

bool Device::OpenURL(const std::string& url)
{
    if (!LooksLikeURL(url)) {
        Log::Warning("not a link: \"" + url + "\"");
        return false;
    }
    // The link check comes earlier, so a malformed link fails even in a run that opens none; a
    // well-formed one is logged and reported as success.
    if (!State().opensLinks) {
        Log::Info("link not opened in a run without a window: " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void Device::SetOpensLinks(bool opens) { State().opensLinks = opens; }

void Device::HeavyImpact()
{
    DeviceState& state = State();
    // Counted before any device is tried, so the count rises even where nothing vibrates.
    state.pulses += 1;
#ifdef __EMSCRIPTEN__
    // A browser without vibration (a desktop's, Safari) has no navigator.vibrate.
    if (EM_ASM_INT({ return navigator.vibrate && navigator.vibrate(40) ? 1 : 0; }) == 0)
        Log::Info("heavy haptic pulse (the browser does not vibrate)");
#else
    if (SDL_Haptic* haptic = Haptic(state)) {
        // Full strength for 40 milliseconds, the same length as the browser's pulse.
        if (SDL_HapticRumblePlay(haptic, 1.0f, 40) != 0)
            Log::Info(std::string("the haptic pulse failed: ") + SDL_GetError());
        return;
    }
    Log::Info("heavy haptic pulse (no haptic device)");
#endif
}

int Device::hapticPulseCount() { return State().pulses; }
