#include "board/BoardBonuses.h"

#include "board/BasketController.h"
#include "board/BoardController.h"
#include "board/BoardShows.h"
#include "board/BonusController.h"
#include "core/GameController.h"
#include "core/RandomStreams.h"
#include "engine/Time.h"
#include "services/AnalyticsService.h"

#include <array>

using namespace BoardShows;

void BoardBonuses::Schedule()
{
    const GameController& gc = *GameController::instance;
    if (gc.gameMode == GameMode::regular && gc.currentLevel >= BoardController::bonusStartLevel && !board.bossLevel &&
        Time::time() > board.lastBonusTime + board.timeBetweenBonuses && !IsShown(board.bonus) &&
        !board.bonusInEffect) {
        board.lastBonusTime = Time::time();
        ActivateBonus();
    }
}

void BoardBonuses::ActivateBonus()
{
    int level = GameController::instance->currentLevel;
    int target = board.targetScore;
    BonusType type = BonusType::enlargeBaskets;
    if (level == 7)
        type = BonusType::doubleScore;
    else if (level >= 8 && level <= 11 && target >= 4)
        type = RandomStreams::levels.RangeInclusive(0, 10) <= 4 ? BonusType::enlargeBaskets : BonusType::doubleScore;
    else if (level == 12)
        type = BonusType::noFail;
    else if (level >= 13 && target < 4)
        type = RandomStreams::levels.RangeInclusive(0, 1) == 0 ? BonusType::enlargeBaskets : BonusType::noFail;
    else if (level >= 13) {
        static constexpr std::array<BonusType, 3> three{BonusType::enlargeBaskets, BonusType::doubleScore,
                                                       BonusType::noFail};
        type = three[RandomStreams::levels.RangeInclusive(0, 2)];
    }

    if (board.bonusController)
        board.bonusController->bonusType = type;
    board.boosterType = BoardController::boosterTypes[static_cast<int>(type)];
    if ((type == BonusType::doubleScore && target == board.score + 1) ||
        (type == BonusType::enlargeBaskets && board.bigHoop))
        return;
    if (!board.bonusController) {
        Log::Warning("Board: no bonus pick-up on this level");
        return;
    }
    // Shown first: the pick-up's sound source is on it, and it plays the
    // appearing sound as it is placed.
    SetShown(board.bonus, true);
    board.bonusController->SetBonus();
    board.report.NoteBonus(board.boosterType);
    SendBoosterEvent("booster_spawned");
}

void BoardBonuses::DoubleScore()
{
    BoardController& b = board;
    b.doubleScore = true;
    if (GameController::instance->gameMode == GameMode::endless)
        b.playDoubleScoreSound = true;
    PlaySecondary(b.doubleScoreIndicatorSound);
    if (BasketController* basket = b.BasketInPlay())
        basket->SetDoubleScoreIndicator(true);
    b.Invoke([&b] { b.DisableDoubleScore(); }, BoardController::bonusEffectDuration);
}

void BoardBonuses::ActivateNoFailPortal()
{
    BoardController& b = board;
    b.SetBallControllers();
    SetShown(b.noFailPortal, true);
    b.noFail = true;
    b.Invoke([&b] { b.DisableNoFailPlatform(); }, BoardController::bonusEffectDuration);
}

void BoardBonuses::DisableDoubleScore()
{
    if (!board.doubleScore)
        return;
    board.doubleScore = false;
    if (BasketController* basket = board.BasketInPlay())
        basket->SetDoubleScoreIndicator(false);
    SetBonusTime();
    SendBoosterEvent("booster_expired");
}

void BoardBonuses::DisableNoFailPlatform()
{
    SetShown(board.noFailPortal, false);
    board.noFail = false;
    SetBonusTime();
    SendBoosterEvent("booster_expired");
}

void BoardBonuses::SetBonusTime()
{
    board.bonusInEffect = false;
    board.lastBonusTime = Time::time();
}

void BoardBonuses::BonusTaken()
{
    board.bonusInEffect = true;
    SetShown(board.bonusTimer, true);
}

void BoardBonuses::SendBoosterEvent(const std::string& name) const
{
    if (GameController::AnalyticsReady())
        AnalyticsService::Event(name, GameController::instance->currentLevel,
                                AnalyticsService::Params::New().Set("booster_type", board.boosterType));
}
