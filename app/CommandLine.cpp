/*
 * Turns the program's arguments into an Options value, or into an error text or a request for
 * help. Flags holds one table that serves both directions: ParseCommandLine finds an argument's
 * entry there and runs its parser, and CommandLineHelp prints the same entries. The parsers check
 * ranges and formats here because Application uses several of the values later without testing
 * them again. Options are handed over only when the whole command line was accepted, so a caller
 * must look at the error and the help request first.
 */
#include "app/CommandLine.h"

#include "menus/Screens.h"
#include "platform/Clock.h"
#include "services/AdMediationService.h"
#include "services/LocalizationManager.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

// Accepts a whole decimal number and nothing around it: "12" and "-12" pass, while "12x", " 12",
// "+12" and an empty text fail. A number too large for long long fails as well, and value then
// keeps what it held, so callers set their own start value.
bool ParseInteger(const std::string& text, long long& value)
{
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

// Splits at the first x: "1080x1920" gives 1080 and 1920. "1x2x3" fails because "2x3" is not a
// number. Width and height are written only after both sides pass, so a refused size leaves them
// as they were.
bool ParseScreen(const std::string& text, int& width, int& height)
{
    std::size_t x = text.find('x');
    long long w = 0, h = 0;
    if (x == std::string::npos || !ParseInteger(text.substr(0, x), w) || !ParseInteger(text.substr(x + 1), h))
        return false;
    // No device screen is larger on a side; a bigger one costs gigabytes.
    if (w < 16 || h < 16 || w > 8192 || h > 8192)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// KEY=123 stores an integer; KEY="text" or KEY='text' stores a text.
bool ParseAssignment(const std::string& text, Options& options)
{
    // The first equals sign ends the key, so a quoted text may contain more of them. An empty key
    // is refused.
    std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    std::string key = text.substr(0, equals);
    std::string value = text.substr(equals + 1);
    // Needs two characters, so that a lone quote is not taken as both the opening and the closing
    // one. KEY="5" stores the text 5 where KEY=5 stores a number, and KEY="" stores an empty text.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        options.storeValues.emplace_back(key, value.substr(1, value.size() - 2));
        return true;
    }
    long long number = 0;
    // The store takes int values, so the range is tested before the cast below could change the
    // number.
    if (!ParseInteger(value, number) || number < INT32_MIN || number > INT32_MAX)
        return false;
    // A repeated key is kept twice; OpenStore writes the pairs in order, so the last one stands.
    options.storeValues.emplace_back(key, static_cast<int>(number));
    return true;
}

// One row of the table. The value's form decides how ParseCommandLine reads the next argument, and
// apply both checks the value and stores it.
struct Flag {
    // Empty for a switch; "[word]" for a switch that may take that word
    // (the next argument is its value only when it is that word).
    std::string valueName;
    // Printed by CommandLineHelp after the flag and its value name.
    std::string help;
    // Returns false when the value is not acceptable.
    std::function<bool(Options&, const std::string&)> apply;
    // What a bad value's error says is accepted; valueName when empty.
    std::string accepted = {};
    // The value may be left out (apply then gets an empty one); the next
    // argument is the value unless it is a flag.
    bool valueOptional = false;
};

// The first code is led by "one of " and the later ones by a comma, which makes the list fit after
// "expected" in the error for a bad code.
std::string OneOfTheLanguageCodes()
{
    std::string list;
    for (const std::string& code : LocalizationManager::Codes())
        list += (list.empty() ? "one of " : ", ") + code;
    return list;
}

// Built on the first call and kept for the whole run, so references to its entries stay valid.
// Being inside the function, it asks for the language codes only then, not during static
// initialization. The map's order also makes the help alphabetical.
const std::map<std::string, Flag>& Flags()
{
    // Laid out by hand, one flag to a row, its parser beside it.
    // clang-format off
    static const std::map<std::string, Flag> flags{
        {"--headless", {"", "run without a window, at a fixed 0.01 s per frame", [](Options& o, const std::string&) {
             o.headless = true;
             return true;
         }}},
        {"--frames", {"N", "run N frames, then quit cleanly", [](Options& o, const std::string& v) {
             // Negative counts are refused because Application reads a negative frame count as no
             // limit. Zero is allowed and runs no frame.
             return ParseInteger(v, o.frames) && o.frames >= 0;
         }}},
        {"--data-dir", {"DIR", "the player's data folder", [](Options& o, const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }}},
        {"--screen", {"WxH", "screen size in pixels", [](Options& o, const std::string& v) {
             return ParseScreen(v, o.screenWidth, o.screenHeight);
         }}},
        {"--device-model", {"TEXT", "the device model the game sees", [](Options& o, const std::string& v) {
             o.deviceModel = v;
             return !v.empty();
         }}},
        {"--system-language", {"NAME", "the system language, e.g. Czech", [](Options& o, const std::string& v) {
             o.systemLanguage = v;
             return !v.empty();
         }}},
        {"--now", {"YYYY-MM-DDTHH:MM:SS", "start the local clock here; it runs with game time",
                   [](Options& o, const std::string& v) {
                       // Parsed only to test it. The text itself is stored, and Application parses
                       // it again without looking at the outcome, so it relies on this check.
                       LocalDateTime parsed;
                       o.now = v;
                       return Clock::Parse(v.c_str(), parsed);
                   }}},
        {"--offline", {"", "no network is reachable", [](Options& o, const std::string&) {
             o.offline = true;
             return true;
         }}},
        {"--screenshot", {"FILE.png", "write the last frame as PNG", [](Options& o, const std::string& v) {
             o.screenshot = v;
             // More than four characters are required, so ".png" alone is no file name, and the
             // subtraction cannot wrap around on a short text.
             return v.size() > 4 && v.substr(v.size() - 4) == ".png";
         }}},
        {"--report", {"FILE.json", "at exit, write what the game knows of itself", [](Options& o, const std::string& v) {
             o.report = v;
             return !v.empty();
         }}},
        {"--dump-store", {"", "print the key/value store as JSON and exit", [](Options& o, const std::string&) {
             o.dumpStore = true;
             return true;
         }}},
        {"--check-assets", {"", "check that every picture, clip, text and font the boards use is there, and exit",
                            [](Options& o, const std::string&) {
                                o.checkAssets = true;
                                return true;
                            }}},
        {"--set", {"KEY=VALUE", "write an integer (or a quoted text) into the store before start-up",
                   [](Options& o, const std::string& v) { return ParseAssignment(v, o); }}},
        {"--input", {"FILE", "play scripted pointer events", [](Options& o, const std::string& v) {
             o.inputScript = v;
             return !v.empty();
         }}},
        {"--record", {"FILE", "record the pointer events of this session", [](Options& o, const std::string& v) {
             o.recordFile = v;
             return !v.empty();
         }}},
        {"--frame-times", {"FILE", "in a window, write each frame's start, work and scene loads to FILE",
                           [](Options& o, const std::string& v) {
                               o.frameTimes = v;
                               return !v.empty();
                           }}},
        {"--verbose", {"", "print info lines of the debug log too", [](Options& o, const std::string&) {
             o.verbose = true;
             return true;
         }}},
        {"--mute", {"", "no sound output", [](Options& o, const std::string&) {
             o.mute = true;
             return true;
         }}},
        {"--ads", {"ready|none|fail-load|fail-play", "how the simulated rewarded videos behave",
                   [](Options& o, const std::string& v) {
                       // As with --now, the parsed value is dropped and the text kept; Application
                       // parses it a second time.
                       AdMediationService::Fill fill;
                       o.adFill = v;
                       return AdMediationService::ParseFill(v, fill);
                   }}},
        {"--ad-video-seconds", {"S", "length of a simulated rewarded video", [](Options& o, const std::string& v) {
             char* end = nullptr;
             o.adVideoSeconds = std::strtof(v.c_str(), &end);
             // The end pointer must reach the end of the text, so "5s" is refused. The range test
             // also turns away zero, infinity and NaN, since a comparison with NaN is false.
             return !v.empty() && end == v.c_str() + v.size() && o.adVideoSeconds > 0 && o.adVideoSeconds <= 600;
         }}},
        {"--language", {"CODE", "switch the game to this language at start, e.g. ru-RU",
                        [](Options& o, const std::string& v) {
                            Language language;
                            // Application switches the language only when this code resolves, so a
                            // run without the flag keeps the language it would have had.
                            o.language = v;
                            return LocalizationManager::LanguageFromCode(v, language);
                        },
                        OneOfTheLanguageCodes()}},
        {"--mode", {"regular|endless|diamond|challenge:N", "the kind of board to play (N from 0 to 19)",
                    [](Options& o, const std::string& v) {
                        if (v == "regular" || v == "endless" || v == "diamond") {
                            o.mode = v;
                            return true;
                        }
                        long long number = -1;
                        // The prefix is tested first, so substr(10) runs only on a text that holds
                        // all ten characters of "challenge:". "challenge:7" leaves "7", while a
                        // bare "challenge" is refused.
                        if (v.rfind("challenge:", 0) != 0 || !ParseInteger(v.substr(10), number) || number < 0 ||
                            number > 19)
                            return false;
                        // The number is stored apart because LoadChosenBoard looks the mode up by
                        // the plain word "challenge".
                        o.mode = "challenge";
                        o.challengeNumber = static_cast<int>(number);
                        return true;
                    }}},
        {"--level", {"N", "play this level in this run (not stored)", [](Options& o, const std::string& v) {
             long long number = 0;
             // Zero is refused because Application takes a level of 0 to mean that none was
             // chosen.
             if (!ParseInteger(v, number) || number < 1 || number > 100000)
                 return false;
             o.level = static_cast<int>(number);
             return true;
         }}},
        {"--start", {"", "start the level at once, without the home screen", [](Options& o, const std::string&) {
             o.start = true;
             return true;
         }}},
        {"--autoplay", {"[human|soak]", "a bot plays: it watches the ball and baskets and only presses and releases; "
                                        "human: one with a person's reactions and timing; soak: it also declines the "
                                        "popups between levels and plays on",
                        [](Options& o, const std::string& v) {
                            // Both variants are set anew each time, so a repeated flag follows its
                            // last value: "human" and then "soak" leaves only soak on. With no
                            // value both are false and the plain bot plays.
                            o.autoplay = true;
                            o.humanPlayer = v == "human";
                            o.soak = v == "soak";
                            return v.empty() || o.humanPlayer || o.soak;
                        },
                        "nothing, human or soak", true}},
        {"--open", {"NAME", "open this screen or popup at start, as the game does (names: see README)",
                    [](Options& o, const std::string& v) {
                        // Only emptiness is tested here; ParseCommandLine looks the name up once
                        // all arguments are read.
                        o.open = v;
                        return !v.empty();
                    }}},
        {"--seed", {"N", "the seed of the human player's reactions and timing (default 1)",
                    [](Options& o, const std::string& v) {
                        long long number = -1;
                        // The bounds are those of the unsigned 32-bit seed, so the cast below
                        // keeps the number exactly.
                        if (!ParseInteger(v, number) || number < 0 || number > UINT32_MAX)
                            return false;
                        o.seed = static_cast<std::uint32_t>(number);
                        return true;
                    }}},
        {"--human-reaction-ms", {"N", "the human player's mean reaction time in milliseconds, 50 to 2000 (default 250)",
                                 [](Options& o, const std::string& v) {
                                     long long number = -1;
                                     if (!ParseInteger(v, number) || number < 50 || number > 2000)
                                         return false;
                                     // Kept in milliseconds; SetUpEngine divides by 1000, so 250
                                     // reaches the player as 0.25 s.
                                     o.humanReactionMs = static_cast<int>(number);
                                     return true;
                                 }}},
        {"--human-spread-ms", {"N", "the spread (standard deviation) of the human player's timing in milliseconds, "
                                    "0 to 500 (default 50)",
                               [](Options& o, const std::string& v) {
                                   long long number = -1;
                                   // Zero is allowed here, unlike for the reaction time, and means
                                   // timing without spread.
                                   if (!ParseInteger(v, number) || number < 0 || number > 500)
                                       return false;
                                   o.humanSpreadMs = static_cast<int>(number);
                                   return true;
                               }}},
        {"--remote-config", {"FILE", "read the remote settings from this JSON file", [](Options& o, const std::string& v) {
             o.remoteConfig = v;
             return !v.empty();
         }}},
    };
    // clang-format on
    return flags;
}

} // namespace

// Reads from left to right and stops at the first problem, so an error names the earliest one. The
// options gathered so far are then dropped and the result keeps its default ones. A flag given
// twice is applied twice, and for a plain value the later one wins.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments)
{
    ParseResult result;
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Seen only when the loop gets this far: an error in an earlier argument is reported
        // instead. Arguments after it are not looked at.
        if (argument == "--help" || argument == "-h") {
            result.helpRequested = true;
            return result;
        }
        std::string name = argument;
        std::string value;
        bool inlineValue = false;
        // Only the first equals sign splits, so "--set=lives=3" gives the name "--set" and the
        // value "lives=3". Arguments that do not start with two dashes are left whole.
        if (std::size_t equals = argument.find('='); argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            inlineValue = true;
        }
        auto found = Flags().find(name);
        if (found == Flags().end()) {
            result.error = "unknown option " + argument + " (see --help)";
            return result;
        }
        const Flag& flag = found->second;
        if (flag.valueOptional) {
            // A next argument that starts with a dash is left for the next turn of the loop: in
            // "--autoplay --mute" the bot gets an empty value and --mute is still applied. In
            // "--autoplay human" the word is taken and the index moves past it.
            if (!inlineValue && i + 1 < arguments.size() && arguments[i + 1].rfind('-', 0) != 0)
                value = arguments[++i];
        } else if (!flag.valueName.empty() && !inlineValue) {
            // A required value is the next argument whatever it looks like, so "--frames -1"
            // reaches the parser and is refused there as a bad value.
            if (i + 1 >= arguments.size()) {
                result.error = name + " needs a value: " + flag.valueName;
                return result;
            }
            value = arguments[++i];
        } else if (flag.valueName.empty() && inlineValue) {
            // A switch would otherwise ignore the text, and "--mute=no" would mute.
            result.error = name + " takes no value";
            return result;
        }
        // An inline value may be empty: "--report=" passes the tests above and is refused here by
        // its own parser.
        if (!flag.apply(options, value)) {
            result.error = "bad value for " + name + ": '" + value + "' (expected " +
                           (flag.accepted.empty() ? flag.valueName : flag.accepted) + ")";
            return result;
        }
    }
    // Checked after the loop, so only the last --open counts. Application ignores a name it cannot
    // find, so a misspelled one has to be caught here, where the answer can list the valid names.
    if (!options.open.empty()) {
        const ScreenEntry* screen = FindScreen(options.open);
        if (!screen) {
            result.error = "no screen named '" + options.open + "'; the screens are: " + ScreenNames();
            return result;
        }
    }
    result.options = std::move(options);
    return result;
}

// Goes through the same table as the parser, so a new row shows up in the help by itself.
std::string CommandLineHelp()
{
    std::string help = "usage: rimshot [options]\n";
    for (const auto& [name, flag] : Flags()) {
        std::string left = name + (flag.valueName.empty() ? "" : " " + flag.valueName);
        // Pads the left column to 34 characters: "--frames N" has 10 and gets 24 spaces. A longer
        // one gets a single space, which also keeps the unsigned subtraction from wrapping around.
        help += "  " + left + std::string(left.size() < 34 ? 34 - left.size() : 1, ' ') + flag.help + "\n";
    }
    return help;
}
