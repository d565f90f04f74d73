#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One pointer or key event of a script, at a time kept to the millisecond;
// the position is in pixels with y from the bottom, the key by SDL's name.
struct ScriptedEvent {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp };

    std::int64_t milliseconds = 0;
    Kind kind = Kind::Down;
    Vec2 position;
    std::string key = {};

    friend bool operator==(const ScriptedEvent&, const ScriptedEvent&) = default;
};

// Pointer and key input played from a text, for headless runs and replays.
// One event a line, "<seconds> down|move|up <x> <y>", e.g. "1.250 down 540
// 300", or "<seconds> key down|up <name>" with SDL's key name, e.g. "2.000 key
// down Tab"; '#' starts a comment, blank lines are allowed, and a malformed
// line (an unknown key too) is skipped with a warning. The seconds are those
// of the game at full speed: a slower game speed or a pause leaves the
// script's clock running (Time::unscaledTimeAsDouble). Made by the
// application when it is given a script and kept for the run; ApplyDue is
// called before every frame.
class InputScript {
public:
    // False (with a warning) when the file cannot be read, is not a regular
    // file (a FIFO, a device) or is larger than 32 MB.
    bool Load(const std::string& path);
    // Replaces the events with those of the text, sorted by time; events of
    // the same time keep their order.
    void Parse(std::string_view text, std::string_view sourceName = "input script");
    // Feeds Input every event not yet played whose time is at or before the
    // script's time now (Time::unscaledTimeAsDouble() between frames), so an event is
    // seen by the first frame that begins at or after it.
    void ApplyDue(double gameSeconds);
    const std::vector<ScriptedEvent>& events() const { return script; }

    // The text of these events, which Parse reads back unchanged.
    static std::string Format(const std::vector<ScriptedEvent>& events);

private:
    std::vector<ScriptedEvent> script;
    std::size_t next = 0;
};

// Writes a live session down as an input script: the touch as pointer lines
// and the keys as key lines. Observe is called before every frame, after the
// input source has handled the frame's events, with the time now as
// InputScript::ApplyDue gets it; a replay with the same
// frame times then gives Input the same state and edges on the same frames.
// Made by the application when recording and written at the end of the run.
class InputRecorder {
public:
    void Observe(double gameSeconds);
    // False (with a warning) when the file cannot be written.
    bool Write(const std::string& path) const;
    const std::vector<ScriptedEvent>& events() const { return recorded; }

private:
    std::vector<ScriptedEvent> recorded;
    // Whether the recorded events so far leave the touch held, and where
    // they leave the pointer (a replay starts at the origin, as a fresh run).
    bool held = false;
    Vec2 replayed;
};
