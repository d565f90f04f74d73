/*
 * Checks how a key is taken, flies to its slot and is remembered across levels. A touch by the
 * ball raises the count and sets keyCollected on the game controller, and that flag hides further
 * keys until a level is won.
 */
#include "tests/board/BoardTestFixture.h"

class KeyManagerTest : public BoardTest {
protected:
    // Builds a key by hand. Its image and rays have to be set before it is touched or a frame
    // runs.
    KeyManager* AddKey(Vec3 at)
    {
        GameObject* key = engine->CreateObject("Key");
        key->localPosition = at;
        auto* manager = key->AddComponent<KeyManager>();
        manager->keyImage = engine->CreateObject("KeyImage", key);
        manager->fx_rays = engine->CreateObject("Rays", key);
        return manager;
    }

    GameObject& Ball() const { return *board().state().balls.at(0); }
};

TEST_F(KeyManagerTest, AKeyCountsOnceFliesToItsSlotAndFillsIt)
{
    Open(GameMode::regular, 5);
    StartPlay();
    board().settings.keys[0]->localPosition = {-1, 5, 0};
    KeyManager* key = AddKey({2, 1, 0});
    key->OnTriggerEnter(Ball());
    key->OnTriggerEnter(Ball());
    EXPECT_EQ(controller().noOfKeysCollected, 1);
    EXPECT_TRUE(controller().keyCollected);
    EXPECT_EQ(store.GetInt("keyCollected"), 1);
    EXPECT_EQ(store.GetInt("noOfKeysCollected"), 1);
    EXPECT_FALSE(key->fx_rays->activeSelf());
    Seconds(0.25f);
    // The flight takes about half a second. Midway from (2, 1) to (-1, 5) is x = 0.5 and y = 3,
    // and the slot is still empty.
    Vec3 halfway = key->keyImage->position();
    EXPECT_NEAR(halfway.x, 0.5f, 0.1f);
    EXPECT_NEAR(halfway.y, 3, 0.1f);
    EXPECT_FALSE(Shown(board().settings.keys[0]));
    Seconds(0.3f);
    EXPECT_TRUE(Shown(board().settings.keys[0]));
    EXPECT_FALSE(Shown(board().settings.keys[1]));
    EXPECT_FALSE(key->gameObject().activeSelf());
}

TEST_F(KeyManagerTest, AnotherKeyShownAfterOneWasTakenHidesItself)
{
    Open(GameMode::regular, 5);
    StartPlay();
    AddKey({2, 1, 0})->OnTriggerEnter(Ball());
    KeyManager* other = AddKey({-2, 1, 0});
    // The new key sees the flag and hides when its first frame runs.
    Frames(1);
    EXPECT_TRUE(other->keyCollected);
    EXPECT_FALSE(other->gameObject().activeSelf());
    // Even a direct call adds nothing, since this key already counts as collected.
    other->CollectKey();
    EXPECT_EQ(controller().noOfKeysCollected, 1);
}

// A key taken on a level that is lost stays the player's, and no other key
// comes until that level is won.
TEST_F(KeyManagerTest, AKeyTakenOnALostLevelIsKeptAndBlocksKeysUntilTheLevelIsWon)
{
    Open(GameMode::regular, 5);
    StartPlay();
    board().UpdateBoard();
    AddKey({2, 1, 0})->OnTriggerEnter(Ball());
    DropBall();
    Seconds(1.2f);

    Open(GameMode::regular, 5);
    EXPECT_EQ(controller().noOfKeysCollected, 1);
    // The slot is filled as the level opens, from the kept count.
    EXPECT_TRUE(Shown(board().settings.keys[0]));
    StartPlay();
    KeyManager* blocked = AddKey({2, 1, 0});
    Frames(1);
    EXPECT_FALSE(blocked->gameObject().activeSelf());
    for (int i = 0; i < board().state().targetScore; ++i)
        board().UpdateBoard();
    Seconds(1.1f);
    // Winning clears the flag, so keys may come again, but the count stays.
    EXPECT_FALSE(controller().keyCollected);
    EXPECT_EQ(store.GetInt("keyCollected"), 0);
    EXPECT_EQ(controller().noOfKeysCollected, 1);
}
