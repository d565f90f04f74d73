/*
 * Spaces out the bonuses of a level, picks the type from level number and target, and starts and
 * ends the double-score and no-fail effects. Schedule runs during play and calls ActivateBonus
 * when the interval has passed; taking the pick-up calls BonusTaken, which blocks further bonuses
 * until SetBonusTime clears bonusInEffect. The effects end through calls delayed on the board, and
 * double score can also end early when UpdateBoard uses it up. The level state is shared with the
 * board, while lastBonusTime is kept here.
 */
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

// With an interval of 20, play starting at time 30 stores 20, so the first bonus comes due after
// 40.
void BoardBonuses::PlayStarted() { lastBonusTime = Time::time() - 0.5f * timeBetweenBonuses; }

void BoardBonuses::Schedule()
{
    const GameController& gc = *GameController::instance;
    if (gc.gameMode == GameMode::regular && gc.currentLevel >= BoardController::bonusStartLevel && !level.bossLevel &&
        Time::time() > lastBonusTime + timeBetweenBonuses && !IsShown(level.bonus) && !level.bonusInEffect) {
        // Stamped before the attempt, so an attempt that puts nothing on the board also waits a
        // full interval instead of drawing again next frame.
        lastBonusTime = Time::time();
        ActivateBonus();
    }
}

void BoardBonuses::ActivateBonus()
{
    int number = GameController::instance->currentLevel;
    int target = level.targetScore;
    BonusType type = BonusType::enlargeBaskets;
    // Levels that match no branch keep the enlarged baskets: 4 to 6, and 8 to 11 with a target
    // below 4.
    if (number == 7)
        type = BonusType::doubleScore;
    else if (number >= 8 && number <= 11 && target >= 4)
        type = RandomStreams::levels.RangeInclusive(0, 10) <= 4 ? BonusType::enlargeBaskets : BonusType::doubleScore;
    else if (number == 12)
        type = BonusType::noFail;
    else if (number >= 13 && target < 4)
        type = RandomStreams::levels.RangeInclusive(0, 1) == 0 ? BonusType::enlargeBaskets : BonusType::noFail;
    else if (number >= 13) {
        static constexpr std::array<BonusType, 3> three{BonusType::enlargeBaskets, BonusType::doubleScore,
                                                       BonusType::noFail};
        type = three[RandomStreams::levels.RangeInclusive(0, 2)];
    }

    if (level.bonusController)
        level.bonusController->bonusType = type;
    level.boosterType = boosterTypes[static_cast<int>(type)];
    // Double score is pointless when one basket is missing, as at 5 of 6: UpdateBoard adds no
    // second point once the target is reached.
    if ((type == BonusType::doubleScore && target == level.score + 1) ||
        (type == BonusType::enlargeBaskets && level.bigHoop))
        return;
    if (!level.bonusController) {
        Log::Warning("Board: no bonus pick-up on this level");
        return;
    }
    // Shown first: the pick-up's sound source is on it, and it plays the
    // appearing sound as it is placed.
    SetShown(level.bonus, true);
    level.bonusController->SetBonus();
    report.NoteBonus(level.boosterType);
    SendBoosterEvent("booster_spawned");
}

void BoardBonuses::DoubleScore()
{
    level.doubleScore = true;
    if (GameController::instance->gameMode == GameMode::endless)
        level.playDoubleScoreSound = true;
    PlaySecondary(board.settings.doubleScoreIndicatorSound);
    if (BasketController* basket = board.settings.Basket(level.basketSide))
        basket->SetDoubleScoreIndicator(true);
    board.Invoke([this] { DisableDoubleScore(); }, BoardController::bonusEffectDuration);
}

void BoardBonuses::ActivateNoFailPortal()
{
    board.SetBallControllers();
    SetShown(board.settings.noFailPortal, true);
    level.noFail = true;
    board.Invoke([this] { DisableNoFailPlatform(); }, BoardController::bonusEffectDuration);
}

void BoardBonuses::DisableDoubleScore()
{
    // UpdateBoard may have ended the effect already; the delayed call then stops here and neither
    // restarts the interval nor reports a second expiry.
    if (!level.doubleScore)
        return;
    level.doubleScore = false;
    if (BasketController* basket = board.settings.Basket(level.basketSide))
        basket->SetDoubleScoreIndicator(false);
    SetBonusTime();
    SendBoosterEvent("booster_expired");
}

void BoardBonuses::DisableNoFailPlatform()
{
    SetShown(board.settings.noFailPortal, false);
    level.noFail = false;
    SetBonusTime();
    SendBoosterEvent("booster_expired");
}

void BoardBonuses::SetBonusTime()
{
    // The interval counts from the end of the effect, so one ending at time 50 allows the next
    // bonus after 70.
    level.bonusInEffect = false;
    lastBonusTime = Time::time();
}

void BoardBonuses::BonusTaken()
{
    level.bonusInEffect = true;
    SetShown(board.settings.bonusTimer, true);
}

void BoardBonuses::SendBoosterEvent(const std::string& name) const
{
    if (GameController::AnalyticsReady())
        AnalyticsService::Event(name, GameController::instance->currentLevel,
                                AnalyticsService::Params::New().Set("booster_type", level.boosterType));
}
