/*
 * Turns a recorded run into a short text code and back. Encoding writes the run's settings and
 * then its events as variable-length numbers through Writer, appends a checksum and spells the
 * bytes in 64 URL-friendly characters. Decoding undoes these steps in reverse and checks every
 * value against a range before it fills the run. Nothing in the bytes names a field, so both
 * directions must go through the fields in exactly the same order. Events are stored as
 * differences from the one before, so both sides also carry the same running time and position.
 */
#include "platform/ReplayCode.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace {
// Written first and compared before anything else is read, so a change to the order or meaning of
// the fields needs a new number here.
constexpr std::uint64_t formatVersion = 1;
// Hours of endless play fit; a code past this is not one of ours.
constexpr std::size_t longestCode = 1u << 20;
// About eleven days of game time, far past any run.
constexpr std::int64_t latestMilliseconds = 1'000'000'000;
// Caps the challenge, level and item numbers, which keeps their casts to int in range; a hundred
// times this caps the event count.
constexpr std::int64_t largestNumber = 1'000'000;
// The screen is at most 8192 pixels on a side; this leaves room off it.
constexpr float farthestPosition = 1e6f;
// SDL's key names are short words of printable characters.
constexpr std::size_t longestKeyName = 32;

// A code stores the index into this list, so reordering the entries would change the mode of codes
// already made; new ones belong at the end.
const std::array<const char*, 4> modes = {"regular", "endless", "diamond", "challenge"};

// The position of a character is its six-bit value, and FromBase64Url spells out the same order by
// ranges, so the two must change together.
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The common reflected CRC-32, one bit at a time. The factor 0u - (crc & 1u) is all ones when the
// low bit is set and zero otherwise, so the polynomial is mixed in without a branch.
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Days from 1970-01-01 in the proleptic Gregorian calendar, so the clock's
// start is kept as written, whatever the time zone of the machine replaying.
std::int64_t DaysFromCivil(int year, int month, int day)
{
    // Years are counted from March, which puts the leap day at the very end: January and February
    // belong to the year before.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = static_cast<int>(year - era * 400);
    // March is month 0 and February month 11. The 153 days of each five-month group spread the 30
    // and 31 day months: 1 January is month 10, so (153 * 10 + 2) / 5 = day 306.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era is 400 years or 146097 days, after which the calendar repeats. 719468 is the day
    // number of 1970-01-01 counted from 1 March of year 0, so that date comes out as 0.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil with the time of day added. Seconds must not be negative, since the
// plain divisions round toward zero; the decoder's range check sees to that.
LocalDateTime CivilFromSeconds(std::int64_t seconds)
{
    std::int64_t days = seconds / 86400;
    std::int64_t inDay = seconds % 86400;
    days += 719468;
    const std::int64_t era = days / 146097;
    const int dayOfEra = static_cast<int>(days - era * 146097);
    // Takes out the leap days gathered so far before dividing by 365: one every four years, none
    // at the end of a century, and again one on the era's last day, number 146096.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Undoes the 153-day formula: day 306 gives (5 * 306 + 2) / 153 = 10, which is January, and
    // the day of the month is then 306 - 306 + 1 = 1.
    const int monthIndex = (5 * dayOfYear + 2) / 153;
    LocalDateTime out;
    out.day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    out.month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2));
    out.hour = static_cast<int>(inDay / 3600);
    out.minute = static_cast<int>(inDay / 60 % 60);
    out.second = static_cast<int>(inDay % 60);
    return out;
}

// The last second of the year 9999, the largest clock start the decoder takes.
const std::int64_t latestClock = DaysFromCivil(9999, 12, 31) * 86400 + 86399;

class Writer {
public:
    // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02, and values below 128 take one byte.
    void Number(std::uint64_t value)
    {
        while (value >= 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }

    // A whole pixel as a small even number, anything else as its exact bits.
    void Position(float value)
    {
        if (value == std::trunc(value) && std::fabs(value) < 1 << 20) {
            const auto whole = static_cast<std::int64_t>(value);
            // Codes of whole pixels are even, which leaves the odd 1 free to announce raw bits.
            // Multiples of 4 are zero or positive and the other even codes negative: 3 becomes 12
            // and -3 becomes 10.
            Number(static_cast<std::uint64_t>(whole >= 0 ? whole * 4 : -whole * 4 - 2));
            return;
        }
        Number(1);
        const auto bits = std::bit_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }

    std::vector<std::uint8_t> bytes;
};

// Reads what Writer wrote, moving forward through bytes it only refers to, so the vector must
// outlive it and stay unchanged. After a false the place reached is of no use, and the decoder
// gives up.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& from) : bytes(from) {}

    bool Number(std::uint64_t& out)
    {
        out = 0;
        // Ends at the last byte or after ten, the most a 64-bit number needs, so a number that
        // never finishes returns false.
        for (int shift = 0; shift < 64 && at < bytes.size(); shift += 7) {
            const std::uint8_t byte = bytes[at++];
            out |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return true;
        }
        return false;
    }

    bool Bounded(std::int64_t largest, std::int64_t& out)
    {
        std::uint64_t value = 0;
        // Compared without a sign, so a huge value is refused here before the cast could make it
        // negative.
        if (!Number(value) || value > static_cast<std::uint64_t>(largest))
            return false;
        out = static_cast<std::int64_t>(value);
        return true;
    }

    bool Position(float& out)
    {
        std::uint64_t code = 0;
        if (!Number(code))
            return false;
        if (code == 1) {
            if (Left() < 4)
                return false;
            std::uint32_t bits = 0;
            for (int shift = 0; shift < 32; shift += 8)
                bits |= static_cast<std::uint32_t>(bytes[at++]) << shift;
            out = std::bit_cast<float>(bits);
        } else if (code % 2 == 0 && code < std::uint64_t{1} << 23) {
            const auto half = static_cast<std::int64_t>(code / 2);
            // Half the code is even for zero and positive pixels, odd for negative ones: 12 gives
            // 6 and so 3, 10 gives 5 and so -(5 + 1) / 2 = -3.
            out = static_cast<float>(half % 2 == 0 ? half / 2 : -(half + 1) / 2);
        } else {
            return false;
        }
        // Raw bits can spell infinity or not-a-number, so both forms pass this check.
        return std::isfinite(out) && std::fabs(out) <= farthestPosition;
    }

    bool Text(std::size_t longest, std::string& out)
    {
        std::int64_t length = 0;
        // The length is held against the bytes left before the copy, which would otherwise run
        // past the end.
        if (!Bounded(static_cast<std::int64_t>(longest), length) || static_cast<std::size_t>(length) > Left())
            return false;
        out.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(length)));
        at += static_cast<std::size_t>(length);
        return std::all_of(out.begin(), out.end(), [](char c) { return c >= ' ' && c <= '~'; });
    }

    std::size_t Left() const { return bytes.size() - at; }

private:
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
};

std::string Base64Url(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::uint8_t byte : bytes) {
        buffer = buffer << 8 | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text += alphabet[(buffer >> bits) & 63];
        }
    }
    // One byte leaves two bits over and two bytes leave four; they are filled up with zeros to a
    // last character, with no padding signs after it.
    if (bits > 0)
        text += alphabet[(buffer << (6 - bits)) & 63];
    return text;
}

std::optional<std::vector<std::uint8_t>> FromBase64Url(std::string_view text)
{
    // Whole bytes never need 4n + 1 characters, as a single one over carries only six bits.
    if (text.size() % 4 == 1)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        int value = -1;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '-')
            value = 62;
        else if (c == '_')
            value = 63;
        if (value < 0)
            return std::nullopt;
        // Fewer than eight bits wait between characters, so 24 are more than enough and the mask
        // just drops those already used.
        buffer = (buffer << 6 | static_cast<std::uint32_t>(value)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(buffer >> bits));
        }
    }
    return bytes;
}

// Event times in hundredths when every one falls on them, as a headless run's do.
std::int64_t TimeUnit(const std::vector<ScriptedEvent>& events)
{
    for (const ScriptedEvent& event : events)
        if (event.milliseconds % 10 != 0)
            return 1;
    // Also the answer for a run without events; the decoder accepts no units but 1 and 10.
    return 10;
}

bool IsKey(ScriptedEvent::Kind kind)
{
    return kind == ScriptedEvent::Kind::KeyDown || kind == ScriptedEvent::Kind::KeyUp;
}

std::optional<ReplayRun> Fail(std::string& error, const char* why)
{
    error = std::string("not a replay code: ") + why;
    return std::nullopt;
}
} // namespace

std::string EncodeReplayCode(const ReplayRun& run)
{
    Writer out;
    out.Number(formatVersion);
    out.Number(run.gameVersion);
    std::uint64_t mode = 0;
    // A mode not in the list ends as modes.size(), an index the decoder refuses.
    while (mode < modes.size() && run.mode != modes[mode])
        ++mode;
    out.Number(mode);
    out.Number(static_cast<std::uint64_t>(run.challengeNumber));
    out.Number(static_cast<std::uint64_t>(run.level));
    out.Number(run.seed);
    const LocalDateTime& clock = run.clockStart;
    out.Number(static_cast<std::uint64_t>(DaysFromCivil(clock.year, clock.month, clock.day) * 86400 +
                                          clock.hour * 3600 + clock.minute * 60 + clock.second));
    out.Number(static_cast<std::uint64_t>(run.ballItemNo));
    out.Number(static_cast<std::uint64_t>(run.flipperItemNo));
    out.Number(static_cast<std::uint64_t>(run.backgroundItemNo));
    out.Number(static_cast<std::uint64_t>(run.gameSpeed));
    // Two flags in one number: shotAssist counts 1 and moreTime 2, so both together are 3.
    out.Number(std::uint64_t{run.shotAssist} | std::uint64_t{run.moreTime} << 1);
    const std::int64_t unit = TimeUnit(run.events);
    out.Number(static_cast<std::uint64_t>(unit));
    out.Number(run.events.size());
    // The decoder starts from the same zero time and default position, so a first event at that
    // position needs no coordinates.
    std::int64_t lastTime = 0;
    Vec2 lastPosition;
    for (const ScriptedEvent& event : run.events) {
        // The gap, the kind and whether the pointer stayed put, in one number.
        const bool samePlace = event.position == lastPosition;
        // The gap has no sign, so events must come in order of time. With a unit of 10, a gap of
        // 250 ms for kind 2 at the same place is 25 << 4 | 2 << 1 | 1 = 405. The kind has three
        // bits, room for values up to 7.
        out.Number(static_cast<std::uint64_t>((event.milliseconds - lastTime) / unit) << 4 |
                   static_cast<std::uint64_t>(event.kind) << 1 | samePlace);
        if (!samePlace) {
            out.Position(event.position.x);
            out.Position(event.position.y);
        }
        if (IsKey(event.kind)) {
            out.Number(event.key.size());
            out.bytes.insert(out.bytes.end(), event.key.begin(), event.key.end());
        }
        lastTime = event.milliseconds;
        lastPosition = event.position;
    }
    return SealReplayCode(std::move(out.bytes));
}

// The checksum covers all the bytes given and goes behind them, lowest byte first, where the
// decoder looks for it.
std::string SealReplayCode(std::vector<std::uint8_t> bytes)
{
    const std::uint32_t crc = Crc32(bytes);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
    return Base64Url(bytes);
}

// Returns a run only when every check passes; otherwise nothing, with the reason in `error`, which
// a success leaves untouched.
std::optional<ReplayRun> DecodeReplayCode(std::string_view code, std::string& error)
{
    if (code.empty())
        return Fail(error, "it is empty");
    if (code.size() > longestCode)
        return Fail(error, "it is too long");
    std::optional<std::vector<std::uint8_t>> bytes = FromBase64Url(code);
    if (!bytes)
        return Fail(error, "it holds characters other than letters, digits, '-' and '_'");
    // Four bytes of checksum and at least one of content.
    if (bytes->size() < 5)
        return Fail(error, "it is cut short");
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i)
        stored |= static_cast<std::uint32_t>((*bytes)[bytes->size() - 4 + i]) << (8 * i);
    // The checksum is cut off before the Reader is made, so Left() counts content alone.
    bytes->resize(bytes->size() - 4);
    if (Crc32(*bytes) != stored)
        return Fail(error, "its check sum does not match (a character is wrong or missing)");

    Reader in(*bytes);
    std::uint64_t version = 0;
    if (!in.Number(version))
        return Fail(error, "it is cut short");
    if (version != formatVersion)
        return Fail(error, "it comes from another version of the game");
    ReplayRun run;
    std::int64_t gameVersion = 0, mode = 0, challenge = 0, level = 0, seed = 0, clock = 0;
    std::int64_t ball = 0, flipper = 0, background = 0, speed = 0, assists = 0, unit = 0, count = 0;
    // The reads happen in the order written here, the same as in EncodeReplayCode, and stop at the
    // first failure.
    if (!in.Bounded(std::numeric_limits<std::uint32_t>::max(), gameVersion) || !in.Bounded(modes.size() - 1, mode) ||
        !in.Bounded(largestNumber, challenge) || !in.Bounded(largestNumber, level) ||
        !in.Bounded(std::numeric_limits<std::uint32_t>::max(), seed) || !in.Bounded(latestClock, clock) ||
        !in.Bounded(largestNumber, ball) || !in.Bounded(largestNumber, flipper) ||
        !in.Bounded(largestNumber, background) || !in.Bounded(100, speed) || speed < 50 || !in.Bounded(3, assists) ||
        !in.Bounded(10, unit) || (unit != 1 && unit != 10) || !in.Bounded(largestNumber * 100, count))
        return Fail(error, "a value of its run is out of range");
    // Every event takes a byte at least, so a count the rest cannot hold is a lie.
    if (static_cast<std::size_t>(count) > in.Left())
        return Fail(error, "it claims more events than it holds");
    run.gameVersion = static_cast<std::uint32_t>(gameVersion);
    run.mode = modes[static_cast<std::size_t>(mode)];
    run.challengeNumber = static_cast<int>(challenge);
    run.level = static_cast<int>(level);
    run.seed = static_cast<std::uint32_t>(seed);
    run.clockStart = CivilFromSeconds(clock);
    run.ballItemNo = static_cast<int>(ball);
    run.flipperItemNo = static_cast<int>(flipper);
    run.backgroundItemNo = static_cast<int>(background);
    run.gameSpeed = static_cast<int>(speed);
    run.shotAssist = assists & 1;
    run.moreTime = assists & 2;
    // The count was just held against the bytes left, so the longest code allowed cannot ask for
    // more than 786432 events.
    run.events.reserve(static_cast<std::size_t>(count));
    std::int64_t time = 0;
    Vec2 position;
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t head = 0;
        // With this bound a gap is at most latestMilliseconds, and since the time is checked after
        // each event, the sum below stays far from overflowing.
        if (!in.Bounded(latestMilliseconds * 16, head))
            return Fail(error, "an event is damaged");
        const std::int64_t kind = head >> 1 & 7;
        // Relies on KeyUp being the highest kind: one added after it would be refused here.
        if (kind > static_cast<std::int64_t>(ScriptedEvent::Kind::KeyUp))
            return Fail(error, "an event is of no known kind");
        time += (head >> 4) * unit;
        if (time > latestMilliseconds)
            return Fail(error, "its events run past any game's length");
        // A set low bit keeps the position of the event before, which is why `position` lives
        // outside the loop.
        if (!(head & 1) && (!in.Position(position.x) || !in.Position(position.y)))
            return Fail(error, "an event's position is damaged");
        ScriptedEvent event{time, static_cast<ScriptedEvent::Kind>(kind), position};
        if (IsKey(event.kind) && !in.Text(longestKeyName, event.key))
            return Fail(error, "a key's name is damaged");
        run.events.push_back(std::move(event));
    }
    if (in.Left() != 0)
        return Fail(error, "it has bytes after its last event");
    return run;
}
