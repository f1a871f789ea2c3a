#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class Label;

/// Has a label, by default its own, laid out again every so often.
class NguiLabelAutoRefresh : public Behaviour {
public:
    static void Describe(Schema<NguiLabelAutoRefresh>& schema);

private:
    void OnEnable() override;
    Routine Refresh();

    Ref<Label> _label;
    float _refreshTime = 1.5F;
};

}  // namespace zq
