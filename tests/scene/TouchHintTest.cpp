/*
 * Plays levels in the scene fixture and checks what a new player is shown: the zone that starts
 * the level and the ring at the shot spot. Tests start with Play, then Tap to begin the level, and
 * the ring tests place the ball only after that. The count of scored baskets is kept in the store,
 * so it carries over from one level to the next and decides whether the ring still shows.
 */
#include "app/EngineSetup.h"
#include "board/BasketController.h"
#include "board/BoardController.h"
#include "scene/TouchHint.h"
#include "platform/RigidBody2D.h"
#include "scene/BoardLayout.h"
#include "store/StoreItems.h"
#include "tests/board/SceneBoardFixture.h"

#include <cmath>

// The hint as a new player meets it in "MainScene", started directly.
class TouchHintTest : public SceneBoardFixture {
protected:
    // Dereferences the lookup unchecked, so the name must belong to an object in the scene.
    GameObject& Find(const char* name) const { return *engine->FindObject(name); }
    bool Shown(const char* name) const { return engine->FindObject(name)->activeInHierarchy(); }

    // The ball put at rest on the right flipper's shot spot, held there.
    void BallOnTheShotSpot()
    {
        GameObject& ball = *board().state().balls.at(0);
        // Made kinematic first, so that gravity cannot pull the ball away; the one frame at the
        // end lets the hint react to the new position.
        ball.GetComponent<RigidBody2D>()->SetKinematic(true);
        Vec2 spot = BoardLayout::shotSpot;
        ball.SetPosition({spot.x, spot.y, 0});
        Frames(1);
    }
};

TEST_F(TouchHintTest, TheStartZoneCoversTheLowerPartOfTheScreenThatStartsTheLevelUntilItStarts)
{
    for (Vec2 size : {Vec2{1080, 1920}, Vec2{1242, 2688}, Vec2{1536, 2048}}) {
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Play(GameMode::regular, 3);
        ASSERT_TRUE(board().state().startGame);
        ASSERT_TRUE(Shown("Start Zone"));
        GameObject& zone = Find("Start Zone");
        auto* fill = zone.GetComponent<SpriteRenderer>();
        Camera* view = Camera::Main();
        // The position is the zone's centre, so half the height reaches each edge. On a 1920 pixel
        // high screen the top must lie at 768, within one pixel.
        float top = zone.position().y + fill->size.y / 2;
        EXPECT_NEAR(view->WorldToScreen({0, top}).y, 0.4f * size.y, 1) << size.x;
        EXPECT_NEAR(view->WorldToScreen({0, zone.position().y - fill->size.y / 2}).y, 0, 1);
        Tap();
        EXPECT_FALSE(Shown("Start Zone"));
    }
}

TEST_F(TouchHintTest, TheRingGlowsAtTheShotSpotUntilThePlayerHasScoredAFewBaskets)
{
    Play(GameMode::regular, 7);
    Tap();
    BallOnTheShotSpot();
    ASSERT_TRUE(Shown("Shot Ring"));
    Vec2 spot = BoardLayout::shotSpot;
    EXPECT_NEAR(Find("Shot Ring").position().x, spot.x, 1e-4f);
    Color lit = Find("Shot Ring").GetComponent<ArcRenderer>()->color;
    // An offset of 0.6 and 0.8 puts the ball exactly 1 unit from the spot.
    board().state().balls.at(0)->SetPosition({spot.x + 0.6f, spot.y + 0.8f, 0});
    Frames(1);
    ASSERT_TRUE(Shown("Shot Ring")) << "the ball above the flipper";
    EXPECT_NE(Find("Shot Ring").GetComponent<ArcRenderer>()->color, lit) << "dim until the ball passes the spot";

    for (int basket = 1; basket <= TouchHint::basketsToLearn; ++basket) {
        // The next basket slides in.
        Frames(100);
        // Looked up anew on each pass, because the side in play can change after a basket.
        BasketController* inPlay = board().state().basketSide == Side::left ? board().settings.leftBasket.get() : board().settings.rightBasket.get();
        inPlay->RegisterBasket();
        Frames(2);
        EXPECT_EQ(store.GetInt(TouchHint::basketsKey), basket);
    }
    EXPECT_FALSE(Shown("Shot Ring")) << "learned";
    // And so on every level after.
    Play(GameMode::regular, 8);
    Tap();
    BallOnTheShotSpot();
    EXPECT_FALSE(Shown("Shot Ring"));
    EXPECT_EQ(store.GetInt(TouchHint::basketsKey), TouchHint::basketsToLearn);
}

TEST_F(TouchHintTest, ABadStoredCountShowsTheHintAgainAndSaysSo)
{
    // A negative count must be reported and must not hide the ring.
    store.SetInt(TouchHint::basketsKey, -40);
    Play(GameMode::regular, 7);
    Tap();
    BallOnTheShotSpot();
    EXPECT_TRUE(Shown("Shot Ring"));
    EXPECT_TRUE(Log::Contains("hintBaskets -40 is out of range"));
}
