#pragma once

#include "engine/Ref.h"

class BoardController;
class GameObject;

// The setup of a level on the board when the scene starts: which kind of
// level the game mode and level number call for, its target, time or
// balls, the flippers and first ball, the score boards and counters, the
// background, the keys, the first basket and the bonus pick-up.
// BoardController's setup operations come here.
//
// Made for one call on the board it sets up; it keeps nothing of its own.
class LevelSetup {
public:
    explicit LevelSetup(BoardController& owner) : board(owner) {}

    void SetupBoard();
    void SetLevelType();
    void GetTargetScore();
    void GetExternalTargetScore();
    void GetBossLevelInfo();
    void GetChallengeInfo();
    void GetDiamondLevelVariables();
    void SetBackGround();
    void SetKeys();
    void SetBaskets();

private:
    void SetupRegular();
    void SetupEndless();
    void SetupChallenge();
    void SetupDiamond();
    // One counter per needed basket under `parent`, centred, at height y.
    void BuildCounters(const Ref<GameObject>& parent, float y);
    // The scene values a level of this kind cannot do without.
    void RequireSceneValues() const;

    BoardController& board;
};
