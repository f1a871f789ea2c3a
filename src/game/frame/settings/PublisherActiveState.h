#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/frame/settings/PublisherType.h"

namespace zq {

/// Shows or hides its object in the listed editions, or in all the others.
class PublisherActiveState : public Behaviour {
public:
    static void Describe(Schema<PublisherActiveState>& schema);

private:
    void OnCreate() override;

    std::vector<PublisherType> Types;
    bool InvertTypeCheck = false;
    bool IsActive = true;
};

}  // namespace zq
