#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace zq {

/// An editing aid: has a child's sprite take the place of the object's own as its backing plate.
class UIModifier_cat : public Behaviour {
public:
    static void Describe(Schema<UIModifier_cat>& schema);

    void DoYourJob();

private:
    std::string childName;
    std::string atlasName;
    std::string spriteName;
};

}  // namespace zq
