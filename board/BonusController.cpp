#include "board/BonusController.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "platform/Collider2D.h"
#include "progression/DailyMissions.h"
#include "services/AnalyticsService.h"

bool BonusController::CallOperation(std::string_view name)
{
    static const OperationTable<BonusController> operations{
        {"ActivateBonus", &BonusController::ActivateBonus},
        {"DeactivateBonus", &BonusController::DeactivateBonus},
    };
    return CallFromTable(*this, operations, name);
}

void BonusController::OnEnable()
{
    efxSource.FollowSoundSwitch();
    efxSource.MuteIfSoundFXOff();
}

void BonusController::OnDisable()
{
    efxSource.StopFollowingSoundSwitch();
}

void BonusController::OnTriggerEnter(GameObject&)
{
    if (bonusActive)
        CollectBonus();
}

void BonusController::SetBonus()
{
    GameObject& placed = bonusParentObject ? *bonusParentObject : gameObject();
    float x = Random::Range(xLowerBound, xUpperBound);
    float y = Random::Range(yLowerBound, yUpperBound);
    bonusPosition = {x, y, placed.position().z};
    placed.SetPosition(bonusPosition);
    for (int i = 0; i < static_cast<int>(bonuses.size()); ++i)
        if (bonuses[i])
            bonuses[i]->SetActive(i == static_cast<int>(bonusType));
    PlayFX(bonusAppearSound);
    Invoke("ActivateBonus", 0.5f);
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
    BoardController* board = BoardController::instance;
    if (board) {
        board->bonusInEffect = true;
        if (board->bonusTimer)
            board->bonusTimer->SetActive(true);
    }
    DailyMissions::powerupMissionProgress += 1;
    PlayFX(bonusCollectSound);
    if (bonusCollectFX)
        bonusCollectFX->SetActive(true);
    int type = static_cast<int>(bonusType);
    if (type >= 0 && type < static_cast<int>(bonuses.size()) && bonuses[type])
        bonuses[type]->SetActive(false);
    if (coll)
        coll->SetEnabled(false);
    bonusActive = false;
    Invoke("DeactivateBonus", 0.8f);
    GameController* game = GameController::instance;
    if (board && game && game->readyToSendBrindleEvents)
        AnalyticsService::Event("booster_activated", game->currentLevel,
                                AnalyticsService::Params::New().Set("booster_type", board->boosterType));
}

void BonusController::DeactivateBonus()
{
    if (BoardController::instance)
        BoardController::instance->DeactivateBonus();
    if (bonusCollectFX)
        bonusCollectFX->SetActive(false);
}

void BonusController::PlayFX(const std::string& clip) { efxSource.Play(clip); }

void BonusController::MuteAudioSource() { efxSource.Mute(); }

void BonusController::UnmuteAudioSource() { efxSource.Unmute(); }
