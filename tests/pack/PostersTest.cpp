// The pictures that the server hands out are written in each language at build time, and Arabic runs from the right.

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/Files.h"
#include "engine/graphics/Bitmap.h"
#include "support/Process.h"

namespace zq::test {
namespace {

constexpr int kWidth = 480;
constexpr int kBand = 60;
/// Where the start of the second line is anchored, beside a picture on its left.
constexpr int kStart = 160;

/// A line centred and a line anchored at its start, like those of the posters and of the strips, each with a figure
/// in red before its words.
constexpr const char* kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="120">
  <style>text { font-family: Quicksand; font-weight: bold; fill: #fff } .middle { text-anchor: middle }</style>
  <text x="240" y="40" font-size="24" class="middle"><tspan fill="#f00">100</tspan> {words}</text>
  <text x="160" y="100" font-size="24"><tspan fill="#f00">100</tspan> {words}</text>
</svg>)";

struct Case {
    const char* language;
    const char* words;
    bool readsFromRight;
};

const Case kCases[] = {
    {"ar", "نجمة وأكثر", true},       {"ru", "звёзд и не только", false}, {"fr", "étoiles et plus", false},
    {"es", "estrellas y más", false}, {"de", "Sterne und mehr", false},
};

struct Ink {
    double red = 0;
    double white = 0;
    int redCount = 0;
    int whiteCount = 0;
    int left = kWidth;

    double MeanRed() const { return red / std::max(redCount, 1); }
    double MeanWhite() const { return white / std::max(whiteCount, 1); }
};

/// Where the red and the white ink of a band of rows lie.
Ink InkOf(const Bitmap& picture, int top) {
    Ink ink;
    for (int y = top; y < top + kBand; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Pixel pixel = picture.Row(y)[x];
            if ((pixel >> 24) < 0xC0) continue;
            ink.left = std::min(ink.left, x);
            const bool isRed = (pixel & 0xFF) < 0x40;
            (isRed ? ink.red : ink.white) += x;
            ++(isRed ? ink.redCount : ink.whiteCount);
        }
    }
    return ink;
}

class Posters : public testing::TestWithParam<Case> {
protected:
    /// Through the build's own step, and the rasteriser that it runs.
    Bitmap Packed() {
        WriteFile(folder / "probe.svg", kPicture);
        WriteFile(folder / "words.json", fmt::format(R"({{"probe.svg": {{"words": {{"{}": "{}"}}}}}})",
                                                     GetParam().language, GetParam().words));
        Run({ZQ_CMAKE, "-DSVG=" + (folder / "probe.svg").string(), "-DWORDS=" + (folder / "words.json").string(),
             std::string("-DLANGUAGE=") + GetParam().language, "-DOUTPUT=" + (folder / "out.svg").string(), "-P",
             ZQ_POSTER_SCRIPT});
        Run({ZQ_RSVG_CONVERT, (folder / "out.svg").string(), "--output", (folder / "out.png").string()});
        return Bitmap::Decode(ReadFile(folder / "out.png").value()).value();
    }

    static void Run(std::vector<std::string> command) {
        Process process(std::move(command));
        const int code = process.Finish();
        ASSERT_EQ(code, 0) << process.Errors();
    }

    TemporaryFolder folder;
};

TEST_P(Posters, PutWhatIsWrittenFirstWhereTheLanguageReadsFirst) {
    const Bitmap picture = Packed();
    for (const int top : {0, kBand}) {
        SCOPED_TRACE(top == 0 ? "centred" : "anchored at its start");
        const Ink ink = InkOf(picture, top);
        ASSERT_GT(ink.redCount, 0);
        ASSERT_GT(ink.whiteCount, 0);
        EXPECT_EQ(ink.MeanRed() > ink.MeanWhite(), GetParam().readsFromRight);
    }
    // Nothing runs over what lies to the left of a line that begins beside it.
    EXPECT_GE(InkOf(picture, kBand).left, kStart - 2);
}

INSTANTIATE_TEST_SUITE_P(, Posters, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace zq::test
