/*
 * Compares the panel's height with `limit` late in each frame and, if it lies below, moves the
 * panel and its clipping back together.
 */
#include "game/screens/widgets/ScrollLock.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Panel.h"

namespace zq {

ZQ_BEHAVIOUR(ScrollLock);

void ScrollLock::Describe(Schema<ScrollLock>& schema) {
    schema.Field(ZQ_MEMBER(positive));
    schema.Field(ZQ_MEMBER(horizontal));
    schema.Field(ZQ_MEMBER(limit));
    schema.Field(ZQ_MEMBER(ownScroll));
}

void ScrollLock::OnLateFrame() {
    if (!ownScroll || horizontal || positive) return;
    const Vec3 position = ownScroll->Object().LocalPosition();
    if (position.y >= limit) return;
    ownScroll->Object().SetLocalPosition({position.x, limit, 0});
    // The clip offset mirrors the position: with a limit of 50 it becomes -50.
    ownScroll->SetClipOffset({ownScroll->ClipOffset().x, -limit});
}

}  // namespace zq
