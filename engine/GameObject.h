#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class Component;
class Engine;

// A node of the scene tree: a name, a tag, an active flag, a transform and
// components. Objects are made by Engine::CreateObject or Engine::Instantiate
// and owned by their parent (root objects by the engine); Destroy takes effect
// at the end of the frame, after which every Ref to the object reads as gone.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    std::string name;
    std::string tag;

    // Transform relative to the parent. Rotation is in degrees about the view
    // axis, counter-clockwise; z orders nothing by itself (draw order does).
    Vec3 localPosition;
    float localRotation = 0;
    Vec2 localScale{1, 1};

    GameObject(Engine& engine, std::string objectName);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Own flag and the effective one (own flag of this object and every parent).
    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    GameObject* parent() const { return parentObject; }
    // Moves this object under a new parent (null for the root), keeping its
    // world position when asked.
    void SetParent(GameObject* newParent, bool keepWorldPosition = false);
    const std::vector<std::shared_ptr<GameObject>>& children() const { return childObjects; }
    // A descendant by a path of names separated by '/', or null.
    GameObject* Find(std::string_view path) const;
    GameObject* FindInChildren(std::string_view name) const;

    // World transform.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // The one way a scene builder hands a component its scene values:
    // `setValues(component)` runs before the component is attached, so Awake
    // and every hook after it already see them.
    template <class T, class SetValues>
    T* AddConfiguredComponent(SetValues&& setValues);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return componentList; }

    // Keeps this root object alive across scene loads.
    void DontDestroyOnLoad();
    bool survivesSceneLoads() const { return persistent; }
    // Marks this object and its subtree for destruction at the end of the frame.
    void Destroy();
    bool isBeingDestroyed() const { return destroying; }

    Engine& engine() const { return owner; }
    std::shared_ptr<GameObject> SharedFromThis() { return shared_from_this(); }

private:
    friend class Engine;
    void AttachComponent(std::shared_ptr<Component> component);
    void ForEachInSubtree(const std::function<void(GameObject&)>& visit);
    void PropagateActivation(bool becameActive);

    Engine& owner;
    bool active = true;
    bool persistent = false;
    bool destroying = false;
    GameObject* parentObject = nullptr;
    std::vector<std::shared_ptr<GameObject>> childObjects;
    std::vector<std::shared_ptr<Component>> componentList;
};

#include "engine/Component.h"

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

template <class T, class SetValues>
T* GameObject::AddConfiguredComponent(SetValues&& setValues)
{
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_shared<T>();
    T* raw = component.get();
    std::forward<SetValues>(setValues)(*raw);
    AttachComponent(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const
{
    for (const auto& component : componentList)
        if (auto* match = dynamic_cast<T*>(component.get()))
            return match;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy())
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (const auto& child : childObjects)
        if (T* found = child->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy())
        return found;
    for (const auto& component : componentList)
        if (auto* match = dynamic_cast<T*>(component.get()))
            found.push_back(match);
    for (const auto& child : childObjects) {
        std::vector<T*> below = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}
