/*
 * Builds a tree of objects from a description, then fills in the fields of their components. The
 * constructor walks the entries depth first, creating objects and components and noting each
 * component's fields in m_unread. ReadFields works through those notes afterwards, when the
 * objects and components that a field may name all exist.
 */
#include "engine/scene/ObjectBuilder.h"

#include <fmt/core.h>

#include "engine/scene/FieldSource.h"
#include "engine/scene/TypeRegistry.h"

namespace zq {

ObjectBuilder::ObjectBuilder(const Value& description, SceneObject& shelf) {
    m_root = Build(description, shelf);
}

SceneObject& ObjectBuilder::Build(const Value& description, SceneObject& parent) {
    SceneObject& object = parent.Adopt(std::unique_ptr<SceneObject>(new SceneObject("")));
    for (const auto& [key, value] : description.Entries()) ReadEntry(object, key, value);
    return object;
}

// The fixed keys win over component types, and any other key is taken as a behaviour type.
void ObjectBuilder::ReadEntry(SceneObject& object, const std::string& key, const Value& value) {
    const FieldSource source(value, object);
    if (key == "name") {
        object.m_name = value.Text();
    } else if (key == "at") {
        ReadField(source, object.m_position);
    } else if (key == "scale") {
        ReadField(source, object.m_scale);
    } else if (key == "rotation") {
        object.SetLocalRotation(value.Float());
    } else if (key == "active") {
        object.m_isActive = value.Bool();
    } else if (key == "tag") {
        object.m_tag = value.Text();
    } else if (key == "layer") {
        object.m_layer = value.Text();
    } else if (key == "children") {
        for (const Value& child : value.Items()) Build(child, object);
    } else {
        AddComponent(object, key, value);
    }
}

void ObjectBuilder::AddComponent(SceneObject& object, const std::string& key, const Value& fields) {
    // "Type.label" lets one object carry several components of a type.
    const TypeInfo* type = TypeRegistry::Find(std::string_view(key).substr(0, key.find('.')));
    if (!type || !type->make) throw ContentError(Value(key, fields.Where()), "no such key or behaviour type");

    Behaviour& behaviour = *object.m_components.emplace_back(type->make());
    // Must be set before ReadFields, which looks names up from behaviour->Object().
    behaviour.m_object = &object;
    m_unread.push_back({&behaviour, &fields});
}

// Call it once: m_unread is not cleared, so a second pass would apply the fields again, and a
// HandlerList read through ReadField would gain its handlers twice.
void ObjectBuilder::ReadFields() {
    for (const auto& [behaviour, fields] : m_unread) {
        const TypeInfo& type = TypeRegistry::Of(*behaviour);
        for (const auto& [name, value] : fields->Entries()) {
            // Tested before the schema, so it works for every behaviour type and hides a
            // registered field of the same name.
            if (name == "enabled") {
                behaviour->SetEnabled(value.Bool());
            } else if (const FieldInfo* field = type.fields.Find(name)) {
                field->read(*behaviour, {value, behaviour->Object()});
            } else {
                throw ContentError(Value(name, value.Where()), fmt::format("{} has no such field", type.name));
            }
        }
    }
}

}  // namespace zq
