#include "engine/Cloth.h"
#include "engine/Engine.h"
#include "engine/Renderable.h"

#include <gtest/gtest.h>

namespace {

std::size_t CountItems(const Engine& engine) { return CollectDrawList(engine).items.size(); }

} // namespace

TEST(DrawList, OnlyActiveEnabledRenderablesDrawExceptStilledNets)
{
    Engine engine;
    GameObject* sprite = engine.CreateObject("sprite");
    auto* picture = sprite->AddComponent<SpriteRenderer>();
    GameObject* net = engine.CreateObject("net");
    auto* cloth = net->AddComponent<Cloth>();
    engine.Frame(0.01f);
    std::size_t everything = CountItems(engine);
    ASSERT_GT(everything, 1u);

    picture->SetEnabled(false);
    EXPECT_EQ(CountItems(engine), everything - 1) << "a disabled sprite is not drawn";

    cloth->SetEnabled(false);
    EXPECT_EQ(CountItems(engine), everything - 1) << "a disabled net keeps its look";

    net->SetActive(false);
    EXPECT_EQ(CountItems(engine), 0u) << "nothing of an inactive object is drawn";
}

TEST(DrawList, SortsByOrderKeepingInsertionOrder)
{
    Engine engine;
    const int orders[] = {5, -1, 5, 0};
    for (int order : orders) {
        auto* picture = engine.CreateObject("p")->AddComponent<SpriteRenderer>();
        picture->sortingOrder = order;
        picture->image = "image" + std::to_string(order) + "_" + std::to_string(engine.roots().size());
    }
    DrawList list = CollectDrawList(engine);
    ASSERT_EQ(list.items.size(), 4u);
    EXPECT_EQ(list.items[0].order, -1);
    EXPECT_EQ(list.items[1].order, 0);
    EXPECT_EQ(std::get<SpriteDraw>(list.items[2].shape).image, "image5_1");
    EXPECT_EQ(std::get<SpriteDraw>(list.items[3].shape).image, "image5_3");
}

TEST(DrawList, ArcsFollowTheirObject)
{
    Engine engine;
    GameObject* timer = engine.CreateObject("timer");
    timer->SetPosition({1, 2, 0});
    timer->localRotation = 30;
    timer->localScale = {-2, 2};
    auto* ring = timer->AddComponent<ArcRenderer>();
    ring->innerRadius = 0.2f;
    ring->outerRadius = 0.3f;
    ring->startAngle = 90;
    ring->sweep = -120;
    DrawList list = CollectDrawList(engine);
    ASSERT_EQ(list.items.size(), 1u);
    const auto& arc = std::get<ArcDraw>(list.items[0].shape);
    EXPECT_FLOAT_EQ(arc.center.x, 1);
    EXPECT_FLOAT_EQ(arc.center.y, 2);
    EXPECT_FLOAT_EQ(arc.innerRadius, 0.4f);
    EXPECT_FLOAT_EQ(arc.outerRadius, 0.6f);
    EXPECT_FLOAT_EQ(arc.startAngle, 120);
    EXPECT_FLOAT_EQ(arc.sweep, -120);
}
