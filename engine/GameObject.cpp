/*
 * Maintains the object tree, its transforms and the activity of its components. Objects store
 * local values; world position, rotation and scale are worked out through the parent chain on
 * request. A change of flag or parent compares activeInHierarchy before and after, and tells
 * components only when the result differs. Destroy just marks and queues; the engine does the
 * removal.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>

GameObject::GameObject(Engine& engine, std::string objectName) : name(std::move(objectName)), owner(engine) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const
{
    for (const GameObject* node = this; node; node = node->parentObject)
        if (!node->active)
            return false;
    return true;
}

void GameObject::SetActive(bool value)
{
    if (active == value)
        return;
    bool wasActive = activeInHierarchy();
    active = value;
    // Under an inactive parent the result stays false, so only the flag changes and no component
    // is told.
    if (activeInHierarchy() != wasActive && !destroying)
        PropagateActivation(!wasActive);
}

void GameObject::PropagateActivation(bool becameActive)
{
    // Components may add components or children while they are told; walk copies.
    std::vector<std::shared_ptr<Component>> ownComponents = componentList;
    for (const auto& component : ownComponents) {
        if (becameActive)
            owner.Activate(*component);
        else
            owner.Deactivate(*component);
    }
    std::vector<std::shared_ptr<GameObject>> ownChildren = childObjects;
    // A child that is itself switched off stays inactive either way, so its subtree is skipped.
    for (const auto& child : ownChildren)
        if (child->active)
            child->PropagateActivation(becameActive);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition)
{
    if (newParent == parentObject)
        return;
    // Read before relinking, while the old parent still defines them. Scale is not compensated, so
    // the world size may change.
    Vec3 world = position();
    float worldRotation = rotation();
    bool wasActive = activeInHierarchy();
    // Keeps the object alive between leaving the old list and joining the new one.
    std::shared_ptr<GameObject> self = shared_from_this();
    auto& oldSiblings = parentObject ? parentObject->childObjects : owner.rootObjects;
    std::erase(oldSiblings, self);
    parentObject = newParent;
    (newParent ? newParent->childObjects : owner.rootObjects).push_back(self);
    if (keepWorldPosition) {
        SetPosition(world);
        SetRotation(worldRotation);
    }
    if (activeInHierarchy() != wasActive && !destroying)
        PropagateActivation(!wasActive);
}

GameObject* GameObject::FindInChildren(std::string_view childName) const
{
    for (const auto& child : childObjects)
        if (child->name == childName)
            return child.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* node = this;
    while (node && !path.empty()) {
        // For "a/b" this looks up a, then b, among direct children. Without a slash, substr takes
        // the whole rest; an empty path returns the object itself.
        std::size_t slash = path.find('/');
        node = node->FindInChildren(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

Vec2 GameObject::TransformPoint(Vec2 local) const
{
    // Scale, then rotate, then move: (1, 0) with scale 2, rotation 90 and position (3, 0) becomes
    // (2, 0), (0, 2) and (3, 2).
    Vec2 scaled{local.x * localScale.x, local.y * localScale.y};
    Vec2 inParent = Rotate(scaled, localRotation) + localPosition.xy();
    return parentObject ? parentObject->TransformPoint(inParent) : inParent;
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const
{
    // Undoes the steps of TransformPoint in reverse. A zero scale has no inverse, so that axis
    // gives 0.
    Vec2 inParent = parentObject ? parentObject->InverseTransformPoint(world) : world;
    Vec2 unrotated = Rotate(inParent - localPosition.xy(), -localRotation);
    return {localScale.x != 0 ? unrotated.x / localScale.x : 0, localScale.y != 0 ? unrotated.y / localScale.y : 0};
}

Vec3 GameObject::position() const
{
    if (!parentObject)
        return localPosition;
    Vec2 world = parentObject->TransformPoint(localPosition.xy());
    // Depth adds up along the chain, untouched by scale or rotation.
    return {world.x, world.y, parentObject->position().z + localPosition.z};
}

void GameObject::SetPosition(Vec3 world)
{
    if (!parentObject) {
        localPosition = world;
        return;
    }
    Vec2 local = parentObject->InverseTransformPoint(world.xy());
    localPosition = {local.x, local.y, world.z - parentObject->position().z};
}

float GameObject::rotation() const
{
    return parentObject ? parentObject->rotation() + localRotation : localRotation;
}

void GameObject::SetRotation(float worldDegrees)
{
    localRotation = parentObject ? worldDegrees - parentObject->rotation() : worldDegrees;
}

Vec2 GameObject::lossyScale() const
{
    if (!parentObject)
        return localScale;
    Vec2 above = parentObject->lossyScale();
    return {above.x * localScale.x, above.y * localScale.y};
}

void GameObject::AttachComponent(std::shared_ptr<Component> component)
{
    Component* raw = component.get();
    raw->object = this;
    componentList.push_back(std::move(component));
    // Registered even while inactive, so the engine finds it once it becomes live. The object
    // pointer is set earlier because Awake may use it.
    owner.RegisterComponent(raw);
    if (activeInHierarchy() && !destroying)
        owner.Activate(*raw);
}

void GameObject::DontDestroyOnLoad()
{
    if (parentObject) {
        Log::Warning("DontDestroyOnLoad applies to root objects only: " + name);
        return;
    }
    persistent = true;
}

void GameObject::Destroy()
{
    if (destroying)
        return;
    // Marks the whole subtree at once, so update loops skip it for the rest of the frame; only its
    // top is queued.
    ForEachInSubtree([](GameObject& node) { node.destroying = true; });
    owner.QueueDestroy(*this);
}

void GameObject::ForEachInSubtree(const std::function<void(GameObject&)>& visit)
{
    visit(*this);
    for (const auto& child : childObjects)
        child->ForEachInSubtree(visit);
}
