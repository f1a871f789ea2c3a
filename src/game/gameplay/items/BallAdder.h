#pragma once

#include "engine/physics/Contact.h"
#include "game/gameplay/board/MapHolder.h"

namespace zq {

/// One more ball from the next turn on. The first ball through it collects it, and so does the end line.
class BallAdder final : public MapHolder, public ContactListener {
public:
    static void Describe(Schema<BallAdder>& schema);

private:
    void OnCreate() override { holderKind = GlobalDefines::g_HolderKind::ITEM; }
    void OnFrame() override;
    void OnSensorEnter(SceneObject& other) override;
    void OverTrigger() override { PlayerGetAdder(); }
    void PlayerGetAdder();

    Ref<SceneObject> effectSample;
};

}  // namespace zq
