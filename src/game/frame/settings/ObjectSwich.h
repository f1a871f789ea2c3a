#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

/// In four editions, shows that edition's objects and hides those of the other three. Elsewhere it changes nothing.
class ObjectSwich : public Behaviour {
public:
    static void Describe(Schema<ObjectSwich>& schema);

private:
    using Objects = std::vector<Ref<SceneObject>>;

    void OnCreate() override;
    /// Null for an edition without a list.
    const Objects* OwnObjects() const;

    Objects quintalObject;
    Objects tessalineObject;
    Objects orbelinObject;
    Objects velloranObject;
};

}  // namespace zq
