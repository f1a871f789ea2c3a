#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class Label;

/// Keeps the label of its object at one of the player's two star balances.
class MoneyLabelText : public Behaviour {
public:
    enum class MoneyType { WHITE_STAR, NORMAL_STAR };

    static void Describe(Schema<MoneyLabelText>& schema);

    MoneyType Type = MoneyType::NORMAL_STAR;

private:
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }
    Routine Refresh(MoneyType type);

    Ref<Label> targetLabel;
};

}  // namespace zq
