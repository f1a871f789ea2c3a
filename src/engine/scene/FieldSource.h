#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/Value.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handler.h"

namespace zq {

/// The value that content gives for one field, and the object it was written on, from which names are looked up.
///
/// A type becomes usable as a field through an overload of `ReadField`, which throws `ContentError` for a bad value.
class FieldSource {
public:
    FieldSource(const Value& value, SceneObject& owner) : m_value(value), m_owner(owner) {}

    const Value& Content() const { return m_value; }
    /// A source for a part of this value.
    FieldSource Within(const Value& part) const { return {part, m_owner}; }

    /// The object that the value names: "." is the owner, "template:PATH" a template, and anything else the end of an
    /// object's path. The owner's descendants are searched first, then those of each ancestor; the shallowest match
    /// wins, and a tie is an error.
    SceneObject& Object() const { return FindObject(m_value.Text()); }
    /// The handler that the value names: "Type.Handler", "Type.Handler(a, @field)" or "Object:Type.Handler".
    Handler NamedHandler() const;
    /// The position of the value among `names`.
    int Choice(std::span<const std::string_view> names) const;

    [[noreturn]] void ThrowLacks(const std::type_info& component) const;

private:
    SceneObject& FindObject(std::string_view name) const;
    Behaviour& FindBehaviour(std::string_view objectName, std::string_view type) const;

    const Value& m_value;
    SceneObject& m_owner;
};

void ReadField(const FieldSource& source, bool& field);
void ReadField(const FieldSource& source, int& field);
void ReadField(const FieldSource& source, float& field);
void ReadField(const FieldSource& source, std::string& field);
/// [x, y], or one number for both.
void ReadField(const FieldSource& source, Vec2& field);
/// [x, y, z], [x, y] leaving z as it is, or one number for all three.
void ReadField(const FieldSource& source, Vec3& field);
/// [left, bottom, right, top].
void ReadField(const FieldSource& source, Rect& field);
/// "#RRGGBB" or "#RRGGBBAA".
void ReadField(const FieldSource& source, Color& field);
/// One handler or a list of them.
void ReadField(const FieldSource& source, HandlerList& field);
/// An empty value leaves a reference absent.
void ReadField(const FieldSource& source, Ref<SceneObject>& field);

template <class Component>
void ReadField(const FieldSource& source, Ref<Component>& field) {
    Ref<SceneObject> object;
    ReadField(source, object);
    if (!object) return;
    field = object->Get<Component>();
    if (!field) source.ThrowLacks(typeid(Component));
}

template <class Item>
void ReadField(const FieldSource& source, std::optional<Item>& field) {
    ReadField(source, field.emplace());
}

template <class Item>
void ReadField(const FieldSource& source, std::vector<Item>& field) {
    field.clear();
    for (const Value& item : source.Content().Items()) ReadField(source.Within(item), field.emplace_back());
}

template <class Item, std::size_t Count>
void ReadField(const FieldSource& source, std::array<Item, Count>& field) {
    const Value::List& items = source.Content().Items();
    if (items.size() != Count) throw ContentError(source.Content(), "expected " + std::to_string(Count) + " values");
    for (std::size_t index = 0; index < Count; ++index) ReadField(source.Within(items[index]), field[index]);
}

}  // namespace zq
