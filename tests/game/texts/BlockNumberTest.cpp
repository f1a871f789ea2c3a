#include "base/Text.h"
#include "screens/ScreensTest.h"

namespace zq::test {
namespace {

constexpr const char* kLocales[] = {"ko_KR", "en_US", "ja_JP", "zh_CN", "zh_TW", "pt_BR", "es_ES", "de_DE",
                                    "ru_RU", "ar_SA", "fr_FR", "id_ID", "it_IT", "vi_VN", "th_TH"};

/// The tutorial and the block's information tell how a block's number goes, in every language.
class BlockNumber : public ScreensTest, public testing::WithParamInterface<const char*> {
protected:
    BlockNumber() { options.locale = GetParam(); }

    /// The label's text, which must be the player's language and fit its box.
    std::string Read(std::string_view path) const {
        const drive::View view = Look();
        const drive::View::Label* label = view.FindLabel(path);
        if (!label) throw std::runtime_error(fmt::format("no label {}", path));
        EXPECT_TRUE(label->fits) << label->text;
        EXPECT_EQ(HasHangul(label->text), options.locale.starts_with("ko")) << label->text;
        return label->text;
    }
};

TEST_P(BlockNumber, TheTutorialAndTheBlocksInformationSayWhatAHitTakesAndFit) {
    PlayEasyStage();
    game->Open("Prefabs/Ui_Popup/PopupTutorial");
    AwaitPopup("ScriptPopupTutorial");
    Tap("Next");
    game->Wait(0.2);
    const std::string tutorial = Read("Caption_1");
    // What a plain hit takes off the number that a block shows.
    EXPECT_NE(tutorial.find("10"), std::string::npos) << tutorial;
    game->Back();
    AwaitNoPopup("ScriptPopupTutorial");

    game->Open("Prefab/PopupStatusInfo");
    AwaitPopup("ScriptPopupStatusInfo");
    EXPECT_EQ(Read("Body/Text"), tutorial);
}

INSTANTIATE_TEST_SUITE_P(, BlockNumber, testing::ValuesIn(kLocales),
                         [](const auto& locale) { return std::string(locale.param); });

}  // namespace
}  // namespace zq::test
