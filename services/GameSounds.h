#pragma once

// The game's sound effects, made in code and registered by name in the
// AudioClip registry, where scene values and the sound manager find them:
// "disappointment", "level_complete", "key", "coin", "dunk", "puff",
// "enlarge", "shrink", "double_score", "portal", "portal_regenerate",
// "chest_open", "bonus_appear", "bonus_collect", "timer_vanish" and
// "object_collect". "cheer", "buzzer", "bounce" and "ding" are built into the
// registry itself. Each clip is built on its first play and kept for the run.
// Static: AddSoundManager registers them with the first scene.
class GameSounds {
public:
    // Later calls do nothing, so every scene load may ask.
    static void Register();
};
