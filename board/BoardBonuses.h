#pragma once

#include <string>

class BoardController;

// The bonuses of the board: when one is due, which type comes on which
// level, the double-score and no-fail effects and their end, and the
// booster events. The enlarged baskets are the baskets' own (BasketController).
// BoardController's bonus operations come here; the state they share with
// the balls and baskets stays on the board.
//
// Owned by its BoardController and living as long.
class BoardBonuses {
public:
    explicit BoardBonuses(BoardController& owner) : board(owner) {}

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
    void SendBoosterEvent(const std::string& name) const;

    BoardController& board;
};
