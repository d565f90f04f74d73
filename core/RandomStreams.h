#pragma once

#include "engine/Random.h"

// The game's random streams, one per feature, so that seeding or drawing in
// one never moves the draws of another. Each is seeded where its feature
// fixes a result, and otherwise runs on from wherever its last draw left it.
struct RandomStreams {
    // What a level is made of: the target above level 10, the background,
    // the side of the first basket, how each basket moves and at what height
    // it waits, which bonus shows and where, a diamond level's time limit.
    // Seeded with the level number when a regular level from level 2, or a
    // challenge, is set up, so a level always gets the same background.
    static inline Random levels;
    // The boss variant. Seeded with the day of the month just before each
    // draw, so a boss level is the day's.
    static inline Random bosses;
    // The day's three missions. Seeded with the day of the month before each
    // draw, so they stay the same all day.
    static inline Random missions;
    // The store's random items, the item the unlock popup offers and the
    // chest room's rewards. Seeded with the minute before each pick of a
    // locked item, so two picks in one minute over the same items agree.
    static inline Random store;
    // What only looks or sounds different: the compliment after a basket, a
    // randomized pitch, when a collectable starts to float. Seeded with the
    // clock's milliseconds at every basket.
    static inline Random effects;
};
