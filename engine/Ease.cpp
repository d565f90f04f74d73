/*
 * Turns an elapsed fraction into a distance fraction with closed formulas. Out-of-range input is
 * settled before a curve is chosen, with NaN counting as 0, so the formulas see only values
 * strictly between 0 and 1.
 */
#include "engine/Ease.h"

#include <cmath>

namespace {
constexpr float backOvershoot = 1.70158f;

float OutBounce(float t)
{
    constexpr float strength = 7.5625f;
    constexpr float width = 2.75f;
    // The four arcs are one parabola, shifted. Since strength is width squared, they meet at 1: at
    // t = 2 / 2.75 the second gives 0.25 + 0.75.
    if (t < 1 / width)
        return strength * t * t;
    if (t < 2 / width) {
        t -= 1.5f / width;
        return strength * t * t + 0.75f;
    }
    if (t < 2.5f / width) {
        t -= 2.25f / width;
        return strength * t * t + 0.9375f;
    }
    t -= 2.625f / width;
    return strength * t * t + 0.984375f;
}
} // namespace

float Ease::Evaluate(EaseType type, float t)
{
    // The closed forms only come near 0 and 1 at the ends (rounding, and the
    // elastic curve's decay never reaches zero); pin the ends exactly.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    switch (type) {
    case EaseType::Linear: return t;
    case EaseType::InQuad: return t * t;
    case EaseType::OutQuad: return 1 - (1 - t) * (1 - t);
    case EaseType::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case EaseType::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
    // Dips below 0 first: t = 0.5 gives about -0.088.
    case EaseType::InBack: return t * t * ((backOvershoot + 1) * t - backOvershoot);
    case EaseType::OutBack: {
        float u = t - 1;
        return 1 + u * u * ((backOvershoot + 1) * u + backOvershoot);
    }
    case EaseType::OutElastic: {
        // The sine is zero at t = 0.075, then every 0.15.
        constexpr float period = 2 * 3.14159265358979323846f / 3;
        return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * period) + 1;
    }
    case EaseType::OutBounce: return OutBounce(t);
    }
    return t;
}
