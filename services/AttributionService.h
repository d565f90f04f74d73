#pragma once

#include <string>

// The attribution tracker: each event goes out as the 6-character token that
// the game config gives its name, written as one JSON line to
// attribution.jsonl in the data folder. Sent whatever the analytics flag says.
// Static, one per process.
class AttributionService {
public:
    // An event with no configured token is not sent; the debug log names it.
    static void TrackEvent(const std::string& eventName);
};
