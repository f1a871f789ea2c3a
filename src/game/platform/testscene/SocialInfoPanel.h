#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class Label;
class Picture;
class Sprite;

/// The test scene's card for an account's profile.
class SocialInfoPanel : public Behaviour {
public:
    static void Describe(Schema<SocialInfoPanel>& schema);

    Ref<Sprite> BackgroundSprite;
    Ref<Label> IdLabel;
    Ref<Label> NameLabel;
    Ref<Picture> ProfileTexture;
};

}  // namespace zq
