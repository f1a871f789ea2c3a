/*
 * Answers a referrer request by calling a handler, found by its name, on behaviours of a named
 * scene object.
 */
#include "device/services/InstallReferrer.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace zq::device {

void InstallReferrer::Request(std::string objectName, std::string handlerName) {
    // Counted before the throw, so failed requests count too.
    ++Current().requests;
    if (Current().outcome == Outcome::Fail) throw std::runtime_error(ErrorOf(Outcome::Fail));

    AnswerLater(Current().outcome, [objectName = std::move(objectName), handlerName = std::move(handlerName)](Outcome) {
        for (const Ref<Behaviour>& behaviour : SceneObject::Find(objectName)->GetAllBelow<Behaviour>()) {
            const TypeInfo* type = TypeRegistry::Find(behaviour->TypeName());
            // Behaviours without that handler are passed over. The referrer is read now, not at
            // the time of the request.
            if (type && type->handlers.Contains(handlerName)) Handler(behaviour, handlerName, {Current().referrer})();
        }
    });
}

}  // namespace zq::device
