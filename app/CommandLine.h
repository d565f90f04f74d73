#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// Everything the command line can ask of a run. The flags are a stable
// contract: tests and outside checks call them, so flags are added, never
// renamed or dropped.
struct Options {
    bool headless = false;
    // Frames to run before quitting cleanly; negative for no limit.
    long long frames = -1;
    std::string dataDir;
    int screenWidth = 0;
    int screenHeight = 0;
    std::string deviceModel;
    std::string systemLanguage;
    std::string now;
    bool offline = false;
    std::string screenshot;
    std::string report;
    bool dumpStore = false;
    bool checkAssets = false;
    // --set KEY=VALUE: an integer, or a text when VALUE is quoted.
    std::vector<std::pair<std::string, std::variant<int, std::string>>> storeValues;
    std::string inputScript;
    std::string recordFile;
    // In a window: one line a frame of its start (seconds since the process
    // started), its work in milliseconds and the scene loads so far.
    std::string frameTimes;
    bool verbose = false;
    bool mute = false;
    // The simulated rewarded videos: "ready", "none", "fail-load" or "fail-play".
    std::string adFill = "ready";
    float adVideoSeconds = 5;
    std::string remoteConfig;
    // A language code of the text table ("ru-RU"), switched to at start.
    std::string language;
    // The board to play: "regular", "endless", "diamond" or "challenge" with
    // its number; empty keeps what start-up chose.
    std::string mode;
    int challengeNumber = 0;
    // A level for this run only; 0 keeps the stored one.
    int level = 0;
    bool start = false;
    bool autoplay = false;
    // --autoplay soak: the bot also goes on through the popups between
    // levels, declining every video, so one run plays level after level.
    bool soak = false;
    // A screen or popup by its name, opened at start as the game opens it.
    std::string open;
    // --autoplay human: the bot plays with a person's reactions and timing,
    // drawn from its own generator seeded with `seed`.
    bool humanPlayer = false;
    std::uint32_t seed = 1;
    // The human player's mean reaction and the spread of its timing.
    int humanReactionMs = 250;
    int humanSpreadMs = 50;
};

struct ParseResult {
    std::optional<Options> options;
    // One line saying what was wrong, when options is empty.
    std::string error;
    bool helpRequested = false;
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string CommandLineHelp();
