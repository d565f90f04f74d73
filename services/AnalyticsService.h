#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The analytics client: custom events, level starts and ends, and gem
// transactions, each written as one JSON line to analytics.jsonl in the data
// folder (time, kind, name, level, parameters, amounts). Calls return at once
// and nothing in the game depends on their delivery; a file that cannot be
// written costs only a line in the debug log. Static, one per process.
// Callers send only while GameController::readyToSendBrindleEvents is set.
class AnalyticsService {
public:
    // The parameters of one call, in the order they were set. Texts and 32-bit
    // integers keep their type in the record.
    class Params {
    public:
        using Value = std::variant<std::int32_t, std::string>;

        static Params New() { return Params(); }
        // Setting a key again replaces its value.
        Params& Set(const std::string& key, std::int32_t value);
        Params& Set(const std::string& key, const std::string& value);
        const std::vector<std::pair<std::string, Value>>& entries() const { return values; }

    private:
        Params& Put(const std::string& key, Value value);
        std::vector<std::pair<std::string, Value>> values;
    };

    static void Event(const std::string& type, std::int32_t level, const Params& parameters = Params());
    static void LevelStarted(std::int32_t level, const Params& parameters = Params());
    static void LevelCompleted(std::int32_t level, const Params& parameters = Params());
    static void LevelFailed(std::int32_t level, const Params& parameters = Params());
    // `type` is "gem"; `amount` is the change and `finalAmount` the balance after it.
    static void Transaction(const std::string& type, std::int32_t level, std::int64_t amount, std::int64_t finalAmount,
                            const std::string& source);
};
