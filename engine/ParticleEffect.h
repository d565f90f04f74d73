#pragma once

#include "engine/Renderable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A particle emitter: a burst at the start of each cycle and/or a steady rate
// during it, particles flying from the object in a cone, falling under their
// own gravity and changing size and colour over their life. Particles live in
// world space, so they stay where they were born when the object moves. Scene
// code sets the fields after AddComponent; the effect simulates in its Update
// and draws its live particles as sprites. It draws from its own generator,
// seeded from `seed`, so effects never change the game's random streams.
// Deactivating the object stops the effect and clears its particles. Lives as
// long as its object.
class ParticleEffect : public Renderable {
public:
    static constexpr std::size_t maximumParticles = 256;

    int burstCount = 10;
    float ratePerSecond = 0;
    // Length of one emission cycle in seconds; a looping effect starts a new
    // cycle (with a new burst) each time one ends.
    float duration = 1;
    bool looping = false;
    // Plays on the effect's first frame.
    bool playOnAwake = false;

    float lifetime = 1;
    float minimumSpeed = 1;
    float maximumSpeed = 2;
    // Degrees counter-clockwise from the object's x axis (90: up); the
    // spread is the full width of the cone (360: every way).
    float direction = 90;
    float spread = 360;
    // Downward acceleration in world units per second squared.
    float gravity = 0;
    // Side of a particle's square in world units, whatever the object's scale.
    float startSize = 0.2f;
    float endSize = 0;
    Color startColor;
    Color endColor{1, 1, 1, 0};
    // When not empty, each particle takes one of these colours at random in
    // place of startColor and keeps it, fading to endColor's alpha (confetti).
    std::vector<Color> palette;
    // Each particle turns at a random rate of up to this many degrees a
    // second, either way.
    float maximumSpin = 0;
    // "" for a solid square, else a picture such as "art/spark.svg".
    std::string image;
    // Read by the first Play.
    std::uint32_t seed = 1;

    // Starts a new cycle: the burst at once, then the rate. Particles already
    // flying go on.
    void Play();
    // Stops emitting; the particles already flying live out their lives.
    void Stop();
    // Removes every particle at once.
    void Clear();
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting || !particles.empty(); }
    std::size_t particleCount() const { return particles.size(); }

    void Draw(DrawList& list) const override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        Color color;
        // Degrees a second.
        float spin = 0;
    };

    void Emit(int count);
    float NextUnit();

    std::vector<Particle> particles;
    bool emitting = false;
    float cycleTime = 0;
    // Fractional particles owed by the rate, carried between frames.
    float owed = 0;
    bool seeded = false;
    std::uint32_t generator = 0;
};
