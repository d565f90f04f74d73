/*
 * Runs a pick-up through one cycle: SetBonus places it and shows its icon, ActivateBonus arms it
 * after a delay, and a touch leads to CollectBonus, which raises the event, tells the board and
 * schedules DeactivateBonus. The bonusActive flag gates the touch, so one arming gives one
 * collection.
 */
#include "board/BonusController.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "core/RandomStreams.h"
#include "engine/GameObject.h"
#include "platform/Collider2D.h"
#include "progression/DailyMissions.h"
#include "services/AnalyticsService.h"

void BonusController::OnTriggerEnter(GameObject&)
{
    if (bonusActive)
        CollectBonus();
}

void BonusController::SetBonus()
{
    // Moves the parent object when one is set, otherwise this object, and keeps its z so that only
    // x and y are random.
    GameObject& placed = bonusParentObject ? *bonusParentObject : gameObject();
    float x = RandomStreams::levels.Range(xLowerBound, xUpperBound);
    float y = RandomStreams::levels.Range(yLowerBound, yUpperBound);
    bonusPosition = {x, y, placed.position().z};
    placed.SetPosition(bonusPosition);
    for (int i = 0; i < static_cast<int>(bonuses.size()); ++i)
        if (bonuses[i])
            bonuses[i]->SetActive(i == static_cast<int>(bonusType));
    PlayFX(bonusAppearSound);
    Invoke([this] { ActivateBonus(); }, 0.5f);
}

void BonusController::ActivateBonus()
{
    if (coll)
        coll->SetEnabled(true);
    bonusActive = true;
}

void BonusController::CollectBonus()
{
    switch (bonusType) {
    case BonusType::enlargeBaskets: OnEnlargeBaskets.Invoke(); break;
    case BonusType::doubleScore: OnDoubleScore.Invoke(); break;
    case BonusType::noFail: OnNoFail.Invoke(); break;
    default: break;
    }
    // The event has already been raised when the board hears of the taking, and boosterType is
    // read for analytics only after both.
    BoardController* board = BoardController::instance;
    if (board)
        board->BonusTaken();
    DailyMissions::AddProgress(MissionType::powerup, 1);
    PlayFX(bonusCollectSound);
    if (bonusCollectFX)
        bonusCollectFX->SetActive(true);
    int type = static_cast<int>(bonusType);
    if (type >= 0 && type < static_cast<int>(bonuses.size()) && bonuses[type])
        bonuses[type]->SetActive(false);
    if (coll)
        coll->SetEnabled(false);
    // Cleared at once, so a second ball touching during the 0.8 s before DeactivateBonus collects
    // nothing.
    bonusActive = false;
    Invoke([this] { DeactivateBonus(); }, 0.8f);
    if (board && GameController::AnalyticsReady())
        AnalyticsService::Event("booster_activated", GameController::instance->currentLevel,
                                AnalyticsService::Params::New().Set("booster_type", board->state().boosterType));
}

void BonusController::DeactivateBonus()
{
    if (BoardController::instance)
        BoardController::instance->DeactivateBonus();
    // Hidden again so that the next collection can switch the effect on afresh.
    if (bonusCollectFX)
        bonusCollectFX->SetActive(false);
}

