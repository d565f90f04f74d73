#include "engine/Renderable.h"

#include "engine/Engine.h"
#include "engine/Input.h"

#include <cmath>

Camera* Camera::Main()
{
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
                                      gameObject().rotation(), color});
}

void TextField::Draw(DrawList& list) const
{
    if (text.empty())
        return;
    float scale = gameObject().lossyScale().y;
    list.Add(sortingOrder, TextDraw{text, font, gameObject().position().xy(), height * scale, align, color,
                                    maxWidth * gameObject().lossyScale().x});
}

void LineRenderer::Draw(DrawList& list) const
{
    LineDraw line{{}, width * gameObject().lossyScale().x, color, closed};
    line.points.reserve(points.size());
    for (Vec2 point : points)
        line.points.push_back(gameObject().TransformPoint(point));
    list.Add(sortingOrder, std::move(line));
}

void ArcRenderer::Draw(DrawList& list) const
{
    float scale = std::fabs(gameObject().lossyScale().x);
    list.Add(sortingOrder, ArcDraw{gameObject().position().xy(), innerRadius * scale, outerRadius * scale,
                                   startAngle + gameObject().rotation(), sweep, color});
}

DrawList CollectDrawList(const Engine& engine)
{
    DrawList list;
    if (Camera* camera = Camera::Main()) {
        list.cameraCenter = camera->gameObject().position().xy();
        list.orthographicSize = camera->orthographicSize;
        list.background = camera->background;
    }
    for (Renderable* renderable : engine.ComponentsOfType<Renderable>()) {
        bool shown = renderable->isActiveAndEnabled() ||
                     (renderable->DrawsWhileDisabled() && renderable->gameObject().activeInHierarchy() &&
                      !renderable->gameObject().isBeingDestroyed());
        if (shown)
            renderable->Draw(list);
    }
    list.Sort();
    return list;
}
