/*
 * Puts a frame's draw items in drawing order and judges whether two lists would look alike.
 * LooksLike compares the camera and background first, then the items pair by pair through Near,
 * whose overloads work down from item to shape to number. Items are paired by position, so the
 * same items in another order do not match.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

void DrawList::Sort()
{
    // Stable, so items of equal order stay as they were added: orders 2, 1, 2 become 1, 2, 2 with
    // the earlier 2 still first.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });
}

namespace {
struct Near {
    float tolerance;

    // Strictly less: a tolerance of 0 matches nothing, not even equal numbers.
    bool operator()(float a, float b) const { return std::fabs(a - b) < tolerance; }
    bool operator()(Vec2 a, Vec2 b) const { return (*this)(a.x, b.x) && (*this)(a.y, b.y); }
    bool operator()(const SpriteDraw& a, const SpriteDraw& b) const
    {
        return a.image == b.image && (*this)(a.center, b.center) && (*this)(a.size, b.size) &&
               a.rotation == b.rotation && a.color == b.color;
    }
    bool operator()(const TextDraw& a, const TextDraw& b) const
    {
        return a.text == b.text && a.font == b.font && (*this)(a.anchor, b.anchor) && (*this)(a.height, b.height) &&
               a.align == b.align && a.color == b.color && (*this)(a.maxWidth, b.maxWidth);
    }
    bool operator()(const LineDraw& a, const LineDraw& b) const
    {
        // Passing both ends makes lines with different point counts unequal instead of reading
        // past the shorter one.
        return (*this)(a.width, b.width) && a.color == b.color && a.closed == b.closed &&
               std::equal(a.points.begin(), a.points.end(), b.points.begin(), b.points.end(), *this);
    }
    bool operator()(const ArcDraw& a, const ArcDraw& b) const
    {
        return (*this)(a.center, b.center) && (*this)(a.innerRadius, b.innerRadius) &&
               (*this)(a.outerRadius, b.outerRadius) && a.startAngle == b.startAngle && a.sweep == b.sweep &&
               a.color == b.color;
    }
    bool operator()(const DrawItem& a, const DrawItem& b) const
    {
        // The index test must come first, since std::get throws when b holds another kind of
        // shape.
        return a.order == b.order && a.shape.index() == b.shape.index() &&
               std::visit(
                   [&](const auto& shape) { return (*this)(shape, std::get<std::decay_t<decltype(shape)>>(b.shape)); },
                   a.shape);
    }
};
} // namespace

bool DrawList::LooksLike(const DrawList& other, float tolerance) const
{
    Near near{tolerance};
    return near(cameraCenter, other.cameraCenter) && orthographicSize == other.orthographicSize &&
           background == other.background &&
           std::equal(items.begin(), items.end(), other.items.begin(), other.items.end(), near);
}
