/*
 * Runs a net in a real engine and compares its points with its rest shape, with a ball passing
 * through it and with what is drawn. The fixture hangs the net's object under a basket. The tests
 * then move the basket, or change the net's fields, and call Run, because the points are read
 * after at least one frame has simulated them.
 */
#include "engine/Cloth.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace {

// A net on a child of a basket, as in the scene, in a real engine.
class ClothScene : public ::testing::Test {
protected:
    // Declaration order matters: the members below are built from this engine, and it is destroyed
    // after them.
    Engine engine;
    GameObject* basket = engine.CreateObject("basket");
    GameObject* netObject = engine.CreateObject("net", basket);
    Cloth* net = netObject->AddComponent<Cloth>();

    ClothScene() { netObject->localPosition = {0, -0.1f, 0}; }

    // Each frame is 10 ms, so Run(600) is six simulated seconds.
    void Run(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            engine.Frame(0.01f);
    }
};

TEST_F(ClothScene, PinnedRowFollowsTheBasketAndTheRestHangsBelowIt)
{
    Run(10);
    basket->localPosition = {3, 2, 0};
    basket->localRotation = 30;
    Run(1);
    // After one frame only row 0 is compared: it must take the jump without lag, while the rows
    // below are still swinging.
    for (int column = 0; column < net->columns; ++column) {
        Vec2 pinned = netObject->TransformPoint(net->RestPoint(column, 0));
        EXPECT_NEAR(net->Point(column, 0).x, pinned.x, 1e-5f) << column;
        EXPECT_NEAR(net->Point(column, 0).y, pinned.y, 1e-5f) << column;
    }

    // Yanked and turned back, the net settles into its rest shape again
    // instead of staying folded up.
    basket->localRotation = 0;
    Run(600);
    for (int row = 0; row < net->rows; ++row) {
        for (int column = 0; column < net->columns; ++column) {
            Vec2 rest = netObject->TransformPoint(net->RestPoint(column, row));
            EXPECT_NEAR(net->Point(column, row).x, rest.x, 0.02f) << column << ", " << row;
            EXPECT_NEAR(net->Point(column, row).y, rest.y, 0.02f) << column << ", " << row;
        }
    }
}

TEST_F(ClothScene, BallInTheNetPushesItsPointsOut)
{
    GameObject* ball = engine.CreateObject("ball");
    ball->localPosition = {0, -0.5f, 0};
    const float radius = 0.3f;
    Run(1);
    // Points within 0.0001 of the surface don't count, so a point resting on the ball is not taken
    // for one inside it.
    auto inside = [&] {
        int count = 0;
        for (Vec2 point : net->points())
            count += (point - ball->position().xy()).Length() < radius - 1e-4f;
        return count;
    };
    ASSERT_GT(inside(), 0) << "the ball should start inside the net";

    // Only now does the net learn of the ball. In 60 steps of 0.01 the ball sinks from -0.5 to
    // -1.1, and no frame may end with a point inside.
    net->sphereColliders = {{ball, radius}};
    for (int frame = 0; frame < 60; ++frame) {
        ball->localPosition.y -= 0.01f;
        Run(1);
        EXPECT_EQ(inside(), 0) << "frame " << frame;
    }

    // The collider entry stays in the list, so the net has to cope with one whose object is gone.
    ball->Destroy();
    Run(200);
    EXPECT_NEAR(net->Point(2, net->rows - 1).y, -0.1f - net->height, 0.05f)
        << "the net falls back once the ball is gone";
}

TEST_F(ClothScene, DisabledNetStaysStillThenHangsAfreshWhenEnabled)
{
    Run(5);
    std::vector<Vec2> before = net->points();
    net->SetEnabled(false);
    basket->localPosition = {5, 0, 0};
    Run(50);
    EXPECT_EQ(net->points(), before);

    net->SetEnabled(true);
    Run(1);
    // One frame is too short to swing across 5 units, so this holds only if enabling lays the net
    // out again at the basket's new place.
    EXPECT_NEAR(net->Point(0, net->rows - 1).x, 5 + net->RestPoint(0, net->rows - 1).x, 0.01f);
}

TEST_F(ClothScene, DrawsEveryRowAndColumnAsALine)
{
    Run(1);
    DrawList list = CollectDrawList(engine);
    ASSERT_EQ(list.items.size(), static_cast<std::size_t>(net->rows + net->columns));
    const auto& topRow = std::get<LineDraw>(list.items[0].shape);
    EXPECT_EQ(topRow.points, std::vector<Vec2>(net->points().begin(), net->points().begin() + net->columns));
    // Rows come first in the list, so the item at index `rows` is the first column.
    const auto& firstColumn = std::get<LineDraw>(list.items[net->rows].shape);
    ASSERT_EQ(firstColumn.points.size(), static_cast<std::size_t>(net->rows));
    EXPECT_EQ(firstColumn.points.back(), net->Point(0, net->rows - 1));
}

TEST_F(ClothScene, UnusableSettingsFallBackToTheDefaults)
{
    // The bad values are replaced in the fields themselves, as the damping read back below shows.
    net->columns = 1;
    net->rows = 1000;
    net->damping = 3;
    Run(5);
    EXPECT_EQ(net->points().size(), 6u * 5u);
    EXPECT_EQ(net->damping, 0.98f);
}

} // namespace
