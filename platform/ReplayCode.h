#pragma once

#include "platform/Clock.h"
#include "platform/InputScript.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a run needs to be played again exactly: the board is deterministic
// given its inputs, its clock and its seed, so a level's whole run is this
// handful of values and its presses.
struct ReplayRun {
    // The game's build that made the run; another build may play it otherwise.
    std::uint32_t gameVersion = 0;
    // As --mode takes it: "regular", "endless", "diamond" or "challenge".
    std::string mode = "regular";
    int challengeNumber = 0;
    int level = 1;
    std::uint32_t seed = 1;
    // The local clock at game time zero, as --now sets it.
    LocalDateTime clockStart;
    int ballItemNo = 0;
    int flipperItemNo = 0;
    int backgroundItemNo = 0;
    // The settings that change how the board plays: percent, and the assists.
    int gameSpeed = 100;
    bool shotAssist = false;
    bool moreTime = false;
    std::vector<ScriptedEvent> events;

    friend bool operator==(const ReplayRun&, const ReplayRun&) = default;
};

// A replay code is a run packed into a short text a player can share: bytes
// of variable-length integers with a format version in front and a CRC-32
// behind, written in URL-safe base64 without padding, so it travels in a link
// as it is. It checks only its own form; whether the level and items exist is
// for the game to say.
std::string EncodeReplayCode(const ReplayRun& run);

// The run of a code, or nothing with `error` set to one line saying why: a
// damaged or cut code, another format version, a value out of range, events
// out of order or more of them than the code's length can hold. Never more
// work than the code's length allows, whatever it claims.
std::optional<ReplayRun> DecodeReplayCode(std::string_view code, std::string& error);

// The text of packed bytes: their CRC-32 appended, in URL-safe base64. The
// last step of EncodeReplayCode, and a way to make codes of any content.
std::string SealReplayCode(std::vector<std::uint8_t> bytes);
