/*
 * Builds small scenes, collects their draw list and checks which items it holds, in what order and
 * with what geometry. The first tests count and sort items, and the later ones look at arcs. For
 * masked arcs the sectors are not compared directly: Drawn samples directions around the circle,
 * so a visible part may be split into several items without failing the test.
 */
#include "engine/Cloth.h"
#include "engine/Engine.h"
#include "engine/Renderable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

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
    // More than one item means that the net adds lines to the sprite's single item. Otherwise the
    // counts below would say nothing about the net.
    ASSERT_GT(everything, 1u);

    picture->SetEnabled(false);
    EXPECT_EQ(CountItems(engine), everything - 1) << "a disabled sprite is not drawn";

    cloth->SetEnabled(false);
    EXPECT_EQ(CountItems(engine), everything - 1) << "a disabled net keeps its look";

    // The sprite is still disabled here, so hiding the net has to empty the list.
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
        // The root count includes the object just made, so the names carry the creation order: the
        // two of order 5 become image5_1 and image5_3.
        picture->image = "image" + std::to_string(order) + "_" + std::to_string(engine.roots().size());
    }
    DrawList list = CollectDrawList(engine);
    ASSERT_EQ(list.items.size(), 4u);
    EXPECT_EQ(list.items[0].order, -1);
    EXPECT_EQ(list.items[1].order, 0);
    EXPECT_EQ(std::get<SpriteDraw>(list.items[2].shape).image, "image5_1");
    EXPECT_EQ(std::get<SpriteDraw>(list.items[3].shape).image, "image5_3");
}

// The object's turn adds to the start angle, 90 + 30 = 120, and the scale doubles the radii. The
// negative x scale must neither make a radius negative nor mirror the angles.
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

namespace {

// Whether a direction (degrees) falls inside one of the drawn sectors.
bool Drawn(const DrawList& list, float angle)
{
    for (const DrawItem& item : list.items) {
        const auto& arc = std::get<ArcDraw>(item.shape);
        // A negative sweep runs clockwise, so its counter-clockwise start is its far end: 90 with
        // -180 covers -90 to 90.
        float start = arc.sweep < 0 ? arc.startAngle + arc.sweep : arc.startAngle;
        // fmod keeps the sign of its first argument: -10 stays -10 and needs the added 360 to
        // become 350.
        float into = std::fmod(angle - start, 360.0f);
        if (into < 0)
            into += 360;
        if (into <= std::fabs(arc.sweep))
            return true;
    }
    return false;
}

// All angles are in degrees. The sector turns with both `parentTurn` and `turn`, the mask with
// `parentTurn` alone.
struct MaskCase {
    const char* name;
    float parentTurn, turn;
    float startAngle, sweep;
    float maskStart, maskSweep;
    // The directions that show: counter-clockwise ranges, each from a start
    // over a length.
    std::vector<std::pair<float, float>> shown;
};

class MaskedArcs : public testing::TestWithParam<MaskCase> {};

} // namespace

// A timer's halves turn under masks that stay put, so each shows only what is
// left of its own half.
TEST_P(MaskedArcs, ShowOnlyThePartInsideTheMask)
{
    const MaskCase& c = GetParam();
    Engine engine;
    GameObject* timer = engine.CreateObject("timer");
    timer->localRotation = c.parentTurn;
    GameObject* half = engine.CreateObject("half", timer);
    half->localRotation = c.turn;
    auto* arc = half->AddComponent<ArcRenderer>();
    arc->startAngle = c.startAngle;
    arc->sweep = c.sweep;
    arc->maskStart = c.maskStart;
    arc->maskSweep = c.maskSweep;
    DrawList list = CollectDrawList(engine);
    // Sampling at half degrees keeps clear of the whole-degree edges, where rounding could decide
    // the result.
    for (float angle = 0.5f; angle < 360; angle += 1) {
        bool expected = false;
        // Adding 720 keeps the dividend positive for the starts used here, which lie between -210
        // and 100.
        for (auto [from, length] : c.shown)
            expected = expected || std::fmod(angle - from + 720, 360.0f) < length;
        EXPECT_EQ(Drawn(list, angle), expected) << angle;
    }
}

// In the first case the half covers -90 to 90 and turns by -120 to -210 to -30. The mask keeps -90
// to -30, which is 60 degrees. In the last, the sector runs from 100 to 400 and the mask from 0 to
// 200, so 100 to 200 shows, and so does 360 to 400, which is 0 to 40. A mask sweep of 360 hides
// nothing.
INSTANTIATE_TEST_SUITE_P(
    DrawList, MaskedArcs,
    testing::Values(MaskCase{"RightHalfAThirdGone", 0, -120, 90, -180, 90, -180, {{-90, 60}}},
                    MaskCase{"LeftHalfOnItsOwn", 0, -60, 90, 180, 90, 180, {{90, 120}}},
                    MaskCase{"LeftHalfUntouched", 0, 0, 90, 180, 90, 180, {{90, 180}}},
                    MaskCase{"NoMask", 0, -120, 90, -180, 90, 360, {{-210, 180}}},
                    MaskCase{"MaskTurnsWithTheParent", 45, -120, 90, -180, 90, -180, {{-45, 60}}},
                    MaskCase{"SectorMeetsTheMaskTwice", 0, 0, 100, 300, 0, 200, {{0, 40}, {100, 100}}}),
    [](const auto& param) { return std::string(param.param.name); });
