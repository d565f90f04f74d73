#pragma once

#include "engine/Routine.h"

class BoardController;

// The clock and the ends of the level on the board: the frame's end
// requests (won, out of shootout balls, out of time, all collected), a lost
// last ball, the time limit, the bookkeeping of a win, the gems of a
// finished level, the revive and the skip, and the removal of the flippers
// after a loss. BoardController's outcome operations come here.
//
// Owned by its BoardController and living as long; it keeps what it alone
// needs to know: whether the level has been won or has ended for good.
class LevelOutcome {
public:
    explicit LevelOutcome(BoardController& owner) : board(owner) {}

    // The end requests that other code set since the last frame.
    void HandleRequests();
    // The time limit of a timed level, once a frame while it is played.
    void RunClock();
    // The last ball left the screen.
    void LoseLevel();
    // Every way of winning comes here; the level is won once.
    void DeclareWin();
    bool won() const { return levelWon; }

    void ClearLevel();
    Routine FinishLevel();
    void SkipLevel();
    void CalculateGemCount();
    int MultiplyLevelGems(int factor);
    void EndChallenge();
    void EndDiamondLevel();
    void UpdateEndOfLevelMissionProgress();
    void Revive();
    // Removes the pair that lost, a second from now, unless a revive brought a new one.
    void ScheduleFlipperRemoval();

private:
    // What a win earns (the gems, the next level, the missions it advanced, a
    // challenge's reward and record) is saved the moment the level is won,
    // in one save: a quit or a kill behind the popups that follow can
    // neither lose it nor, by replaying the level, pay it twice.
    void KeepWin();
    // CalculateGemCount's two halves: the level's gems added to the balance,
    // and the analytics transaction that tells of them.
    void PayLevelGems();
    void ReportLevelGems() const;
    // The clock ran out: the level is over, and `showResult` follows.
    void EndByTheClock(void (BoardController::*showResult)());

    BoardController& board;
    // The win has been declared; it is declared once.
    bool levelWon = false;
    // The level has met an end that no later collectible can change.
    bool levelEnded = false;
    // The diamond level's gems and popup have been given.
    bool diamondLevelEnded = false;
};
