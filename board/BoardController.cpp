#include "board/BoardController.h"

#include "engine/GameObject.h"

// The operations fill in step by step; until then each does nothing.

void BoardController::Awake()
{
    if (instance && instance != this) {
        gameObject().Destroy();
        return;
    }
    instance = this;
}

void BoardController::OnEnable() {}
void BoardController::Start() {}
void BoardController::Update() {}
void BoardController::OnDisable() {}

void BoardController::OnDestroy()
{
    if (instance == this)
        instance = nullptr;
}

void BoardController::SetupBoard() {}
void BoardController::SetLevelType() {}
void BoardController::GetTargetScore() {}
void BoardController::GetExternalTargetScore() {}
void BoardController::GetBossLevelInfo() {}
void BoardController::GetChallengeInfo() {}
void BoardController::GetDiamondLevelVariables() {}
void BoardController::SetBackGround() {}
void BoardController::SetKeys() {}
void BoardController::SetBaskets() {}
void BoardController::GenerateShootoutBall() {}
void BoardController::SetNetClothColliders() {}
void BoardController::SetBallControllers() {}
void BoardController::SetGameStart() { startGame = true; }
void BoardController::SetGameInProgress() { gameInProgress = true; }
void BoardController::UpdateBoard() {}
void BoardController::IncrementScore() {}
void BoardController::UpdateBasketPosition() {}
Routine BoardController::RegenerateBall(int) { co_return; }
void BoardController::UpdateKeyCount() {}
void BoardController::UpdateCollectedObjectCounter(int) {}
void BoardController::UpdateEndlessMissionProgress() {}
void BoardController::ClearLevel() {}
Routine BoardController::FinishLevel() { co_return; }
void BoardController::SkipLevel() {}
void BoardController::CalculateGemCount() {}
void BoardController::EndChallenge() {}
void BoardController::EndDiamondLevel() {}
void BoardController::UpdateEndOfLevelMissionProgress() {}
void BoardController::Revive() {}
void BoardController::DestroyFlipper() {}
void BoardController::ActivateBonus() {}
void BoardController::DeactivateBonus() {}
void BoardController::DoubleScore() {}
void BoardController::ActivateNoFailPortal() {}
void BoardController::DisableDoubleScore() {}
void BoardController::DisableNoFailPlatform() {}
void BoardController::ResetDoubleScoreSoundVariable() {}
void BoardController::DeactivateRegenerationPortal() {}
void BoardController::SetBonusTime() {}

bool BoardController::CallOperation(std::string_view) { return false; }
