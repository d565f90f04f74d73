#pragma once

#include "core/GameTypes.h"
#include "engine/Cloth.h"
#include "engine/Ref.h"

#include <string>
#include <utility>
#include <vector>

class BonusController;
class CounterManager;
class GameObject;

// The level on the board as it stands: what the setup made of it, what is
// in play and how far play has gone. The board and its rooms (setup,
// outcome, bonuses) write it; everything else reads it through
// BoardController::state().
struct BoardState {
    // What the level is, fixed by the setup.
    std::string levelType;
    bool bossLevel = false;
    bool shootout = false;
    ChallengeType challengeType = ChallengeType::timed;
    int targetScore = 0;
    // Target from the remote configuration; 0 for none.
    int externalTargetScore = 0;
    // Both baskets enlarged for the whole level (remote configuration).
    bool bigHoop = false;
    std::string missionMessage;
    // Seconds allowed; in a shootout the number of balls granted (a revive adds five).
    float challengeDuration = 0;

    // What is in play.
    // The balls in order of creation.
    std::vector<Ref<GameObject>> balls;
    // One pair per ball: the ball's sphere, and an empty second member.
    std::vector<std::pair<ClothSphere, ClothSphere>> clothColliderPairs;
    // The flipper pair now on the board; gone between a loss and a revive.
    Ref<GameObject> flipper;
    Side basketSide = Side::left;
    std::vector<Ref<CounterManager>> counters;
    // Diamonds or stars still on the board.
    std::vector<Ref<GameObject>> collectableObjects;
    // The bonus pick-up of the level, when it has one.
    Ref<GameObject> bonus;
    Ref<BonusController> bonusController;

    // How far play has gone.
    // The board waits for the first touch.
    bool startGame = false;
    bool gameInProgress = false;
    // Play has begun: the first touch and any wait after it (the boss task,
    // the basket coming in) are over. Until then the ball waits at its start.
    bool playBegun = false;
    bool isRevived = false;
    int score = 0;
    bool bestScoreAchieved = false;
    int shootoutBallCount = 0;
    int collectedObjectCount = 0;
    // Seconds played on a timed level.
    float gameTime = 0;
    // The level's gems, once counted.
    int currentGemCount = 0;
    // Analytics names of the last fail and of the last bonus.
    std::string failType;
    std::string boosterType;
    // A collected bonus is still working.
    bool bonusInEffect = false;
    bool doubleScore = false;
    bool noFail = false;
    // Endless mode: each point plays the doubled basket's sound.
    bool playDoubleScoreSound = false;
};
