/*
 * Loads two flag textures by code and puts them side by side in a message box; Init needs the
 * picture references that Describe declares as fields of the scene object.
 */
#include "game/popups/options/ScriptPopupChangeFlag.h"

#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Picture.h"

namespace zq {

ZQ_BEHAVIOUR(ScriptPopupChangeFlag);

void ScriptPopupChangeFlag::Describe(Schema<ScriptPopupChangeFlag>& schema) {
    schema.Inherit<MessageBox>();
    schema.Field(ZQ_MEMBER(PrevSprite));
    schema.Field(ZQ_MEMBER(CurrentSprite));
}

void ScriptPopupChangeFlag::Init(const std::string& prev, const std::string& current) {
    PrevSprite->SetImage(Texture::Load("Flags/" + prev));
    CurrentSprite->SetImage(Texture::Load("Flags/" + current));
}

}  // namespace zq
