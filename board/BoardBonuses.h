#pragma once

#include <array>
#include <string>
#include <string_view>

class BoardController;
class LevelReport;
struct BoardState;

// The bonuses of the board: when one is due, which type comes on which
// level, the double-score and no-fail effects and their end, and the
// booster events. The enlarged baskets are the baskets' own (BasketController).
// The state the balls and baskets read (the pick-up, the effect in force)
// is the level's (BoardState); the spacing of the bonuses is its own.
//
// Owned by its BoardController and living as long.
class BoardBonuses {
public:
    BoardBonuses(BoardController& owner, BoardState& state, LevelReport& record)
        : board(owner), level(state), report(record)
    {
    }

    // The first touch started the level: the first bonus is due half an interval from now.
    void PlayStarted();
    // Once a frame while a level is played: puts a bonus on the board when one is due.
    void Schedule();
    void ActivateBonus();
    void DoubleScore();
    void ActivateNoFailPortal();
    void DisableDoubleScore();
    void DisableNoFailPlatform();
    void SetBonusTime();
    void BonusTaken();

private:
    // The analytics names of the bonus types, by BonusType.
    static constexpr std::array<std::string_view, 5> boosterTypes{"multiple_balls", "big_hoop", "double_score",
                                                                   "double_hoop", "no_fail"};

    void SendBoosterEvent(const std::string& name) const;

    BoardController& board;
    BoardState& level;
    LevelReport& report;
    float timeBetweenBonuses = 20;
    float lastBonusTime = 0;
};
