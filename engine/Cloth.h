#pragma once

#include "engine/Ref.h"
#include "engine/Renderable.h"

#include <vector>

class GameObject;

// A ball that the net makes way for: a circle of `radius` world units about
// the object's world position.
struct ClothSphere {
    Ref<GameObject> object;
    float radius = 0;
};

// A basket's net: a small grid of points hung from its object, whose top row
// is pinned to the object's transform so that the net moves with the basket,
// while the rest swings under gravity (Verlet steps and distance
// constraints, in world space) and is pushed out of the balls it is given.
// The balls are not pushed back. The net travels with its object and always
// hangs below its top row, never above it nor far out to a side. It steps in FixedUpdate, so a disabled net
// stays still; enabling it again hangs it afresh at rest. Drawn as its rows
// and columns of strands. A component owned by its object.
class Cloth : public Renderable {
public:
    // Points across and down; 2 to 32 each.
    int columns = 6;
    int rows = 5;
    // The net at rest, in the object's own units: the top row spans
    // `topWidth` centred on the object, the bottom row `bottomWidth`,
    // `height` below it.
    float topWidth = 1;
    float bottomWidth = 0.6f;
    float height = 0.8f;
    // World units per second squared.
    Vec2 gravity{0, -9.81f};
    // Share of its velocity a point keeps from one step to the next.
    float damping = 0.98f;
    // Rounds of constraint solving per step: more is stiffer and dearer.
    int iterations = 4;
    std::vector<ClothSphere> sphereColliders;
    Color color;
    float lineWidth = 0.03f;

    // World positions, row by row from the top; empty until the first step.
    const std::vector<Vec2>& points() const { return current; }
    Vec2 Point(int column, int row) const;
    // Where a point hangs at rest, in the object's own units.
    Vec2 RestPoint(int column, int row) const;

    void Draw(DrawList& list) const override;
    // Disabling a net only stills it; it stays on the basket.
    bool DrawsWhileDisabled() const override { return true; }

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void SanitizeFields();
    void Hang();
    void Satisfy(int a, int b, float length);
    void PushOut(Vec2 center, float radius);
    void KeepUnderRim();

    std::vector<Vec2> current;
    std::vector<Vec2> previous;
    Vec2 anchorWas;
    int hungColumns = 0;
    int hungRows = 0;
};
