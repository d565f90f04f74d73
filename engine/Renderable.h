#pragma once

#include "engine/Component.h"
#include "engine/DrawList.h"

#include <vector>

class Engine;

// A component that shows something. Every active and enabled renderable adds
// its items to the frame's draw list; `sortingOrder` decides what is on top.
class Renderable : public Component {
public:
    int sortingOrder = 0;
    virtual void Draw(DrawList& list) const = 0;
    // A component whose enabled flag switches its behaviour rather than its
    // look (a net that stops moving) keeps drawing while disabled.
    virtual bool DrawsWhileDisabled() const { return false; }
};

// The orthographic camera. The first active one is the camera of the frame.
class Camera : public Component {
public:
    // Half the visible height, in world units.
    float orthographicSize = 5;
    Color background = Color::FromHex(0x101820);

    static Camera* Main();
    // World position of a screen point in pixels (y from the bottom).
    Vec2 ScreenToWorld(Vec2 pixels) const;
    Vec2 WorldToScreen(Vec2 world) const;
    float visibleWidth() const;
    float visibleHeight() const { return 2 * orthographicSize; }
};

// A picture or solid rectangle of a given world size, centred on its object,
// turned and scaled with it.
class SpriteRenderer : public Renderable {
public:
    std::string image;
    Vec2 size{1, 1};
    Color color;
    // Drawn unturned whatever its object's turn: the light on a rolling ball
    // stays where the light comes from.
    bool upright = false;

    void Draw(DrawList& list) const override;
};

// A line of text on its object.
class TextField : public Renderable {
public:
    std::string text;
    std::string font = "lt";
    float height = 0.5f;
    TextAlign align = TextAlign::Center;
    Color color;
    float maxWidth = 0;

    void Draw(DrawList& list) const override;
};

// A polyline in its object's local space, for guides and outlines.
class LineRenderer : public Renderable {
public:
    std::vector<Vec2> points;
    float width = 0.05f;
    Color color;
    bool closed = false;

    void Draw(DrawList& list) const override;
};

// A filled ring sector centred on its object, turned with it; its radii
// follow the object's horizontal scale. Emptying timers set `sweep`, or turn
// the object under a mask: only the part of the sector inside the mask's
// angles shows. The mask is measured in the parent's frame, so it stays put
// while the object turns; a mask of 360 degrees hides nothing.
class ArcRenderer : public Renderable {
public:
    float innerRadius = 0;
    float outerRadius = 0.5f;
    float startAngle = 90;
    float sweep = 360;
    float maskStart = 90;
    float maskSweep = 360;
    Color color;

    void Draw(DrawList& list) const override;
};

// Builds the draw list of the frame from the scene: camera and every visible renderable.
DrawList CollectDrawList(const Engine& engine);
