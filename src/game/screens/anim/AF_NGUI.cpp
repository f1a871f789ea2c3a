/*
 * Gives AF_NGUI the fields of MeshWidget and adds none.
 */
#include "game/screens/anim/AF_NGUI.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(AF_NGUI);

void AF_NGUI::Describe(Schema<AF_NGUI>& schema) {
    schema.Inherit<MeshWidget>();
}

}  // namespace zq
