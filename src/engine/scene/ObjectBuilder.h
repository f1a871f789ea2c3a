#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"

namespace zq {

class Value;

/// Turns a packaged description into objects, in two passes so that a field can name any object of the description.
/// Whatever is wrong with it throws `ContentError`. The description must outlive the builder.
class ObjectBuilder {
public:
    /// Makes the objects and their components under `shelf`, which must not be active.
    ObjectBuilder(const Value& description, SceneObject& shelf);

    void ReadFields();
    Ref<SceneObject> Root() const { return m_root; }

private:
    struct Unread {
        Behaviour* behaviour;
        const Value* fields;
    };

    SceneObject& Build(const Value& description, SceneObject& parent);
    void ReadEntry(SceneObject& object, const std::string& key, const Value& value);
    void AddComponent(SceneObject& object, const std::string& key, const Value& fields);

    std::vector<Unread> m_unread;
    Ref<SceneObject> m_root;
};

}  // namespace zq
