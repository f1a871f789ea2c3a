/*
 * While enabled, lists itself with the current `Physics` and answers whether a ball on one layer
 * may pass a collider on another.
 */
#include "engine/physics/LayerRules.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(LayerRules);

void LayerRules::Describe(Schema<LayerRules>& schema) {
    schema.Field("balls", &LayerRules::m_balls);
    schema.Field("pass", &LayerRules::m_pass);
}

bool LayerRules::LetsPass(const std::string& ballLayer, const std::string& colliderLayer) const {
    // Names must match exactly, and an empty `pass` list lets nothing through.
    return std::find(m_pass.begin(), m_pass.end(), colliderLayer) != m_pass.end() && ballLayer == m_balls;
}

void LayerRules::OnEnable() {
    Physics::Current().m_rules.push_back(this);
}

void LayerRules::OnDisable() {
    std::erase(Physics::Current().m_rules, this);
}

}  // namespace zq
