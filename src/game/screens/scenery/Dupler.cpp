/*
 * Lengthens scenery at its upper or lower edge by stacking copies of a sample widget; the two
 * subclasses differ only in the numbers and the direction they hand to Fill.
 */
#include "game/screens/scenery/Dupler.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Widget.h"
#include "game/gameplay/GlobalDefines.h"

namespace zq {

ZQ_BEHAVIOUR(HighDupler);
ZQ_BEHAVIOUR(LowDupler);

void Dupler::Describe(Schema<Dupler>& schema) {
    schema.Field(ZQ_MEMBER(ScreenWidget));
    schema.Field(ZQ_MEMBER(Sample));
}

void HighDupler::Describe(Schema<HighDupler>& schema) {
    schema.Inherit<Dupler>();
}

void LowDupler::Describe(Schema<LowDupler>& schema) {
    schema.Inherit<Dupler>();
}

void Dupler::Fill(float span, float step, int firstDepth) {
    // With 500 units of extra height and a span of 400, two copies go at +200 and +400 with depths
    // 12 and 11. Without extra height the loop does not run.
    const int copies = CeilToInt((ScreenWidget->Height() - GlobalDefines::g_FixedHeight) / span);
    for (int index = 0; index < copies; ++index) {
        const Ref<Widget> copy = InstantiateWith(Sample, Object());
        copy->SetDepth(firstDepth - index);
        copy->Object().SetLocalPosition(Sample->Object().LocalPosition() + Vec3(0, step * (index + 1), 0));
    }
}

}  // namespace zq
