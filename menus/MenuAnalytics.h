#pragma once

#include "core/GameTypes.h"
#include "services/AnalyticsService.h"

#include <string>

// The analytics calls of the menus. They wait for start-up's go-ahead
// (GameController::readyToSendBrindleEvents); the game itself never does.
namespace MenuAnalytics {

using Params = AnalyticsService::Params;

void Track(const std::string& name, int level, const Params& parameters = Params());
// A change of the gem balance by `amount`, carrying the new balance.
void TrackGems(int level, int amount, const std::string& source);
// "challengeID" counts from 1; a number outside the catalog has no type name.
Params ChallengeParameters(int challengeNo);
Params CurrentChallengeParameters();
Params ItemName(ItemType type, int item);

} // namespace MenuAnalytics
