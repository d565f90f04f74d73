/*
 * Binds a button to one of three challenge actions by name, held as a member pointer in place of
 * the base's menu operation. The base still handles the tap and the press, and reaches the action
 * through the overrides; challengeNo must be set before then.
 */
#include "menus/ChallengeButton.h"

#include "core/GameController.h"
#include "menus/MenuController.h"

#include <utility>

bool ChallengeButton::Resolve(std::string_view name)
{
    using Action = decltype(action);
    static constexpr std::pair<std::string_view, Action> actions[] = {
        {"OpenChallenge", &ChallengeButton::OpenChallenge},
        {"PlayChallenge", &ChallengeButton::PlayChallenge},
        {"WatchAdToReplayChallenge", &ChallengeButton::WatchAdToReplayChallenge},
    };
    action = nullptr;
    for (const auto& [actionName, named] : actions)
        if (actionName == name)
            action = named;
    return action != nullptr;
}

void ChallengeButton::RunOperation()
{
    // Waits a further waitTime after the press has played. The action is copied into the call, so
    // resolving another name meanwhile does not change what is pending.
    Invoke([this, run = action] { (this->*run)(); }, waitTime);
}

void ChallengeButton::OpenChallenge()
{
    if (MenuController::instance)
        MenuController::instance->PayAndPlayChallenge(challengeNo);
}

void ChallengeButton::PlayChallenge()
{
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
