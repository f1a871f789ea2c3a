/*
 * Keeps the scene tree, in which a child is owned by its parent's list, and passes activity down
 * it. A new subtree comes in through Adopt and then Enter, which puts its behaviours into the
 * World's step order before it reconciles their activity. A move goes through Detach and Adopt,
 * with Reconcile after a change of parent. Poses are stored relative to the parent, so world
 * values are worked out by walking up the tree on each call. Destroy only queues the object with
 * the World.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace zq {
namespace {

SceneObject& OrSceneRoot(const Ref<SceneObject>& parent) {
    return parent ? *parent : SceneObject::SceneRoot();
}

}  // namespace

SceneObject::SceneObject(std::string name) : m_name(std::move(name)) {}

// The parent, the activity in the scene, the survival flag and the doomed flag keep their
// defaults. The copy therefore starts outside the scene, and Enter later sees its activation as a
// change.
SceneObject::SceneObject(const SceneObject& original)
    : Entity(original),
      m_position(original.m_position),
      m_scale(original.m_scale),
      m_rotation(original.m_rotation),
      m_facing(original.m_facing),
      m_isActive(original.m_isActive),
      m_name(original.m_name),
      m_tag(original.m_tag),
      m_layer(original.m_layer) {
    for (const auto& component : original.m_components) {
        m_components.emplace_back(TypeRegistry::Of(*component).Copy(*component))->m_object = this;
    }
    for (const auto& child : original.m_children) Adopt(std::unique_ptr<SceneObject>(new SceneObject(*child)));
}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::SceneRoot() {
    return *World::Current().m_scene;
}

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    SceneObject& object = OrSceneRoot(parent).Adopt(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
    object.Enter();
    return object;
}

Ref<SceneObject> SceneObject::Find(std::string_view name) {
    Ref<SceneObject> found;
    SceneRoot().Visit(Inactive::Skip, [&](const SceneObject& object) {
        // The walk cannot stop early, so the first match is kept and later ones are ignored. The
        // test for a parent leaves out the scene root.
        if (!found && object.m_parent && object.m_name == name) found = const_cast<SceneObject&>(object);
    });
    return found;
}

Ref<SceneObject> SceneObject::Instantiate(Ref<SceneObject> parent) const {
    // Lists each object, then its components, then its children, which is the order in which the
    // copy constructor creates their counterparts. Change both together.
    std::vector<EntityId> originals;
    Visit(Inactive::Include, [&](const SceneObject& object) {
        originals.push_back(object.Id());
        for (const auto& component : object.m_components) originals.push_back(component->Id());
    });

    std::unique_ptr<SceneObject> copy;
    {
        // Ends before Enter, so that the scope covers the copying alone and not the hooks that
        // activation may run.
        const CopyScope scope(originals);
        copy.reset(new SceneObject(*this));
    }
    SceneObject& adopted = OrSceneRoot(parent).Adopt(std::move(copy));
    adopted.Enter();
    return adopted;
}

void SceneObject::Destroy() {
    // The exchange lets repeated calls queue the object only once.
    if (!std::exchange(m_isDoomed, true)) World::Current().m_doomedObjects.emplace_back(this);
}

std::string SceneObject::Path() const {
    return Parent() ? m_parent->Path() + "/" + m_name : m_name;
}

void SceneObject::SetActive(bool active) {
    if (m_isActive == active) return;
    m_isActive = active;
    Reconcile();
}

Ref<SceneObject> SceneObject::Parent() const {
    return m_parent && m_parent->m_parent ? m_parent : nullptr;
}

void SceneObject::SetParent(Ref<SceneObject> parent) {
    SceneObject& newParent = OrSceneRoot(parent);
    if (&newParent == m_parent) return;
    // Must come before Detach: an object adopted by its own descendant would be owned by itself
    // and cut off from the tree.
    if (newParent.IsInside(*this)) throw std::logic_error(Path() + " cannot be put inside itself");
    // The activity flag survives the move unchanged, so Reconcile tells the behaviours only if the
    // new parent makes a difference.
    newParent.Adopt(Detach()).Reconcile();
}

void SceneObject::SetParentKeepingWorldPose(Ref<SceneObject> parent) {
    const Vec3 position = WorldPosition();
    const Vec3 scale = WorldScale();
    const float rotation = WorldRotation();
    SetParent(parent);
    SetWorldPosition(position);
    SetWorldRotation(rotation);
    const Vec3 outerScale = m_parent->WorldScale();
    for (int axis = 0; axis < 2; ++axis) {
        // With an outer scale of 4 and a wanted world scale of 2, the local scale becomes 0.5. An
        // outer scale of 0 cannot be divided out, so that axis keeps its local scale.
        if (outerScale[axis] != 0) m_scale[axis] = scale[axis] / outerScale[axis];
    }
}

bool SceneObject::IsInside(const SceneObject& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->IsInside(ancestor));
}

Ref<SceneObject> SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw std::out_of_range(fmt::format("{} has no child {}", Path(), index));
    return m_children[index].get();
}

Ref<SceneObject> SceneObject::Child(std::string_view path) const {
    for (const auto& child : m_children) {
        // A prefix is not yet a match: for "Box/Lid", a child "Bo" leaves "x/Lid" and is passed
        // over, while "Box" leaves "/Lid" and is searched for "Lid". If that search fails, the
        // loop goes on, so a later sibling of the same name gets its turn.
        if (!path.starts_with(child->m_name)) continue;
        const std::string_view rest = path.substr(child->m_name.size());
        if (rest.empty()) return child.get();
        if (rest.front() != '/') continue;
        if (const Ref<SceneObject> found = child->Child(rest.substr(1))) return found;
    }
    return {};
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    std::vector<Ref<SceneObject>> children;
    children.reserve(m_children.size());
    for (const auto& child : m_children) children.emplace_back(child.get());
    return children;
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = m_parent->m_children;
    const auto isThis = [this](const auto& sibling) { return sibling.get() == this; };
    return static_cast<int>(std::find_if(siblings.begin(), siblings.end(), isThis) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    SceneObject& parent = *m_parent;
    // Moves the object to the end first, so that one rotation can put it in place. For A B C D,
    // moving B to 2 gives A C D B and then A C B D. The parent is the same, so activity needs no
    // update.
    parent.Adopt(Detach());
    auto& siblings = parent.m_children;
    std::rotate(siblings.begin() + std::clamp(index, 0, parent.ChildCount() - 1), siblings.end() - 1, siblings.end());
}

void SceneObject::SetLocalRotation(float degrees) {
    m_rotation = degrees;
    // LocalTransform reads only the facing, so the two must change together.
    m_facing = Rotated({1, 0}, degrees);
}

Vec3 SceneObject::WorldPosition() const {
    Vec3 position = m_position;
    for (const SceneObject* outer = m_parent; outer; outer = outer->m_parent) {
        // Each step takes x and y into the next outer space, while z is merely summed.
        position = {outer->LocalTransform().Point(position), position.z + outer->m_position.z};
    }
    return position;
}

void SceneObject::SetWorldPosition(Vec3 position) {
    // Undoes what WorldPosition does, with the parent's transform for x and y and a subtraction
    // for z. It needs a parent.
    m_position = {m_parent->WorldTransform().Inverse().Point(position), position.z - m_parent->WorldPosition().z};
}

float SceneObject::WorldRotation() const {
    return m_rotation + (m_parent ? m_parent->WorldRotation() : 0);
}

void SceneObject::SetWorldRotation(float degrees) {
    SetLocalRotation(degrees - m_parent->WorldRotation());
}

Vec3 SceneObject::WorldScale() const {
    return m_parent ? m_parent->WorldScale() * m_scale : m_scale;
}

Transform SceneObject::WorldTransform() const {
    return m_parent ? m_parent->WorldTransform() * LocalTransform() : LocalTransform();
}

void SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& attached = *m_components.emplace_back(std::move(behaviour));
    attached.m_object = this;
    // The owner and the place in the step order are set before Reconcile, which may create and
    // enable the behaviour.
    World::Current().m_stepOrder.push_back(&attached);
    attached.Reconcile();
}

SceneObject& SceneObject::Adopt(std::unique_ptr<SceneObject> child) {
    // Leaves activity alone; callers follow with Enter or Reconcile where it may change.
    child->m_parent = this;
    return *m_children.emplace_back(std::move(child));
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& siblings = m_parent->m_children;
    const auto place = siblings.begin() + SiblingIndex();
    // Takes ownership out of the slot before erasing it, or the erase would destroy the object.
    std::unique_ptr<SceneObject> self = std::move(*place);
    siblings.erase(place);
    m_parent = nullptr;
    return self;
}

void SceneObject::Enter() {
    // Inactive behaviours are listed too, so activating them later needs no further registration.
    for (Behaviour* behaviour : ComponentsBelow(Inactive::Include)) World::Current().m_stepOrder.push_back(behaviour);
    Reconcile();
}

void SceneObject::Reconcile() {
    // Flags are settled in the whole subtree before any behaviour is told, so none sees it half
    // changed.
    std::vector<Behaviour*> affected;
    PassActivityDown(affected);
    for (Behaviour* behaviour : affected) behaviour->Reconcile();
}

void SceneObject::PassActivityDown(std::vector<Behaviour*>& affected) {
    // An object whose result stays the same cannot alter its descendants, so the walk ends there.
    // Without a parent nothing changes, which keeps templates inactive.
    if (!m_parent || m_isActiveInScene == (m_isActive && m_parent->m_isActiveInScene)) return;
    m_isActiveInScene = !m_isActiveInScene;
    for (const auto& component : m_components) affected.push_back(component.get());
    for (const auto& child : m_children) child->PassActivityDown(affected);
}

std::vector<Behaviour*> SceneObject::ComponentsBelow(Inactive inactive) const {
    std::vector<Behaviour*> components;
    Visit(inactive, [&](const SceneObject& object) {
        for (const auto& component : object.m_components) components.push_back(component.get());
    });
    return components;
}

void SceneObject::Visit(Inactive inactive, const std::function<void(const SceneObject&)>& visitor) const {
    visitor(*this);
    for (const auto& child : m_children) {
        // Skipping an inactive child skips its whole subtree. The starting object is visited
        // whatever its own flag.
        if (child->m_isActive || inactive == Inactive::Include) child->Visit(inactive, visitor);
    }
}

}  // namespace zq
