#include "game/frame/settings/ObjectSwich.h"

#include "engine/scene/Schema.h"
#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"

namespace zq {

ZQ_BEHAVIOUR(ObjectSwich);

void ObjectSwich::Describe(Schema<ObjectSwich>& schema) {
    schema.Field(ZQ_MEMBER(quintalObject));
    schema.Field(ZQ_MEMBER(tessalineObject));
    schema.Field(ZQ_MEMBER(orbelinObject));
    schema.Field(ZQ_MEMBER(velloranObject));
}

void ObjectSwich::OnCreate() {
    const Objects* own = OwnObjects();
    if (!own) return;
    for (const Objects* objects : {&quintalObject, &tessalineObject, &orbelinObject, &velloranObject}) {
        if (objects == own) continue;
        for (const Ref<SceneObject>& object : *objects) object->SetActive(false);
    }
    for (const Ref<SceneObject>& object : *own) object->SetActive(true);
}

const ObjectSwich::Objects* ObjectSwich::OwnObjects() const {
    switch (G::BuildSettings().PublisherType) {
        case PublisherType::Quintal: return &quintalObject;
        case PublisherType::Tessaline: return &tessalineObject;
        case PublisherType::Orbelin: return &orbelinObject;
        case PublisherType::Velloran: return &velloranObject;
        default: return nullptr;
    }
}

}  // namespace zq
