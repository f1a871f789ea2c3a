/*
 * Compares the language code held by Net_ST with "ja" and "ko" and enables exactly one sprite;
 * "en", for instance, gets `spriteOther`. The choice is made at each enabling and once more at the
 * start.
 */
#include "game/screens/widgets/LocalizationSprite.h"

#include "base/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/net/Net_ST.h"

namespace zq {

ZQ_BEHAVIOUR(LocalizationSprite);

void LocalizationSprite::Describe(Schema<LocalizationSprite>& schema) {
    schema.Field(ZQ_MEMBER(spriteKR));
    schema.Field(ZQ_MEMBER(spriteJP));
    schema.Field(ZQ_MEMBER(spriteOther));
}

void LocalizationSprite::Choose() const {
    // All three are needed: if one is unset, none is switched.
    if (!spriteKR || !spriteJP || !spriteOther) return Log::Error("인스펙터창에서 스프라이트를 넣어주세요");
    const std::string& language = Net_ST::I().m_LANG;
    spriteJP->SetEnabled(language == "ja");
    spriteKR->SetEnabled(language == "ko");
    spriteOther->SetEnabled(language != "ja" && language != "ko");
}

}  // namespace zq
