#pragma once

#include "engine/Math.h"

#include <string>
#include <variant>
#include <vector>

// What one frame shows, in world units, handed from the engine to whichever
// renderer draws it (window or headless surface). Items are drawn in order of
// `order`, then in the order they were added.

// A picture (an SVG file under resources/, named relative to it) or, with an
// empty image name, a solid rectangle.
struct SpriteDraw {
    std::string image;
    Vec2 center;
    Vec2 size;
    float rotation = 0;
    Color color;
};

enum class TextAlign { Left, Center, Right };

// One line of text. `font` is a font family key of the font library ("lt",
// "ar", "ja", ...); `height` is the line height in world units.
struct TextDraw {
    std::string text;
    std::string font = "lt";
    Vec2 anchor;
    float height = 0.5f;
    TextAlign align = TextAlign::Center;
    Color color;
    // Text wider than this (world units) is scaled down to fit; 0 for no limit.
    float maxWidth = 0;
};

struct LineDraw {
    std::vector<Vec2> points;
    float width = 0.05f;
    Color color;
    bool closed = false;
};

// A filled sector of a ring around `center`, between two radii (an inner
// radius of 0 gives a slice of a disc). It starts at `startAngle` (degrees,
// counter-clockwise from +x, like rotations) and runs `sweep` degrees on,
// counter-clockwise when positive; a sweep of 360 closes the ring. A timer
// that empties draws less of it each frame.
struct ArcDraw {
    Vec2 center;
    float innerRadius = 0;
    float outerRadius = 0.5f;
    float startAngle = 90;
    float sweep = 360;
    Color color;
};

struct DrawItem {
    int order = 0;
    std::variant<SpriteDraw, TextDraw, LineDraw, ArcDraw> shape;
};

class DrawList {
public:
    Vec2 cameraCenter;
    // Half the visible height in world units.
    float orthographicSize = 5;
    Color background = Color::FromHex(0x101820);
    std::vector<DrawItem> items;

    void Add(int order, SpriteDraw sprite) { items.push_back({order, std::move(sprite)}); }
    void Add(int order, TextDraw text) { items.push_back({order, std::move(text)}); }
    void Add(int order, LineDraw line) { items.push_back({order, std::move(line)}); }
    void Add(int order, ArcDraw arc) { items.push_back({order, arc}); }
    // Sorts by order, keeping the insertion order of equal orders.
    void Sort();
    // The same frame but for positions and sizes off by less than
    // `tolerance` world units (a net settling by float noise): a window need
    // not draw it again.
    bool LooksLike(const DrawList& other, float tolerance) const;
};
