#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class SoundSource;

/// Switches a music source with the music option. The source must be set to loop and to play when enabled.
class BGMPlayer : public Behaviour {
public:
    static void Describe(Schema<BGMPlayer>& schema);

protected:
    void OnFrame() override;

private:
    bool m_beforState = true;
    Ref<SoundSource> m_target;
};

}  // namespace zq
