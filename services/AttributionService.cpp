/*
 * Looks up the event's name in the loaded game config and appends name and token to a record kept
 * for the whole process; without a token it only warns.
 */
#include "services/AttributionService.h"

#include "engine/Log.h"
#include "services/GameConfig.h"
#include "services/JsonLinesFile.h"

void AttributionService::TrackEvent(const std::string& eventName)
{
    static JsonLinesFile record("attribution.jsonl");
    const auto& tokens = GameConfig::Get().attributionTokens;
    auto found = tokens.find(eventName);
    if (found == tokens.end()) {
        Log::Warning("attribution: no token configured for " + eventName + "; not sent");
        return;
    }
    record.Append({{"event", eventName}, {"token", found->second}});
}
