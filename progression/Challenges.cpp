/*
 * Builds the challenge catalog and boss level variants from two constant tables and keeps the
 * player's open, won and best-result values for each challenge. The arrays in memory serve the
 * readers, while KeyValueStore holds the lasting copy: updates write to both, and UpdateChallenges
 * fills the arrays from the store again. It therefore has to run before the states or boss
 * variants are read. A challenge's number is its position in the table, and it links the catalog
 * entry, the state arrays and the stored keys.
 */
#include "progression/Challenges.h"

#include "core/GameController.h"
#include "core/RandomStreams.h"
#include "core/StoredKeys.h"
#include "engine/Log.h"
#include "platform/KeyValueStore.h"

#include <string>

static bool IsChallengeNumber(int challengeNo) { return challengeNo >= 0 && challengeNo < Challenges::noOfChallenges; }

// Returns true when the number is refused, so callers go on only when this is false. The log names
// the operation, and nothing is changed or stored.
static bool RefuseNumber(const char* operation, int challengeNo)
{
    if (IsChallengeNumber(challengeNo))
        return false;
    Log::Warning(std::string("Challenges: ") + operation + " of challenge " + std::to_string(challengeNo) +
                 ", which is not in the catalog; ignored");
    return true;
}

// The number is appended in decimal without a separator, so challenge 3 is stored under the name
// followed by 3. With another format, progress saved earlier would no longer be found.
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

// Does no range check of its own: the number indexes the array directly, so callers pass it
// through RefuseNumber first. Saving at once keeps the change from waiting for a later save.
static void MarkState(const char* name, int challengeNo, std::array<int, Challenges::noOfChallenges>& states)
{
    states[challengeNo] = 1;
    KeyValueStore::Shared().SetInt(Key(name, challengeNo), 1);
    KeyValueStore::Shared().Save();
}

namespace {

// A challenge as the catalog lists it, before its task text is made.
struct ChallengeDef {
    // The table's designated initializers must follow the order of these fields, so moving a field
    // means reordering every row.
    int unlockLevel;
    int price;
    // Paid on the first win only.
    int reward;
    ChallengeType type;
    // Timed and star: seconds; shootout: balls.
    float duration;
    // Timed and shootout: baskets; star: stars.
    int targetScore;
};

struct BossDef {
    float duration;
    int targetScore;
};

using enum ChallengeType;

// Rows are tied to saved progress by position: inserting or reordering one would give a player's
// stored states to a different challenge. Row n also has to keep unlockLevel at 10 * (n + 1),
// because OpenChallengeUnlockedPopup computes the number from the level without reading this
// table.
constexpr std::array<ChallengeDef, Challenges::noOfChallenges> challengeDefs{{
    {.unlockLevel = 10, .price = 100, .reward = 200, .type = shootout, .duration = 15, .targetScore = 3},
    {.unlockLevel = 20, .price = 150, .reward = 300, .type = star, .duration = 25, .targetScore = 10},
    {.unlockLevel = 30, .price = 150, .reward = 300, .type = timed, .duration = 30, .targetScore = 3},
    {.unlockLevel = 40, .price = 150, .reward = 300, .type = shootout, .duration = 12, .targetScore = 4},
    {.unlockLevel = 50, .price = 150, .reward = 300, .type = timed, .duration = 25, .targetScore = 3},
    {.unlockLevel = 60, .price = 200, .reward = 400, .type = star, .duration = 25, .targetScore = 15},
    {.unlockLevel = 70, .price = 200, .reward = 400, .type = timed, .duration = 20, .targetScore = 3},
    {.unlockLevel = 80, .price = 200, .reward = 400, .type = shootout, .duration = 15, .targetScore = 5},
    {.unlockLevel = 90, .price = 200, .reward = 400, .type = star, .duration = 25, .targetScore = 20},
    {.unlockLevel = 100, .price = 200, .reward = 400, .type = shootout, .duration = 10, .targetScore = 4},
    {.unlockLevel = 110, .price = 250, .reward = 500, .type = timed, .duration = 35, .targetScore = 4},
    {.unlockLevel = 120, .price = 250, .reward = 500, .type = star, .duration = 20, .targetScore = 24},
    {.unlockLevel = 130, .price = 250, .reward = 500, .type = shootout, .duration = 18, .targetScore = 6},
    {.unlockLevel = 140, .price = 250, .reward = 500, .type = timed, .duration = 30, .targetScore = 4},
    {.unlockLevel = 150, .price = 300, .reward = 600, .type = star, .duration = 15, .targetScore = 24},
    // Cheaper than its neighbours, as the game has always had it.
    {.unlockLevel = 160, .price = 250, .reward = 500, .type = shootout, .duration = 20, .targetScore = 8},
    {.unlockLevel = 170, .price = 300, .reward = 600, .type = timed, .duration = 40, .targetScore = 5},
    {.unlockLevel = 180, .price = 300, .reward = 600, .type = timed, .duration = 35, .targetScore = 5},
    {.unlockLevel = 190, .price = 300, .reward = 600, .type = shootout, .duration = 20, .targetScore = 10},
    {.unlockLevel = 200, .price = 300, .reward = 600, .type = timed, .duration = 45, .targetScore = 6},
}};

// The order matters, as GetRandomBossLevel picks by position: the first row serves the early
// levels, and rows from the sixth on are drawn only from level 100.
constexpr std::array<BossDef, Challenges::noOfBossLevels> bossDefs{{
    {.duration = 35, .targetScore = 3},
    {.duration = 20, .targetScore = 3},
    {.duration = 30, .targetScore = 3},
    {.duration = 30, .targetScore = 4},
    {.duration = 40, .targetScore = 4},
    {.duration = 35, .targetScore = 5},
    {.duration = 45, .targetScore = 5},
}};

} // namespace

void Challenges::UpdateChallenges()
{
    for (int n = 0; n < noOfChallenges; ++n) {
        const ChallengeDef& def = challengeDefs[n];
        challengeList[n] = Challenge(def.duration, def.targetScore, def.type, def.price, def.reward, def.unlockLevel);
    }
    // Reading the states again on a rebuild loses no progress, since each update has already
    // written its value to the store.
    SetChallengeStates();
    for (int i = 0; i < noOfBossLevels; ++i)
        bossLevelList[i] = BossLevel(bossDefs[i].duration, bossDefs[i].targetScore);
}

void Challenges::SetChallengeStates()
{
    ReadStates(StoredKeys::challengeOpenState, challengeOpenStates);
    ReadStates(StoredKeys::challengeSuccessState, challengeSuccessStates);
    for (int n = 0; n < noOfChallenges; ++n) {
        // A missing key gives 0, which stands for no result yet.
        int stored = KeyValueStore::Shared().GetInt(Key(StoredKeys::challengeBestScore, n), 0);
        if (stored < 0)
            Log::Warning("Challenges: stored " + Key(StoredKeys::challengeBestScore, n) + " is " +
                         std::to_string(stored) + "; read as no result");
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
    // Lower is better, and 0 means there is no best yet, so the first positive result is taken.
    // With a best of 12, a 9 replaces it, while 12 or 15 leaves it and the store untouched.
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
    if (level < 25)
        return bossLevelList[0];
    // Levels 25 to 99 draw from the first five variants; from 100 on the first is left out and the
    // rest join. Both bounds are inclusive, hence the - 1 below.
    if (level < 100)
        return bossLevelList[RandomStreams::bosses.RangeInclusive(0, 4)];
    return bossLevelList[RandomStreams::bosses.RangeInclusive(1, noOfBossLevels - 1)];
}

// Only answers whether the popup is due; it opens and marks nothing, so it stays true at that
// level until UpdateChallengeOpenState is called.
bool Challenges::OpenChallengeUnlockedPopup()
{
    if (!GameController::instance)
        return false;
    int level = GameController::instance->currentLevel;
    // Level 30 gives 30 / 10 - 1 = 2, the row unlocked at 30. Level 0 gives -1 and passes the %
    // test, so the range check must come before the array is indexed.
    int challengeNo = level / 10 - 1;
    return level % 10 == 0 && IsChallengeNumber(challengeNo) && challengeOpenStates[challengeNo] == 0;
}
