/*
 * Simulates and draws the particles of one emitter. Update ages and moves the living ones, drops
 * the expired, then works out how many the rate and the cycle call for and has Emit create them.
 * Draw changes nothing and derives size and colour from each particle's age. The random values
 * come from NextUnit in a fixed order, so adding or moving a draw changes what a seed produces.
 */
#include "engine/ParticleEffect.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace {
Color Mix(Color a, Color b, float t)
{
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
} // namespace

void ParticleEffect::Play()
{
    // Seeded once only: a second Play continues the sequence and so looks different from the
    // first.
    if (!seeded) {
        generator = seed;
        seeded = true;
    }
    emitting = true;
    cycleTime = 0;
    owed = 0;
    Emit(burstCount);
}

void ParticleEffect::Stop() { emitting = false; }

void ParticleEffect::Clear() { particles.clear(); }

void ParticleEffect::Start()
{
    if (playOnAwake)
        Play();
}

void ParticleEffect::OnDisable()
{
    // A hidden effect that came back with frozen particles would look broken.
    Stop();
    Clear();
}

void ParticleEffect::Update()
{
    float step = Time::deltaTime();
    for (Particle& particle : particles) {
        particle.age += step;
        particle.velocity.y -= gravity * step;
        particle.position += particle.velocity * step;
    }
    // Expired particles go before new ones are emitted, which frees room under the maximum.
    std::erase_if(particles, [this](const Particle& particle) { return particle.age >= lifetime; });
    if (!emitting)
        return;
    // At 90 a second and a step of 1/60, 1.5 are owed: one is emitted and 0.5 carried, so the next
    // frame emits two.
    owed += ratePerSecond * step;
    float whole = std::floor(owed);
    owed -= whole;
    Emit(static_cast<int>(whole));
    cycleTime += step;
    if (cycleTime < duration)
        return;
    if (looping) {
        // The overshoot carries into the next cycle: 1.02 with a duration of 1 leaves 0.02. A
        // frame spanning several cycles still gives one burst, and a duration of 0 gives one every
        // frame.
        cycleTime = duration > 0 ? std::fmod(cycleTime, duration) : 0;
        Emit(burstCount);
    } else {
        emitting = false;
    }
}

void ParticleEffect::Draw(DrawList& list) const
{
    for (const Particle& particle : particles) {
        float t = lifetime > 0 ? Clamp01(particle.age / lifetime) : 1;
        float size = Lerp(startSize, endSize, t);
        Color color = particle.color;
        if (palette.empty())
            color = Mix(startColor, endColor, t);
        else
            color.a = Lerp(color.a, endColor.a, t);
        list.Add(sortingOrder, SpriteDraw{image, particle.position, {size, size}, particle.spin * particle.age, color});
    }
}

void ParticleEffect::Emit(int count)
{
    Vec2 origin = gameObject().position().xy();
    float heading = direction + gameObject().rotation();
    // Particles beyond the maximum are dropped, not postponed.
    for (int i = 0; i < count && particles.size() < maximumParticles; ++i) {
        // A spread of 90 gives offsets from -45 up to 45 degrees around the heading.
        float angle = heading + (NextUnit() - 0.5f) * spread;
        float speed = Lerp(minimumSpeed, maximumSpeed, NextUnit());
        Particle particle{origin, Rotate({speed, 0}, angle), 0, startColor};
        // Only effects that ask for them draw these, so the others keep their draws.
        if (!palette.empty())
            particle.color = palette[std::min(palette.size() - 1, static_cast<std::size_t>(NextUnit() * palette.size()))];
        if (maximumSpin != 0)
            particle.spin = (NextUnit() * 2 - 1) * maximumSpin;
        particles.push_back(particle);
    }
}

float ParticleEffect::NextUnit()
{
    // PCG (RXS-M-XS, 32 bits): small, any seed works, same draws everywhere.
    generator = generator * 747796405u + 2891336453u;
    std::uint32_t word = ((generator >> ((generator >> 28u) + 4u)) ^ generator) * 277803737u;
    word = (word >> 22u) ^ word;
    // The top 24 bits over 2^24 fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(word >> 8) / 16777216.0f;
}
