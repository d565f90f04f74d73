/*
 * Converts between screen and world through a camera and turns the scene into a draw list.
 * CollectDrawList copies the main camera's view into the list, has each shown Renderable add its
 * draws, and sorts them at the end. The Draw methods here take their world placement from the
 * GameObject and leave the scene unchanged.
 */
#include "engine/Renderable.h"

#include "engine/Engine.h"
#include "engine/Input.h"

#include <algorithm>
#include <cmath>

Camera* Camera::Main()
{
    // Checked before Engine::Current is used, so without an engine callers get null, just as
    // without an active camera.
    if (!Engine::Exists())
        return nullptr;
    for (Camera* camera : Engine::Current().ComponentsOfType<Camera>())
        if (camera->isActiveAndEnabled())
            return camera;
    return nullptr;
}

float Camera::visibleWidth() const
{
    return visibleHeight() * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vec2 Camera::ScreenToWorld(Vec2 pixels) const
{
    // One factor serves both axes, and the middle of the screen maps to the camera's position. The
    // camera's rotation plays no part; WorldToScreen is the exact reverse and must change along
    // with this.
    float unitsPerPixel = visibleHeight() / static_cast<float>(Screen::height());
    Vec2 center = gameObject().position().xy();
    return {center.x + (pixels.x - Screen::width() * 0.5f) * unitsPerPixel,
            center.y + (pixels.y - Screen::height() * 0.5f) * unitsPerPixel};
}

Vec2 Camera::WorldToScreen(Vec2 world) const
{
    float pixelsPerUnit = static_cast<float>(Screen::height()) / visibleHeight();
    Vec2 center = gameObject().position().xy();
    return {(world.x - center.x) * pixelsPerUnit + Screen::width() * 0.5f,
            (world.y - center.y) * pixelsPerUnit + Screen::height() * 0.5f};
}

void SpriteRenderer::Draw(DrawList& list) const
{
    Vec2 scale = gameObject().lossyScale();
    list.Add(sortingOrder, SpriteDraw{image, gameObject().position().xy(), {size.x * scale.x, size.y * scale.y},
                                      upright ? 0.0f : gameObject().rotation(), color});
}

void TextField::Draw(DrawList& list) const
{
    if (text.empty())
        return;
    // The letter height follows the y scale, while the maximum width follows x.
    float scale = gameObject().lossyScale().y;
    list.Add(sortingOrder, TextDraw{text, font, gameObject().position().xy(), height * scale, align, color,
                                    maxWidth * gameObject().lossyScale().x});
}

void LineRenderer::Draw(DrawList& list) const
{
    LineDraw line{{}, width * gameObject().lossyScale().x, color, closed};
    line.points.reserve(points.size());
    // Points are stored locally and transformed one by one, so the line follows the object's
    // position, rotation and scale.
    for (Vec2 point : points)
        line.points.push_back(gameObject().TransformPoint(point));
    list.Add(sortingOrder, std::move(line));
}

namespace {

// An angular range as its counter-clockwise start and a length of 0 to 360.
struct Angles {
    float start;
    float length;
};

Angles CounterClockwise(float start, float sweep)
{
    // Beyond a full turn there is nothing more to cover. A clockwise sweep is turned round: start
    // 90 and sweep -30 become start 60 and length 30.
    sweep = std::clamp(sweep, -360.0f, 360.0f);
    return sweep < 0 ? Angles{start + sweep, -sweep} : Angles{start, sweep};
}

} // namespace

void ArcRenderer::Draw(DrawList& list) const
{
    // A mirrored object has a negative scale, but radii must stay positive.
    float scale = std::fabs(gameObject().lossyScale().x);
    // The sector turns with the object. The mask below takes localRotation off again, so it turns
    // with the parents only and stays put while the object itself spins.
    float turn = gameObject().rotation();
    ArcDraw arc{gameObject().position().xy(), innerRadius * scale, outerRadius * scale, startAngle + turn, sweep, color};
    // A mask of a full turn hides nothing, so the arc goes out whole with its sweep as given.
    if (std::fabs(maskSweep) >= 360) {
        list.Add(sortingOrder, arc);
        return;
    }
    // The sector and the mask, counter-clockwise, with the sector measured
    // from the mask's start; a sector that runs on past a full turn meets
    // the mask a second time.
    Angles mask = CounterClockwise(maskStart + turn - gameObject().localRotation, maskSweep);
    Angles shown = CounterClockwise(arc.startAngle, sweep);
    // fmod keeps the sign of its first argument, so a negative result is lifted into the range
    // from 0 to 360.
    float from = std::fmod(shown.start - mask.start, 360.0f);
    if (from < 0)
        from += 360;
    // With a mask 300 long and a sector of 180 starting 270 into it, the first pass draws 270 to
    // 300 and the second, a turn earlier, 0 to 90. An empty overlap draws nothing.
    for (float offset : {0.0f, -360.0f}) {
        float begin = std::max(from + offset, 0.0f);
        float end = std::min(from + offset + shown.length, mask.length);
        if (end > begin) {
            arc.startAngle = mask.start + begin;
            arc.sweep = end - begin;
            list.Add(sortingOrder, arc);
        }
    }
}

DrawList CollectDrawList(const Engine& engine)
{
    DrawList list;
    // Without a camera the list keeps its default view and the renderables are still collected.
    if (Camera* camera = Camera::Main()) {
        list.cameraCenter = camera->gameObject().position().xy();
        list.orthographicSize = camera->orthographicSize;
        list.background = camera->background;
    }
    for (Renderable* renderable : engine.ComponentsOfType<Renderable>()) {
        // A disabled component can still draw if it asks to, but only while its object is active
        // and not marked for destruction.
        bool shown = renderable->isActiveAndEnabled() ||
                     (renderable->DrawsWhileDisabled() && renderable->gameObject().activeInHierarchy() &&
                      !renderable->gameObject().isBeingDestroyed());
        if (shown)
            renderable->Draw(list);
    }
    list.Sort();
    return list;
}
