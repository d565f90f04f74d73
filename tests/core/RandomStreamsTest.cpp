#include "progression/Challenges.h"
#include "progression/DailyMissions.h"
#include "store/ChestDeal.h"
#include "store/StoreItems.h"
#include "tests/core/GameFixture.h"

class RandomStreamsTest : public GameFixture {};

// Each feature seeds and draws only its own stream, so that none of them
// moves another's draws: a store pick between two board setups changes
// nothing on the board, and a boss draw nothing in the missions.
TEST_F(RandomStreamsTest, EachFeatureDrawsFromItsOwnStreamOnly)
{
    Launch();
    controller().currentLevel = 50;
    struct Case {
        const char* action;
        std::function<void()> run;
        const char* stream;
    };
    const Case cases[] = {
        {"drawing the day's missions", [] { DailyMissions::GetTodaysMissions(); }, "missions"},
        {"starting a mission day", [] { DailyMissions::UpdateMissionInfo(); }, "missions"},
        {"drawing a boss variant", [] { Challenges::GetRandomBossLevel(); }, "bosses"},
        {"picking an item for a video", [] { StoreItems::SelectRandomItem(ItemType::flipper); }, "store"},
        {"picking a chest item", [] { StoreItems::SelectRandomChestItem(ItemType::ball); }, "store"},
        {"dealing the chests", [] { ChestDeal().DetermineChestRewards(); }, "store"},
        {"choosing the chest room's item", [] { ChestDeal().DetermineBestReward(30); }, "store"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StreamsMovedBy(c.run), std::set<std::string>{c.stream}) << c.action;
}
