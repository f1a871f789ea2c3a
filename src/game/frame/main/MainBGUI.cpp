/*
 * Picks a random title animation on the first creation in a run and hides itself on later ones.
 * The settings inside the chosen file decide what lies behind it: a stretched layer, a plain
 * colour or nothing. Both ways out go through `Hide`, which tells the scene that the title is
 * over.
 */
#include "game/frame/main/MainBGUI.h"

#include "base/Text.h"
#include "engine/scene/Dice.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Widget.h"
#include "game/frame/STM.h"
#include "game/frame/main/SceneMain.h"
#include "game/player/PlayerManager.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"

namespace zq {
namespace {

constexpr int kTitleAnimation = 40001;

/// From a setting such as "720,1280".
int NumberAt(std::string_view setting, std::size_t index) {
    return ParseInt(Split(setting, ",").at(index));
}

}  // namespace

ZQ_BEHAVIOUR(MainBGUI);

void MainBGUI::Describe(Schema<MainBGUI>& schema) {
    schema.Field(ZQ_MEMBER(BGname));
    schema.Field(ZQ_MEMBER(mainAnimtaion));
    schema.Field(ZQ_MEMBER(background));
    schema.Field(ZQ_MEMBER(colorBackground));
    schema.Field(ZQ_MEMBER(screenWidget));
    schema.Field(ZQ_MEMBER(popupParent));
    schema.Field(ZQ_MEMBER(m_scene));
    schema.Field(ZQ_MEMBER(bgCorrectionValue));
    schema.Field(ZQ_MEMBER(isAnimationTitle));
    schema.Handler(ZQ_MEMBER(EnterToMain));
}

void MainBGUI::OnCreate() {
    // The flag is static, so it stays cleared when the scene is loaded again and a new object is
    // created.
    std::exchange(firstJoin, false) ? RandomBackground() : Hide();
}

void MainBGUI::EnterToMain() {
    STM::I().PopupEyecatch(popupParent, false);
    Hide();
}

void MainBGUI::Hide() {
    m_scene->passedTitle = true;
    Object().SetActive(false);
}

void MainBGUI::RandomBackground() {
    if (!isAnimationTitle) return;
    const int kind = Dice::Range(0, static_cast<int>(BGname.size()));
    // An empty `BGname` throws here. The index is also stored in `PlayerManager`, so reordering
    // the list changes what a stored number refers to.
    const std::string file = BGname.at(kind) + ".spb";
    PlayerManager::Instance()->bgKind = kind;
    mainAnimtaion->SetSprite(file);
    mainAnimtaion->SetAnimation(kTitleAnimation);

    const auto size = mainAnimtaion->GetScript("backsize");
    const auto colour = mainAnimtaion->GetScript("backcolor");
    // "backsize" wins when a file has both settings, and with neither both layers are hidden.
    background->Object().SetActive(size.has_value());
    colorBackground->Object().SetActive(!size && colour);
    if (size) {
        ShowBackLayer(file, Vec2(NumberAt(*size, 0), NumberAt(*size, 1)));
    } else if (colour) {
        colorBackground->SetTint(Color::FromBytes(NumberAt(*colour, 0), NumberAt(*colour, 1), NumberAt(*colour, 2)));
    }
}

void MainBGUI::ShowBackLayer(const std::string& file, Vec2 artSize) {
    background->SetSprite(file);
    background->SetAnimation("back");
    // The lower bound of 1 avoids a division by zero. Art of 360 by 640 on a screen of 720 by 1280
    // is scaled by 2 both ways; with "08" anywhere in the file name, the default correction makes
    // the width 2.3.
    const Vec2 scale = screenWidget->Size() / Vec2(std::max(artSize.x, 1.0F), std::max(artSize.y, 1.0F));
    background->Object().SetLocalScale({scale.x + (Contains(file, "08") ? bgCorrectionValue : 0), scale.y, 1});
}

}  // namespace zq
