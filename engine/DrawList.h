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

struct DrawItem {
    int order = 0;
    std::variant<SpriteDraw, TextDraw, LineDraw> shape;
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
    // Sorts by order, keeping the insertion order of equal orders.
    void Sort();
};
