#pragma once

#include "engine/Routine.h"

class BoardController;
class LevelReport;
struct BoardState;

// A way a level ends that the frame after it was asked for handles, in the
// order of precedence: when two come before the board's next frame, the
// first of them is the end.
enum class LevelEnd {
    none,
    // The target is reached.
    won,
    // The last shootout ball is lost.
    outOfBalls,
    // The clock of a challenge or a boss level ran out.
    challengeTimeUp,
    // The clock of a diamond level ran out.
    diamondTimeUp,
    // The last collectable is taken. Taken behind the save-me popup it waits
    // until a revive puts the level back in play.
    allCollected,
};

// The clock and the ends of the level on the board: the end asked for since
// the last frame, a lost last ball, the time limit, the bookkeeping of a win,
// the gems of a finished level, the revive and the skip, and the removal of
// the flippers after a loss.
//
// Owned by its BoardController and living as long; it keeps what it alone
// needs to know: the end asked for, whether the level has been won or has
// ended for good.
class LevelOutcome {
public:
    // A lost last ball is seen and heard going before the level starts again
    // or the save-me popup comes.
    static constexpr float missBeatDelay = 0.7f;

    LevelOutcome(BoardController& owner, BoardState& state, LevelReport& record)
        : board(owner), level(state), report(record)
    {
    }

    // Asks for an end, for the next frame.
    void Request(LevelEnd end);
    // The end asked for since the last frame, once a frame.
    void HandleRequest();
    LevelEnd requestedEnd() const { return requested; }
    // The time limit of a timed level, once a frame while it is played.
    void RunClock();
    // The last ball left the screen.
    void LoseLevel();
    // Every way of winning comes here; the level is won once.
    void DeclareWin();
    bool won() const { return levelWon; }

    void SkipLevel();
    void CalculateGemCount();
    int MultiplyLevelGems(int factor);
    void EndDiamondLevel();
    void Revive();

private:
    static constexpr float clearLevelDelay = 1;
    static constexpr float endByTheClockDelay = 0.5f;
    static constexpr float flipperRemovalDelay = 1;
    static constexpr int gemsPerBasket_regular = 3;
    static constexpr int gemsPerBasket_endless = 1;

    void ClearLevel();
    Routine FinishLevel();
    void EndChallenge();
    void UpdateEndOfLevelMissionProgress();
    void UpdateEndlessMissionProgress();
    // Removes the pair that lost, a second from now, unless a revive brought a new one.
    void ScheduleFlipperRemoval();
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
    void EndByTheClock(void (LevelOutcome::*showResult)());

    BoardController& board;
    BoardState& level;
    LevelReport& report;
    LevelEnd requested = LevelEnd::none;
    // The win has been declared; it is declared once.
    bool levelWon = false;
    // The level has met an end that no later collectible can change.
    bool levelEnded = false;
    // The diamond level's gems and popup have been given.
    bool diamondLevelEnded = false;
};
