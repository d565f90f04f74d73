/*
 * Turns each call into one JSON object and appends it to a single shared record. Level calls go
 * through WriteLevel and differ only in their kind, while events and transactions build their own
 * objects. Params collects key and value pairs in a vector, and ToJson copies them out in that
 * order.
 */
#include "services/AnalyticsService.h"

#include "services/JsonLinesFile.h"

#include <algorithm>

static JsonLinesFile& Record()
{
    // Constructed at the first call and shared by every writer in this file.
    static JsonLinesFile file("analytics.jsonl");
    return file;
}

static nlohmann::ordered_json ToJson(const AnalyticsService::Params& parameters)
{
    // Starting from object() makes empty parameters come out as {} where a default value would be
    // null. The ordered type keeps insertion order; plain nlohmann::json would sort the keys.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& entry : parameters.entries())
        std::visit([&](const auto& value) { object[entry.first] = value; }, entry.second);
    return object;
}

static void WriteLevel(const char* kind, std::int32_t level, const AnalyticsService::Params& parameters)
{
    Record().Append({{"kind", kind}, {"level", level}, {"parameters", ToJson(parameters)}});
}

AnalyticsService::Params& AnalyticsService::Params::Set(const std::string& key, std::int32_t value)
{
    return Put(key, value);
}

AnalyticsService::Params& AnalyticsService::Params::Set(const std::string& key, const std::string& value)
{
    return Put(key, value);
}

AnalyticsService::Params& AnalyticsService::Params::Put(const std::string& key, Value value)
{
    // A replaced key keeps its first place: setting a to 1, b to 2 and then a to 3 gives a = 3, b
    // = 2. The search is linear, which suits short lists.
    auto found = std::find_if(values.begin(), values.end(), [&](const auto& entry) { return entry.first == key; });
    if (found != values.end())
        found->second = std::move(value);
    else
        values.emplace_back(key, std::move(value));
    return *this;
}

void AnalyticsService::Event(const std::string& type, std::int32_t level, const Params& parameters)
{
    Record().Append({{"kind", "event"}, {"name", type}, {"level", level}, {"parameters", ToJson(parameters)}});
}

void AnalyticsService::LevelStarted(std::int32_t level, const Params& parameters)
{
    WriteLevel("level_started", level, parameters);
}

void AnalyticsService::LevelCompleted(std::int32_t level, const Params& parameters)
{
    WriteLevel("level_completed", level, parameters);
}

void AnalyticsService::LevelFailed(std::int32_t level, const Params& parameters)
{
    WriteLevel("level_failed", level, parameters);
}

void AnalyticsService::Transaction(const std::string& type, std::int32_t level, std::int64_t amount,
                                   std::int64_t finalAmount, const std::string& source)
{
    // The amounts are fields of their own because Params holds only 32-bit integers and texts.
    Record().Append({{"kind", "transaction"},
                     {"name", type},
                     {"level", level},
                     {"amount", amount},
                     {"finalAmount", finalAmount},
                     {"source", source}});
}
