#include "engine/Cloth.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int largestSide = 32;

// However it is shaken or pushed by a ball, a point of the net stays at
// least this share of its resting depth below the rim, and no further out to
// either side than this share of the top width beyond the rim's end: a net
// thrown over the rim or trailing off sideways no longer reads as a net.
constexpr float shallowestShare = 0.3f;
constexpr float outwardShare = 0.2f;
// Share of the way back to its resting place a point goes each step: strands
// hold only against stretching, and without this a net pushed together by a
// ball would stay tangled until shaken loose.
constexpr float shapeHold = 0.06f;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

} // namespace

Vec2 Cloth::Point(int column, int row) const
{
    if (column < 0 || column >= hungColumns || row < 0 || row >= hungRows) {
        Log::Warning(gameObject().name + ": no net point " + std::to_string(column) + ", " + std::to_string(row));
        return {};
    }
    return current[row * hungColumns + column];
}

Vec2 Cloth::RestPoint(int column, int row) const
{
    float down = rows > 1 ? static_cast<float>(row) / static_cast<float>(rows - 1) : 0;
    float across = columns > 1 ? static_cast<float>(column) / static_cast<float>(columns - 1) : 0;
    float width = Lerp(topWidth, bottomWidth, down);
    return {width * (across - 0.5f), -height * down};
}

void Cloth::OnEnable()
{
    // Hung afresh at the next step: the basket may have moved far meanwhile.
    current.clear();
}

void Cloth::SanitizeFields()
{
    auto check = [this](auto& value, bool usable, auto fallback, const char* what) {
        if (usable)
            return;
        Log::Warning(gameObject().name + ": net " + what + " out of range; the default is used");
        value = fallback;
    };
    auto nonNegative = [](float value) { return std::isfinite(value) && value >= 0; };
    check(columns, columns >= 2 && columns <= largestSide, 6, "columns");
    check(rows, rows >= 2 && rows <= largestSide, 5, "rows");
    check(iterations, iterations >= 1 && iterations <= largestSide, 4, "iterations");
    check(damping, damping >= 0 && damping <= 1, 0.98f, "damping");
    check(topWidth, nonNegative(topWidth), 1.0f, "top width");
    check(bottomWidth, nonNegative(bottomWidth), 0.6f, "bottom width");
    check(height, nonNegative(height), 0.8f, "height");
    check(gravity, Finite(gravity), Vec2{0, -9.81f}, "gravity");
    for (ClothSphere& sphere : sphereColliders)
        check(sphere.radius, nonNegative(sphere.radius), 0.0f, "ball radius");
}

void Cloth::Hang()
{
    hungColumns = columns;
    hungRows = rows;
    current.clear();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            current.push_back(gameObject().TransformPoint(RestPoint(column, row)));
    previous = current;
    anchorWas = gameObject().position().xy();
}

void Cloth::Satisfy(int a, int b, float length)
{
    // Strands are strings: they hold against stretching only. Holding
    // against compression too would let a shaken net lock itself up folded.
    Vec2 delta = current[b] - current[a];
    float distance = delta.Length();
    if (distance <= length)
        return;
    // The top row is pinned, so only the other end of a strand to it moves.
    bool pinnedA = a < hungColumns, pinnedB = b < hungColumns;
    Vec2 correction = delta * ((distance - length) / distance);
    if (pinnedA)
        current[b] = current[b] - correction;
    else if (pinnedB)
        current[a] += correction;
    else {
        current[a] += correction * 0.5f;
        current[b] = current[b] - correction * 0.5f;
    }
}

void Cloth::PushOut(Vec2 center, float radius)
{
    for (std::size_t i = hungColumns; i < current.size(); ++i) {
        Vec2 away = current[i] - center;
        float distance = away.Length();
        if (distance >= radius)
            continue;
        // A point at the very centre goes down, the way a ball drops through.
        current[i] = distance > 1e-6f ? center + away * (radius / distance) : center + Vec2{0, -radius};
    }
}

void Cloth::KeepUnderRim()
{
    const GameObject& anchor = gameObject();
    float side = topWidth * (0.5f + outwardShare);
    for (int row = 1; row < hungRows; ++row)
        for (int column = 0; column < hungColumns; ++column) {
            Vec2& point = current[row * hungColumns + column];
            Vec2 local = anchor.InverseTransformPoint(point);
            Vec2 kept{std::clamp(local.x, -side, side), std::min(local.y, RestPoint(column, row).y * shallowestShare)};
            if (kept.x != local.x || kept.y != local.y)
                point = anchor.TransformPoint(kept);
        }
}

void Cloth::FixedUpdate()
{
    SanitizeFields();
    if (current.empty() || hungColumns != columns || hungRows != rows)
        Hang();
    GameObject& anchor = gameObject();
    for (int column = 0; column < columns; ++column)
        current[column] = previous[column] = anchor.TransformPoint(RestPoint(column, 0));
    // The net goes where its basket goes, whole: a basket sliding in or put
    // at a new height carries it hanging instead of dragging it behind.
    Vec2 anchorAt = anchor.position().xy();
    Vec2 carried = anchorAt - anchorWas;
    anchorWas = anchorAt;
    for (std::size_t i = columns; i < current.size(); ++i) {
        current[i] += carried;
        previous[i] += carried;
    }

    float step = Time::fixedDeltaTime();
    Vec2 fall = gravity * (step * step);
    for (std::size_t i = columns; i < current.size(); ++i) {
        Vec2 moved = current[i] + (current[i] - previous[i]) * damping + fall;
        Vec2 rest = anchor.TransformPoint(RestPoint(static_cast<int>(i) % columns, static_cast<int>(i) / columns));
        moved += (rest - moved) * shapeHold;
        previous[i] = current[i];
        current[i] = moved;
    }

    // Strand lengths follow the object's scale, so an enlarged basket has a larger net.
    Vec2 scale = anchor.lossyScale();
    auto restLength = [&](Vec2 a, Vec2 b) {
        Vec2 d = a - b;
        return Vec2{d.x * scale.x, d.y * scale.y}.Length();
    };
    for (int round = 0; round < iterations; ++round) {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                int here = row * columns + column;
                if (column + 1 < columns)
                    Satisfy(here, here + 1, restLength(RestPoint(column, row), RestPoint(column + 1, row)));
                if (row + 1 < rows)
                    Satisfy(here, here + columns, restLength(RestPoint(column, row), RestPoint(column, row + 1)));
            }
        }
        for (const ClothSphere& sphere : sphereColliders)
            if (GameObject* ball = sphere.object.get())
                PushOut(ball->position().xy(), sphere.radius);
        KeepUnderRim();
    }
}

void Cloth::Draw(DrawList& list) const
{
    if (current.empty())
        return;
    for (int row = 0; row < hungRows; ++row) {
        LineDraw strand{{}, lineWidth, color, false};
        for (int column = 0; column < hungColumns; ++column)
            strand.points.push_back(current[row * hungColumns + column]);
        list.Add(sortingOrder, std::move(strand));
    }
    for (int column = 0; column < hungColumns; ++column) {
        LineDraw strand{{}, lineWidth, color, false};
        for (int row = 0; row < hungRows; ++row)
            strand.points.push_back(current[row * hungColumns + column]);
        list.Add(sortingOrder, std::move(strand));
    }
}
