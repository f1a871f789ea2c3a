#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace zq {

class Behaviour;

/// A named node of the scene tree: a pose, ordered children and the behaviours that give it meaning.
/// Its parent owns it. A template is the same thing, kept outside the scene where none of its hooks run.
class SceneObject final : public Entity {
public:
    /// An empty active object, at the top of the scene when there is no parent.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = {});
    /// The first object of that name that is active in the scene.
    static Ref<SceneObject> Find(std::string_view name);
    /// Every component of that type on objects that are active in the scene, in tree order.
    template <class Component>
    static std::vector<Ref<Component>> FindAll() {
        return SceneRoot().GetAllBelow<Component>();
    }
    template <class Component>
    static Ref<Component> FindFirst() {
        return SceneRoot().GetBelow<Component>();
    }

    ~SceneObject() override;

    /// Copies this template or live object, with its children and all their state, as the last child of `parent`.
    /// References inside the copy point into the copy. If the copy is active, it is created and enabled at once.
    Ref<SceneObject> Instantiate(Ref<SceneObject> parent = {}) const;

    /// Takes effect at the end of the frame.
    void Destroy();
    bool IsDoomed() const { return m_isDoomed; }
    /// Keeps this top-level object when another scene is loaded.
    void SurviveSceneLoads() { m_survivesLoads = true; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// The names from the top down, joined by "/".
    std::string Path() const;
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    const std::string& Layer() const { return m_layer; }
    void SetLayer(std::string layer) { m_layer = std::move(layer); }

    /// The object's own flag.
    bool IsActive() const { return m_isActive; }
    /// Active together with all its ancestors, and not a template.
    bool IsActiveInScene() const { return m_isActiveInScene; }
    void SetActive(bool active);

    // The tree.

    /// Absent at the top.
    Ref<SceneObject> Parent() const;
    /// Makes the object the last child of `parent`, or a top-level object. Its local pose stays as it is.
    void SetParent(Ref<SceneObject> parent);
    void SetParentKeepingWorldPose(Ref<SceneObject> parent);
    /// True for the object itself too.
    bool IsInside(const SceneObject& ancestor) const;

    int ChildCount() const { return static_cast<int>(m_children.size()); }
    /// Throws when there is no such child.
    Ref<SceneObject> Child(int index) const;
    /// A direct child, active or not, or the end of a path of such names; absent when there is none.
    Ref<SceneObject> Child(std::string_view path) const;
    /// A snapshot, safe to walk while the tree changes.
    std::vector<Ref<SceneObject>> Children() const;
    /// The children themselves, for walks that call no game code.
    const std::vector<std::unique_ptr<SceneObject>>& ChildList() const { return m_children; }

    int SiblingIndex() const;
    /// Clamped to the siblings there are.
    void SetSiblingIndex(int index);

    // The pose. A z position only adds up along the tree, and a z scale does nothing.

    Vec3 LocalPosition() const { return m_position; }
    void SetLocalPosition(Vec3 position) { m_position = position; }
    /// Keeps z.
    void SetLocalPosition(float x, float y) { m_position = {x, y, m_position.z}; }
    Vec3 LocalScale() const { return m_scale; }
    void SetLocalScale(Vec3 scale) { m_scale = scale; }
    float LocalRotation() const { return m_rotation; }
    void SetLocalRotation(float degrees);

    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    float WorldRotation() const;
    void SetWorldRotation(float degrees);
    Vec3 WorldScale() const;

    /// From the object's own space into its parent's.
    Transform LocalTransform() const {
        return {m_facing * m_scale.x, Vec2(-m_facing.y, m_facing.x) * m_scale.y, m_position};
    }
    /// From the object's own space into the world.
    Transform WorldTransform() const;

    // Components.

    /// If the object is active in the scene, the component is created and enabled before this returns.
    template <class Component, class... Args>
    Ref<Component> Add(Args&&... args) {
        auto component = std::make_unique<Component>(std::forward<Args>(args)...);
        const Ref<Component> added = component.get();
        Attach(std::move(component));
        return added;
    }
    void Attach(std::unique_ptr<Behaviour> behaviour);

    /// The first component of that type; absent when there is none.
    template <class Component>
    Ref<Component> Get() const {
        for (const auto& component : m_components) {
            if (auto* match = dynamic_cast<Component*>(component.get())) return match;
        }
        return {};
    }

    /// On this object or else its nearest ancestor that has one.
    template <class Component>
    Ref<Component> GetAbove() const {
        const Ref<Component> own = Get<Component>();
        return own || !m_parent ? own : m_parent->GetAbove<Component>();
    }

    enum class Inactive { Skip, Include };

    /// On this object and its descendants, in tree order.
    template <class Component>
    std::vector<Ref<Component>> GetAllBelow(Inactive inactive = Inactive::Skip) const {
        std::vector<Ref<Component>> found;
        for (auto* component : ComponentsBelow(inactive)) {
            if (auto* match = dynamic_cast<Component*>(component)) found.emplace_back(match);
        }
        return found;
    }
    template <class Component>
    Ref<Component> GetBelow(Inactive inactive = Inactive::Skip) const {
        const std::vector<Ref<Component>> found = GetAllBelow<Component>(inactive);
        return found.empty() ? Ref<Component>() : found.front();
    }

    /// The components themselves, for walks that call no game code.
    const std::vector<std::unique_ptr<Behaviour>>& ComponentList() const { return m_components; }

    /// The nameless object above all top-level objects of the scene.
    static SceneObject& SceneRoot();

private:
    friend class World;
    friend class ObjectBuilder;

    explicit SceneObject(std::string name);
    SceneObject(const SceneObject& original);

    SceneObject& Adopt(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> Detach();
    /// Brings a newly adopted subtree into the frame loop.
    void Enter();
    /// Passes a change of activity down the subtree, and then tells its behaviours.
    void Reconcile();
    void PassActivityDown(std::vector<Behaviour*>& affected);
    std::vector<Behaviour*> ComponentsBelow(Inactive inactive) const;
    void Visit(Inactive inactive, const std::function<void(const SceneObject&)>& visitor) const;

    SceneObject* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Behaviour>> m_components;
    Vec3 m_position{0};
    Vec3 m_scale{1};
    float m_rotation = 0;
    /// The x axis turned by `m_rotation`, kept so that no walk needs a sine.
    Vec2 m_facing{1, 0};
    bool m_isActive = true;
    bool m_isActiveInScene = false;
    bool m_survivesLoads = false;
    bool m_isDoomed = false;
    std::string m_name;
    std::string m_tag;
    std::string m_layer;
};

/// Copies the object that carries `original` and answers the copy's component of that type.
template <class Component>
Ref<Component> InstantiateWith(const Ref<Component>& original, Ref<SceneObject> parent = {}) {
    return original->Object().Instantiate(parent)->template Get<Component>();
}

}  // namespace zq
