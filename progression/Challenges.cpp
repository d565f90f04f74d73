/*
 * Builds the challenge and boss level tables and keeps the player's progress in arrays that mirror
 * the key-value store. UpdateChallenges fills the tables and then reloads the progress, so it has
 * to run before the other methods give meaningful answers. Each update checks the challenge
 * number, changes the array and saves to the store at once, so the two stay in step. Boss level
 * draws and the unlock popup depend on the current level held by GameController.
 */
#include "progression/Challenges.h"

#include "core/GameController.h"
#include "core/StoredKeys.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/KeyValueStore.h"

#include <string>

static bool IsChallengeNumber(int challengeNo) { return challengeNo >= 0 && challengeNo < Challenges::noOfChallenges; }

// Returns true when the caller must stop, after logging the refused operation. Callers check this
// before they index an array.
static bool RefuseNumber(const char* operation, int challengeNo)
{
    if (IsChallengeNumber(challengeNo))
        return false;
    Log::Warning(std::string("Challenges: ") + operation + " of challenge " + std::to_string(challengeNo) +
                 ", which is not in the catalog; ignored");
    return true;
}

// The number is appended directly, so challenge 0 and challenge 12 get the name followed by "0"
// and "12".
static std::string Key(const char* name, int challengeNo) { return name + std::to_string(challengeNo); }

// A state is only ever written as 1, so any other value the store holds was
// still written and counts as set; held as 1 so readers may use it as an index.
static void ReadStates(const char* name, std::array<int, Challenges::noOfChallenges>& states)
{
    for (int n = 0; n < Challenges::noOfChallenges; ++n) {
        int stored = KeyValueStore::Shared().GetInt(Key(name, n), 0);
        if (stored != 0 && stored != 1)
            Log::Warning("Challenges: stored " + Key(name, n) + " is " + std::to_string(stored) + "; read as 1");
        states[n] = stored != 0 ? 1 : 0;
    }
}

static void MarkState(const char* name, int challengeNo, std::array<int, Challenges::noOfChallenges>& states)
{
    // The index is not checked here, so callers must have passed it through RefuseNumber first.
    states[challengeNo] = 1;
    KeyValueStore::Shared().SetInt(Key(name, challengeNo), 1);
    KeyValueStore::Shared().Save();
}

void Challenges::UpdateChallenges()
{
    using enum ChallengeType;
    // A challenge's position is its number in the stored keys, so reordering rows would attach
    // saved progress to other challenges. The unlock levels also follow the position, 10 *
    // (position + 1), which OpenChallengeUnlockedPopup relies on.
    challengeList = {{
        {15, 3, shootout, 100, 200, 10},  {25, 10, star, 150, 300, 20},    {30, 3, timed, 150, 300, 30},
        {12, 4, shootout, 150, 300, 40},  {25, 3, timed, 150, 300, 50},    {25, 15, star, 200, 400, 60},
        {20, 3, timed, 200, 400, 70},     {15, 5, shootout, 200, 400, 80}, {25, 20, star, 200, 400, 90},
        {10, 4, shootout, 200, 400, 100}, {35, 4, timed, 250, 500, 110},   {20, 24, star, 250, 500, 120},
        {18, 6, shootout, 250, 500, 130}, {30, 4, timed, 250, 500, 140},   {15, 24, star, 300, 600, 150},
        // Cheaper than its neighbours, as the game has always had it.
        {20, 8, shootout, 250, 500, 160}, {40, 5, timed, 300, 600, 170},   {35, 5, timed, 300, 600, 180},
        {20, 10, shootout, 300, 600, 190}, {45, 6, timed, 300, 600, 200},
    }};
    SetChallengeStates();
    bossLevelList = {{{35, 3}, {20, 3}, {30, 3}, {30, 4}, {40, 4}, {35, 5}, {45, 5}}};
}

void Challenges::SetChallengeStates()
{
    ReadStates(StoredKeys::challengeOpenState, challengeOpenStates);
    ReadStates(StoredKeys::challengeSuccessState, challengeSuccessStates);
    for (int n = 0; n < noOfChallenges; ++n) {
        int stored = KeyValueStore::Shared().GetInt(Key(StoredKeys::challengeBestScore, n), 0);
        if (stored < 0)
            Log::Warning("Challenges: stored " + Key(StoredKeys::challengeBestScore, n) + " is " +
                         std::to_string(stored) + "; read as no result");
        // Zero stands for no result yet, so a negative stored value becomes that.
        challengeBestScores[n] = stored < 0 ? 0 : stored;
    }
}

void Challenges::UpdateChallengeOpenState(int challengeNo)
{
    if (!RefuseNumber("opening", challengeNo))
        MarkState(StoredKeys::challengeOpenState, challengeNo, challengeOpenStates);
}

void Challenges::UpdateChallengeSuccessState(int challengeNo)
{
    if (!RefuseNumber("the first win", challengeNo))
        MarkState(StoredKeys::challengeSuccessState, challengeNo, challengeSuccessStates);
}

void Challenges::UpdateBestScore(int challengeNo, int score)
{
    if (RefuseNumber("a best result", challengeNo))
        return;
    // Results are never negative; such a best would block every later one.
    if (score < 0) {
        Log::Warning("Challenges: a best result of " + std::to_string(score) + " for challenge " +
                     std::to_string(challengeNo) + "; ignored");
        return;
    }
    // A lower result is better, and 0 means none is recorded. With a best of 12, a result of 15 or
    // 12 is ignored and 9 replaces it; with a best of 0, any accepted result is stored.
    int best = challengeBestScores[challengeNo];
    if (best != 0 && score >= best)
        return;
    challengeBestScores[challengeNo] = score;
    KeyValueStore::Shared().SetInt(Key(StoredKeys::challengeBestScore, challengeNo), score);
    KeyValueStore::Shared().Save();
}

BossLevel Challenges::GetRandomBossLevel()
{
    if (!GameController::instance) {
        Log::Warning("Challenges: a boss level drawn with no GameController; using the first variant");
        return bossLevelList[0];
    }
    int level = GameController::instance->currentLevel;
    // Early boss levels always use the first variant, 35 seconds and 3 baskets.
    if (level < 25)
        return bossLevelList[0];
    // Levels 25 to 99 draw from the first five variants, leaving out the last two.
    if (level < 100)
        return bossLevelList[Random::RangeInclusive(0, 4)];
    // From level 100 the first variant is left out and the last two join the draw.
    return bossLevelList[Random::RangeInclusive(1, noOfBossLevels - 1)];
}

bool Challenges::OpenChallengeUnlockedPopup()
{
    if (!GameController::instance)
        return false;
    int level = GameController::instance->currentLevel;
    // Level 10 gives challenge 0 and level 200 gives 19. Level 0 passes the test for multiples of
    // ten but gives -1, so the range check must come before the array is read.
    int challengeNo = level / 10 - 1;
    return level % 10 == 0 && IsChallengeNumber(challengeNo) && challengeOpenStates[challengeNo] == 0;
}
