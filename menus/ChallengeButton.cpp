/*
 * Runs a card button's own actions, each of which hands the card's challenge number to
 * MenuController. RunOperation looks methodName up in the table and schedules it by name.
 * CallOperation searches the same table first and falls back to the base class.
 */
#include "menus/ChallengeButton.h"

#include "core/GameController.h"
#include "engine/Log.h"
#include "menus/MenuController.h"

static const OperationTable<ChallengeButton> actions{
    {"OpenChallenge", &ChallengeButton::OpenChallenge},
    {"PlayChallenge", &ChallengeButton::PlayChallenge},
    {"WatchAdToReplayChallenge", &ChallengeButton::WatchAdToReplayChallenge},
};

bool ChallengeButton::CallOperation(std::string_view name)
{
    return CallFromTable(*this, actions, name) || ButtonManager::CallOperation(name);
}

void ChallengeButton::RunOperation()
{
    // The action waits waitTime again after the press. A name outside the table is logged and
    // nothing runs.
    if (actions.contains(methodName))
        Invoke(methodName, waitTime);
    else
        Log::Warning("ChallengeButton: no action \"" + methodName + "\"");
}

void ChallengeButton::OpenChallenge()
{
    if (MenuController::instance)
        MenuController::instance->PayAndPlayChallenge(challengeNo);
}

void ChallengeButton::PlayChallenge()
{
    // Set before the call, since ReplayChallengeLevel takes no number.
    GameController::instance->currentChallengeNumber = challengeNo;
    if (MenuController::instance)
        MenuController::instance->ReplayChallengeLevel();
}

void ChallengeButton::WatchAdToReplayChallenge()
{
    GameController::instance->currentChallengeNumber = challengeNo;
    if (MenuController::instance)
        MenuController::instance->WatchAdToReplayChallenge();
}
