#include "platform/InputScript.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "platform/NumberText.h"
#include "platform/SmallFile.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

namespace {
// Far past the end of any run; keeps the conversion to milliseconds in range.
constexpr double latestSeconds = 1e9;
// About a million events, hours of play.
constexpr std::size_t largestScript = 32u << 20;
// A damaged file could be all bad lines; the first few say enough.
constexpr int warnedLines = 10;

// Rounding absorbs floating-point error: a clock at 1.2499999999 gives 1250000, so an event at
// 1.250 is not a frame late.
std::int64_t Microseconds(double gameSeconds) { return std::llround(gameSeconds * 1e6); }

// The words are views into `line`, valid only as long as its text. Counting \r as a blank lets
// files with Windows line ends parse.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t\r", at)) != std::string_view::npos) {
        std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

bool ReadKind(std::string_view word, ScriptedEvent::Kind& kind)
{
    if (word == "down")
        kind = ScriptedEvent::Kind::Down;
    else if (word == "move")
        kind = ScriptedEvent::Kind::Move;
    else if (word == "up")
        kind = ScriptedEvent::Kind::Up;
    else
        return false;
    return true;
}

const char* KindWord(ScriptedEvent::Kind kind)
{
    switch (kind) {
    case ScriptedEvent::Kind::Down: return "down";
    case ScriptedEvent::Kind::Move: return "move";
    case ScriptedEvent::Kind::Up: return "up";
    case ScriptedEvent::Kind::KeyDown: return "key down";
    case ScriptedEvent::Kind::KeyUp: return "key up";
    }
    return "";
}

// "key down|up <name>": the name is the rest of the line, as SDL names keys
// with spaces ("Left Shift"), and must be one SDL knows.
bool ReadKeyLine(std::string_view line, const std::vector<std::string_view>& words, ScriptedEvent& event)
{
    if (words.size() < 4 || words[1] != "key" || (words[2] != "down" && words[2] != "up"))
        return false;
    event.kind = words[2] == "down" ? ScriptedEvent::Kind::KeyDown : ScriptedEvent::Kind::KeyUp;
    std::size_t from = static_cast<std::size_t>(words[3].data() - line.data());
    std::size_t to = static_cast<std::size_t>(words.back().data() + words.back().size() - line.data());
    event.key = std::string(line.substr(from, to - from));
    return SDL_GetKeyFromName(event.key.c_str()) != SDLK_UNKNOWN;
}
} // namespace

bool InputScript::Load(const std::string& path)
{
    std::string problem;
    std::optional<std::string> text = ReadSmallFile(path, largestScript, problem);
    // After a failed read, the events loaded before and the place reached in them stay as they
    // were.
    if (!text) {
        Log::Warning("cannot use the input script " + path + ": it " + problem);
        return false;
    }
    Parse(*text, path);
    return true;
}

void InputScript::Parse(std::string_view text, std::string_view sourceName)
{
    script.clear();
    next = 0;
    int lineNumber = 0;
    int skipped = 0;
    while (!text.empty()) {
        std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        line = line.substr(0, line.find('#'));
        std::vector<std::string_view> words = Words(line);
        if (words.empty())
            continue;
        double seconds = 0;
        ScriptedEvent event;
        bool timed = NumberText::Read(words[0], seconds) && seconds >= 0 && seconds <= latestSeconds;
        bool pointer = words.size() == 4 && ReadKind(words[1], event.kind) &&
                       NumberText::Read(words[2], event.position.x) && NumberText::Read(words[3], event.position.y);
        if (!timed || !(pointer || ReadKeyLine(line, words, event))) {
            if (++skipped <= warnedLines)
                Log::Warning(std::string(sourceName) + " line " + std::to_string(lineNumber) +
                             ": expected \"<seconds> down|move|up <x> <y>\" or \"<seconds> key down|up <name>\", "
                             "skipped: " + Log::Excerpt(line));
            continue;
        }
        event.milliseconds = std::llround(seconds * 1000);
        script.push_back(event);
    }
    if (skipped > warnedLines)
        Log::Warning(std::string(sourceName) + ": " + std::to_string(skipped) + " malformed lines skipped in all");
    std::stable_sort(script.begin(), script.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.milliseconds < b.milliseconds; });
}

void InputScript::ApplyDue(double gameSeconds)
{
    std::int64_t now = Microseconds(gameSeconds);
    for (; next < script.size() && script[next].milliseconds * 1000 <= now; ++next) {
        const ScriptedEvent& event = script[next];
        switch (event.kind) {
        case ScriptedEvent::Kind::Down: Input::PointerDown(event.position); break;
        case ScriptedEvent::Kind::Move: Input::PointerMove(event.position); break;
        case ScriptedEvent::Kind::Up: Input::PointerUp(event.position); break;
        case ScriptedEvent::Kind::KeyDown: Input::KeyDown(event.key); break;
        case ScriptedEvent::Kind::KeyUp: Input::KeyUp(event.key); break;
        }
    }
}

std::string InputScript::Format(const std::vector<ScriptedEvent>& events)
{
    std::string text;
    for (const ScriptedEvent& event : events) {
        std::string fraction = std::to_string(event.milliseconds % 1000);
        text += std::to_string(event.milliseconds / 1000) + "." + std::string(3 - fraction.size(), '0') + fraction +
                " " + KindWord(event.kind) + " ";
        bool key = event.kind == ScriptedEvent::Kind::KeyDown || event.kind == ScriptedEvent::Kind::KeyUp;
        text += key ? event.key : NumberText::Shortest(event.position.x) + " " + NumberText::Shortest(event.position.y);
        text += "\n";
    }
    return text;
}

void InputRecorder::Observe(double gameSeconds)
{
    // Rounded down, so the replay of a frame's time plays the event on that frame.
    std::int64_t milliseconds = Microseconds(gameSeconds) / 1000;
    using Kind = ScriptedEvent::Kind;
    // The presses and releases in their order: a key and a touch in one
    // frame leave edges that hang on which came first.
    for (const Input::Event& event : Input::Events()) {
        switch (event.kind) {
        case Input::Event::Kind::touchDown: recorded.push_back({milliseconds, Kind::Down, event.position}); break;
        case Input::Event::Kind::touchUp: recorded.push_back({milliseconds, Kind::Up, event.position}); break;
        case Input::Event::Kind::keyDown: recorded.push_back({milliseconds, Kind::KeyDown, {}, event.key}); break;
        case Input::Event::Kind::keyUp: recorded.push_back({milliseconds, Kind::KeyUp, {}, event.key}); break;
        }
        if (event.kind == Input::Event::Kind::touchDown || event.kind == Input::Event::Kind::touchUp) {
            held = event.kind == Input::Event::Kind::touchDown;
            replayed = event.position;
        }
    }
    // A bot presses within a frame, whose end clears the events: its touch
    // shows in what is held.
    if (held != Input::TouchHeld()) {
        held = Input::TouchHeld();
        replayed = Input::PointerPosition();
        recorded.push_back({milliseconds, held ? Kind::Down : Kind::Up, replayed});
    }
    // A press key puts the pointer at the main action point; a move ends
    // every frame's lines where the pointer is.
    bool keys = std::any_of(Input::Events().begin(), Input::Events().end(), [](const Input::Event& event) {
        return event.kind == Input::Event::Kind::keyDown || event.kind == Input::Event::Kind::keyUp;
    });
    if (keys || Input::PointerPosition() != replayed) {
        replayed = Input::PointerPosition();
        recorded.push_back({milliseconds, Kind::Move, replayed});
    }
}

bool InputRecorder::Write(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "# seconds down|move|up x y (pixels, y from the bottom), or seconds key down|up name\n" << InputScript::Format(recorded);
    // A full disk shows only when the buffer is written out.
    file.close();
    if (!file) {
        Log::Warning("cannot write the input recording " + path);
        return false;
    }
    return true;
}
