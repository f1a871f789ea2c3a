/*
 * Checks how labels read their markup, choose glyphs, measure and fit their text, and when they
 * make its picture anew. Most tests write a label and ask it for its size, its plain text or
 * whether it fits; the others look at the pixels of its texture or of the screen. Labels add up on
 * the screen during a test, and the language of the fonts stays as last set.
 */
#include <set>

#include <fmt/core.h>

#include "base/Numbers.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Fonts.h"
#include "engine/ui/widgets/Label.h"
#include "ui/UiTest.h"

namespace zq::test {
namespace {

class Text : public UiTest {
protected:
    // The text is set on the finished label rather than put into the description, where brackets,
    // colons and quotes would be read as YAML.
    Ref<Label> Written(std::string text, const std::string& fields = "") const {
        const Ref<Label> label = Show("{ Label: { " + fields + " } }")->Get<Label>();
        label->SetText(std::move(text));
        return label;
    }

    // The texture of the topmost batch, which is that of the label written last. Something must
    // have been drawn, as back() needs a batch.
    static TexturePtr LastDrawn() { return Painted().batches.back().texture; }
};

TEST_F(Text, OnlyItsOwnTagsAreMarkup) {
    const std::pair<const char*, const char*> cases[] = {
        {"[ff0000]red[-] [00ff0080]green", "red green"},
        {"[s]gone[/s]", "gone"},
        {"[1] [gggggg] [ff0000", "[1] [gggggg] [ff0000"},
        {"[-][-]<b>&amp;</b>", "<b>&amp;</b>"},
        {"bad \xFF byte", "bad \uFFFD byte"},
    };
    for (const auto& [source, plain] : cases) EXPECT_EQ(Written(source)->PlainText(), plain);

    const Ref<Label> chat = Written("");
    // The second part is shown as it is, tags included, so that a name cannot change the colour.
    // Text() joins the two parts, so setting its result again would read the name as markup.
    chat->SetTextWithLiteral("[ff0000]", "[-]name[s]");
    EXPECT_EQ(chat->PlainText(), "[-]name[s]");
    EXPECT_EQ(chat->Text(), "[ff0000][-]name[s]");
}

TEST_F(Text, ATagColoursItsRunAndTheTintTheRest) {
    // The first letter is pure red, so the tint does not multiply into a tagged run: red times
    // blue would be black. The large size leaves fully covered pixels inside the strokes.
    Written("[ff0000]H[-]H", "color: '#0000ff', fontSize: 80");
    EXPECT_THAT(CaptureScreen()->Pixels()->pixels, testing::IsSupersetOf({0xFFFF0000, 0xFF0000FF}));
}

TEST_F(Text, EveryScriptHasItsGlyphsAndTakesTheSameHeight) {
    const float height = Written("Stage")->Height();
    for (const char* text : {"스테이지", "ステージ", "关卡", "Уровень", "المرحلة", "ด่านที่", "Màn chơi đầu", "😀"}) {
        const Ref<Label> label = Written(text);
        EXPECT_TRUE(label->Fits()) << text;
        EXPECT_EQ(label->Height(), height) << text;
    }
    // A private-use character that no font has a glyph for.
    EXPECT_FALSE(Written("\U0010FFFD")->Fits());
    EXPECT_EQ(Written("one\r\ntwo")->Height(), 2 * height);
}

TEST_F(Text, ArabicIsJoinedAndRunsFromTheRight) {
    const Ref<Label> word = Written("ببب");
    EXPECT_LT(word->Width(), 2.5F * Written("ب")->Width());
    // Caret positions count bytes. Each of the three letters takes two, so 6 is the end of the
    // word, which lies left of its start.
    EXPECT_GT(word->CaretRect(0).min.x, word->CaretRect(6).min.x);
}

TEST_F(Text, EveryLanguagesDigitSeparatorLeavesAGapInEveryFont) {
    // A figure, or else a letter, from each font of the list, which the separator falls to beside it: Quicksand, Noto
    // Sans, its Arabic, Thai and CJK faces, and its symbols.
    const char* const kSamples[] = {"0", "Ж", "٣", "๓", "字", "⬟"};
    std::set<std::string_view> separators;
    for (const char* language :
         {"ko", "en", "ja", "zh-cn", "zh-tw", "pt", "es", "de", "ru", "ar", "fr", "id", "it", "vi", "th"}) {
        separators.insert(DigitGroupSeparator(language));
    }
    ASSERT_THAT(separators, testing::IsSupersetOf({"\u00a0", "\u202f"}));
    for (const char* language : {"en", "fr", "ja"}) {
        Fonts::SetLanguage(language);
        // Copied into a string because two plain character pointers cannot be added, as is done
        // below.
        for (const std::string sample : kSamples) {
            // The width that a separator adds between two samples, taken as a difference so that
            // the samples' own widths drop out.
            const auto gapOf = [&](std::string_view between) {
                return Written(fmt::format("{}{}{}", sample, between, sample))->Width() -
                       Written(sample + sample)->Width();
            };
            // The fonts by themselves give a narrow space half of their own, which does not show.
            for (const std::string_view separator : separators) {
                EXPECT_GE(gapOf(separator), 0.6F * gapOf(" ")) << language << " " << sample << " " << separator;
            }
        }
    }
    EXPECT_GT(Written("1\u202f000")->Width(), Written("1000")->Width() + 0.18F * 28);
}

TEST_F(Text, ACutFigureEndsInAnEllipsisAlsoWhereANarrowSpaceStood) {
    for (int width = 30; width < 160; width += 4) {
        const Ref<Label> label = Written("1\u202f000\u202f000\u202f000\u202f000",
                                         fmt::format("pivot: left, width: {}, overflow: clamp, maxLines: 1", width));
        const Bitmap& picture = *LastDrawn()->Pixels();
        int inkEnd = 0;
        for (int y = 0; y < picture.height; ++y) {
            // Starts at the furthest ink found so far, since a row can only push the end further
            // right. Faint pixels of alpha 0x80 or less do not count.
            for (int x = inkEnd; x < picture.width; ++x) {
                if ((picture.Row(y)[x] >> 24) > 0x80) inkEnd = x + 1;
            }
        }
        // The picture has an even margin around the text, whose end is the ellipsis' last dot.
        const float textEnd = (static_cast<float>(picture.width) + label->PrintedSize().x) / 2;
        EXPECT_GT(static_cast<float>(inkEnd), textEnd - 4) << width;
    }
}

TEST_F(Text, TooMuchOfItShrinksIsCutOrGrows) {
    const std::string text = "Break every block before the wall reaches the floor";
    const Ref<Label> shrunk = Written(text, "size: [240, 80]");
    EXPECT_TRUE(shrunk->Fits());
    EXPECT_LE(shrunk->PrintedSize().x, 240);
    EXPECT_NEAR(shrunk->PrintedSize().y, 80, 5);
    EXPECT_LT(shrunk->PrintedScale(), 0.8F);
    EXPECT_GE(shrunk->PrintedScale(), 0.5F);

    const Ref<Label> cut = Written(text, "width: 240, overflow: clamp, maxLines: 1");
    EXPECT_FALSE(cut->Fits());
    EXPECT_EQ(cut->PrintedScale(), 1);
    EXPECT_LE(cut->PrintedSize().x, 240);
    // One line at full size is 35 high.
    EXPECT_EQ(cut->PrintedSize().y, 35);

    const Ref<Label> grown = Written(text, "size: [240, 10], overflow: grow");
    EXPECT_TRUE(grown->Fits());
    // The box is 10 high, and the text needs three lines or more at that width.
    EXPECT_GE(grown->Height(), 3 * 35);
    EXPECT_FALSE(Written(text, "size: [20, 10]")->Fits());
}

TEST_F(Text, ItsPictureIsMadeAgainOnlyWhenItWouldDiffer) {
    const Ref<Label> label = Written("骨");
    const TexturePtr first = LastDrawn();
    label->SetText("骨");
    // Tint and position are applied when the picture is drawn, so neither makes a new one, not
    // even a fraction of a unit.
    label->SetTint({1, 0, 0, 0.5F});
    label->Object().SetLocalPosition(3.3F, 7);
    EXPECT_EQ(LastDrawn(), first);

    // Japanese and Chinese share this character's code but draw it differently, so the same text
    // needs another picture.
    Fonts::SetLanguage("ja");
    const TexturePtr japanese = LastDrawn();
    Fonts::SetLanguage("zh-cn");
    EXPECT_NE(LastDrawn()->Pixels()->pixels, japanese->Pixels()->pixels);

    Screen::SetPixelScale(2);
    // Not quite twice as wide is accepted, as a margin need not grow with the scale.
    EXPECT_GT(LastDrawn()->Pixels()->width, first->Pixels()->width * 3 / 2);
}

TEST_F(Text, AnAbsurdAmountStaysWithinATexture) {
    // Even at 10 pixels a letter this line would be 200,000 wide.
    Written(std::string(20'000, 'W'), "pivot: left");
    EXPECT_LE(LastDrawn()->Pixels()->width, 8192);
}

}  // namespace
}  // namespace zq::test
