#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

/// While it is live, balls on one layer pass through colliders on certain others.
class LayerRules : public Behaviour {
public:
    static void Describe(Schema<LayerRules>& schema);  // balls (a layer), pass (a list of layers)

    bool LetsPass(const std::string& ballLayer, const std::string& colliderLayer) const;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::string m_balls;
    std::vector<std::string> m_pass;
};

}  // namespace zq
