#pragma once

#include "engine/Ref.h"

class BoardController;
class GameObject;
class LevelReport;
struct BoardState;

// The setup of a level on the board when the scene starts: which kind of
// level the game mode and level number call for, its target, time or
// balls, the flippers and first ball, the score boards and counters, the
// background, the keys, the first basket and the bonus pick-up. It writes
// what it decides into the level's state.
//
// Made for one call on the board it sets up; it keeps nothing of its own.
class LevelSetup {
public:
    LevelSetup(BoardController& owner, BoardState& state, LevelReport& record)
        : board(owner), level(state), report(record)
    {
    }

    void SetupBoard();
    // Brings in the first basket, on the side the level number calls for,
    // and reads whether the level has big baskets.
    void SetBaskets();

private:
    void SetupRegular();
    void SetupEndless();
    void SetupChallenge();
    void SetupDiamond();
    void SetLevelType();
    // Sets the target of a normal level (nothing on a boss level).
    void GetTargetScore();
    // Sets externalTargetScore from the remote configuration.
    void GetExternalTargetScore();
    // Sets the target, clock and task of the day's boss variant.
    void GetBossLevelInfo();
    // Sets the target, clock, type and task of the challenge being played.
    void GetChallengeInfo();
    // Sets the diamond level's clock and shows its task.
    void GetDiamondLevelVariables();
    void SetBackGround();
    void SetKeys();
    // One counter per needed basket under `parent`, centred, at height y.
    void BuildCounters(const Ref<GameObject>& parent, float y);
    // The scene values a level of this kind cannot do without.
    void RequireSceneValues() const;

    BoardController& board;
    BoardState& level;
    LevelReport& report;
};
