#pragma once

// The shapes a tween or a scripted motion can follow between its start (0) and
// its end (1).
enum class EaseType { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InBack, OutBack, OutElastic, OutBounce };

// Easing curves: maps the elapsed fraction of a motion to the fraction of the
// distance covered. Stateless; used by the tweens and by game code that moves
// things by hand.
class Ease {
public:
    // t is clamped to [0, 1]; every curve gives exactly 0 at 0 and 1 at 1, so a
    // motion that ends on t = 1 lands on its target. The back and elastic
    // curves leave [0, 1] on the way.
    static float Evaluate(EaseType type, float t);
};
