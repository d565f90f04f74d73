/*
 * Steps an Engine in hundredths of a second and judges ParticleEffect from outside, by its
 * particle count and by the sprites that reach the draw list. The fixture gives each test a fresh
 * engine with one emitter; a test sets the effect's fields, calls Play, advances some frames and
 * then counts or inspects. The seed tests build their own engine in a helper instead, so that two
 * runs differ in nothing but the seed.
 */
#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "tests/core/StreamProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>

namespace {
void Advance(Engine& engine, int frames)
{
    // Fixed steps turn frame counts into time: 50 frames are half a second.
    for (int i = 0; i < frames; ++i)
        engine.Frame(0.01f);
}

std::vector<SpriteDraw> Sprites(const Engine& engine)
{
    // Copies, so they stay valid while the engine steps on.
    std::vector<SpriteDraw> sprites;
    for (const DrawItem& item : CollectDrawList(engine).items)
        if (const auto* sprite = std::get_if<SpriteDraw>(&item.shape))
            sprites.push_back(*sprite);
    return sprites;
}

class ParticleEffectTest : public ::testing::Test {
protected:
    // Members are initialised top down: the emitter needs the engine, and the effect needs the
    // emitter.
    Engine engine;
    GameObject* emitter = engine.CreateObject("confetti");
    ParticleEffect* effect = emitter->AddComponent<ParticleEffect>();
};

TEST_F(ParticleEffectTest, BurstEmitsItsCountAndTheParticlesDieAfterTheirLifetime)
{
    effect->burstCount = 12;
    effect->lifetime = 0.5f;
    effect->duration = 0.2f;
    effect->image = "art/spark.svg";
    EXPECT_FALSE(effect->isPlaying());
    effect->Play();
    // The burst comes out in Play itself, before any frame has run.
    EXPECT_EQ(effect->particleCount(), 12u);
    // 0.45 s is past the 0.2 s cycle but short of the 0.5 s lifetime, so the effect still counts
    // as playing through its live particles alone.
    Advance(engine, 45);
    EXPECT_EQ(effect->particleCount(), 12u);
    std::vector<SpriteDraw> sprites = Sprites(engine);
    ASSERT_EQ(sprites.size(), 12u);
    EXPECT_EQ(sprites[0].image, "art/spark.svg");
    EXPECT_TRUE(effect->isPlaying());
    Advance(engine, 10);
    EXPECT_EQ(effect->particleCount(), 0u);
    EXPECT_TRUE(Sprites(engine).empty());
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(ParticleEffectTest, EmitsByBurstAndRateOverOneCycleOrEveryCycle)
{
    struct Case {
        const char* name;
        int burst;
        float rate;
        float duration;
        bool looping;
        int frames;
        std::size_t fewest, most;
    };
    // Expected counts are burst plus rate times emitting time, with one either way for rates
    // because frame times are summed in floats. Looping at 50 a second for 200 frames gives 100; a
    // looping burst of 5 every 0.5 s fires at 0, 0.5 and 1 s within 1.25 s, giving 15.
    const Case cases[] = {
        {"rate, once", 0, 50, 1, false, 200, 49, 51},
        {"rate, looping", 0, 50, 1, true, 200, 99, 101},
        {"burst, once", 5, 0, 0.5f, false, 125, 5, 5},
        {"burst, looping", 5, 0, 0.5f, true, 125, 15, 15},
        {"burst and rate, once", 5, 20, 0.5f, false, 100, 14, 16},
        {"over the cap", 1000, 0, 1, false, 1, ParticleEffect::maximumParticles, ParticleEffect::maximumParticles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one effect, and the last case's particles would still be alive and
        // counted without Clear.
        effect->Stop();
        effect->Clear();
        effect->burstCount = c.burst;
        effect->ratePerSecond = c.rate;
        effect->duration = c.duration;
        effect->looping = c.looping;
        // Longer than any case runs, so no particle dies and the count equals the number emitted.
        effect->lifetime = 10;
        effect->Play();
        Advance(engine, c.frames);
        EXPECT_GE(effect->particleCount(), c.fewest);
        EXPECT_LE(effect->particleCount(), c.most);
    }
}

TEST_F(ParticleEffectTest, ParticlesFlyAlongTheConeInWorldSpaceAndFadeOverTheirLife)
{
    emitter->localPosition = {3, 1, 0};
    emitter->localRotation = 90;
    effect->burstCount = 4;
    effect->spread = 0;
    effect->direction = 90;
    effect->minimumSpeed = effect->maximumSpeed = 2;
    effect->lifetime = 1;
    effect->startSize = 0.4f;
    effect->endSize = 0;
    effect->startColor = {1, 0, 0, 1};
    effect->endColor = {0, 0, 1, 0};
    effect->Play();
    // Moved after the burst: the particles must fly on from (3, 1), where they were released. At
    // speed 2 for half a second they go one unit left, to (2, 1).
    emitter->localPosition = {-3, -3, 0};
    Advance(engine, 50);

    std::vector<SpriteDraw> sprites = Sprites(engine);
    ASSERT_EQ(sprites.size(), 4u);
    for (const SpriteDraw& sprite : sprites) {
        // Up turned a quarter counter-clockwise by the object is left.
        EXPECT_NEAR(sprite.center.x, 2, 1e-3f);
        EXPECT_NEAR(sprite.center.y, 1, 1e-3f);
        // Half the lifetime is over, so size and colour are midway between start and end: 0.4 to 0
        // gives 0.2.
        EXPECT_NEAR(sprite.size.x, 0.2f, 1e-4f);
        EXPECT_NEAR(sprite.color.r, 0.5f, 1e-4f);
        EXPECT_NEAR(sprite.color.b, 0.5f, 1e-4f);
        EXPECT_NEAR(sprite.color.a, 0.5f, 1e-4f);
    }
}

TEST_F(ParticleEffectTest, PaletteParticlesKeepTheirOwnColourAndSpinWhileTheyFade)
{
    const std::vector<Color> palette{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    effect->burstCount = 60;
    effect->lifetime = 1;
    effect->palette = palette;
    effect->endColor = {1, 1, 1, 0};
    effect->maximumSpin = 360;
    effect->Play();
    Advance(engine, 50);

    std::vector<SpriteDraw> sprites = Sprites(engine);
    ASSERT_EQ(sprites.size(), 60u);
    std::vector<int> perColour(palette.size());
    bool spinsBothWays[2] = {false, false};
    for (const SpriteDraw& sprite : sprites) {
        // Exact comparison works because a palette colour is kept unmixed; alpha is left out, as
        // it alone fades.
        auto found = std::find_if(palette.begin(), palette.end(), [&](Color c) {
            return c.r == sprite.color.r && c.g == sprite.color.g && c.b == sprite.color.b;
        });
        ASSERT_NE(found, palette.end()) << "a colour of the palette, not mixed towards the end colour";
        ++perColour[static_cast<std::size_t>(found - palette.begin())];
        EXPECT_NEAR(sprite.color.a, 0.5f, 1e-4f);
        EXPECT_LE(std::fabs(sprite.rotation), 180.0f + 1e-3f) << "half a second at up to 360 a second";
        // Index 1 is a positive turn and index 0 the rest; a rotation of exactly 0 marks neither.
        spinsBothWays[sprite.rotation > 0] = spinsBothWays[sprite.rotation > 0] || sprite.rotation != 0;
    }
    // An even split would be 20 each; the low bound leaves room for uneven draws.
    for (int count : perColour)
        EXPECT_GT(count, 5);
    EXPECT_TRUE(spinsBothWays[0] && spinsBothWays[1]);
}

TEST_F(ParticleEffectTest, GravityPullsParticlesDown)
{
    effect->burstCount = 1;
    effect->spread = 0;
    effect->minimumSpeed = effect->maximumSpeed = 0;
    effect->gravity = 10;
    effect->Play();
    Advance(engine, 50);
    std::vector<SpriteDraw> sprites = Sprites(engine);
    ASSERT_EQ(sprites.size(), 1u);
    // Falling from rest at 10 for half a second covers about 1.25, so -1 leaves room for the error
    // of stepping.
    EXPECT_LT(sprites[0].center.y, -1);
    EXPECT_FLOAT_EQ(sprites[0].center.x, 0);
}

TEST_F(ParticleEffectTest, StopLetsParticlesLiveOutAndClearRemovesThem)
{
    effect->burstCount = 0;
    effect->ratePerSecond = 100;
    effect->looping = true;
    effect->lifetime = 5;
    effect->Play();
    Advance(engine, 20);
    std::size_t flying = effect->particleCount();
    EXPECT_GE(flying, 19u);
    effect->Stop();
    Advance(engine, 20);
    // No particle is near its 5 s lifetime, so an unchanged count shows that emission has stopped
    // and nothing was removed.
    EXPECT_EQ(effect->particleCount(), flying);
    EXPECT_TRUE(effect->isPlaying());
    effect->Clear();
    EXPECT_EQ(effect->particleCount(), 0u);
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(ParticleEffectTest, PlaysOnItsFirstFrameWhenAskedAndClearsWhenHidden)
{
    GameObject* other = engine.CreateObject("other");
    auto* waiting = other->AddComponent<ParticleEffect>();
    // Set after the component was added, yet still in time, since it takes effect on the first
    // frame.
    effect->playOnAwake = true;
    effect->burstCount = 7;
    effect->looping = true;
    Advance(engine, 1);
    EXPECT_EQ(effect->particleCount(), 7u);
    EXPECT_FALSE(waiting->isPlaying());

    emitter->SetActive(false);
    // Checked without another frame: hiding must clear at once, even for a looping effect.
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(Sprites(engine).empty());
}

std::vector<Vec2> PositionsAfterHalfASecond(std::uint32_t seed)
{
    Engine engine;
    auto* effect = engine.CreateObject("sparks")->AddComponent<ParticleEffect>();
    // Must come before Play, which already draws for the burst.
    effect->seed = seed;
    effect->burstCount = 20;
    effect->ratePerSecond = 30;
    effect->gravity = 3;
    effect->lifetime = 2;
    effect->Play();
    Advance(engine, 50);
    std::vector<Vec2> positions;
    for (const SpriteDraw& sprite : Sprites(engine))
        positions.push_back(sprite.center);
    return positions;
}

TEST(ParticleEffectSeed, SameSeedGivesSamePositionsAndAnotherSeedOthers)
{
    std::vector<Vec2> first = PositionsAfterHalfASecond(7);
    // 20 from the burst and about 15 from half a second at 30 a second; the 2 s lifetime keeps
    // them all.
    ASSERT_GE(first.size(), 30u);
    EXPECT_EQ(PositionsAfterHalfASecond(7), first);
    std::vector<Vec2> other = PositionsAfterHalfASecond(8);
    // Equal sizes first, so that the inequality below means different positions and not just a
    // different count.
    ASSERT_EQ(other.size(), first.size());
    EXPECT_NE(other, first);
}

TEST(ParticleEffectSeed, LeavesTheGamesRandomStreamsAlone)
{
    // An empty set means that no shared stream was drawn from or reseeded during a whole run.
    EXPECT_TRUE(StreamsMovedBy([] { PositionsAfterHalfASecond(3); }).empty());
}
} // namespace
