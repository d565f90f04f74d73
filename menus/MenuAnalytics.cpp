/*
 * Passes menu events and gem changes to AnalyticsService once readyToSendBrindleEvents is set;
 * before that a call is dropped, not queued. The remaining functions only build parameters for
 * such events.
 */
#include "menus/MenuAnalytics.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "progression/Challenges.h"
#include "store/StoreItems.h"

namespace MenuAnalytics {

void Track(const std::string& name, int level, const Params& parameters)
{
    if (GameController::instance->readyToSendBrindleEvents)
        AnalyticsService::Event(name, level, parameters);
}

void TrackGems(int level, int amount, const std::string& source)
{
    const GameController& game = *GameController::instance;
    // The balance is read at this moment, so totalGemCount must be updated before the call.
    if (game.readyToSendBrindleEvents)
        AnalyticsService::Transaction("gem", level, amount, game.totalGemCount, source);
}

Params ChallengeParameters(int challengeNo)
{
    std::string type;
    // The check guards the list lookup: 0 gives ID 1 with its type, while -1 gives ID 0 with an
    // empty type.
    if (challengeNo >= 0 && challengeNo < Challenges::noOfChallenges) {
        ChallengeType kind = Challenges::challengeList[challengeNo].challengeType;
        type = BoardController::challengeTypes[static_cast<int>(kind)];
    }
    return Params::New().Set("challengeID", challengeNo + 1).Set("challenge_type", type);
}

Params CurrentChallengeParameters() { return ChallengeParameters(GameController::instance->currentChallengeNumber); }

Params ItemName(ItemType type, int item) { return Params::New().Set("item_name", StoreItems::GetItemName(type, item)); }

} // namespace MenuAnalytics
