/*
 * Starts one endless routine on each enabling, which marks the label as changed, waits for
 * `_refreshTime` seconds and begins again.
 */
#include "game/screens/widgets/NguiLabelAutoRefresh.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"

namespace zq {

ZQ_BEHAVIOUR(NguiLabelAutoRefresh);

void NguiLabelAutoRefresh::Describe(Schema<NguiLabelAutoRefresh>& schema) {
    schema.Field(ZQ_MEMBER(_label));
    schema.Field(ZQ_MEMBER(_refreshTime));
}

void NguiLabelAutoRefresh::OnEnable() {
    if (!_label) _label = Get<Label>();
    // Ends the loop of an earlier enabling, so that two never run side by side.
    StopAllRoutines();
    Start(Refresh());
}

Routine NguiLabelAutoRefresh::Refresh() {
    for (;;) {
        _label->MarkChanged();
        co_await WaitForSeconds(_refreshTime);
    }
}

}  // namespace zq
