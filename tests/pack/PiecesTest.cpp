/*
 * Feeds small YAML objects through a fixed set of pieces and compares what comes out: tree shape,
 * values, the source line a value is blamed on, and error messages. Expand builds a fresh theme
 * and Pieces for each call, so cases share no state. Tree flattens the result to a string of names
 * for whole-shape comparison, while Child reaches single objects for checks on their values.
 */
#include "pack/Pieces.h"

#include <gmock/gmock.h>

#include "base/Text.h"
#include "pack/Yaml.h"

namespace zq::pack {
namespace {

// The cases lean on these numbers: with the default size, half is 20 / 2 = 10. The spiral uses
// itself, so it can only end in an error.
constexpr const char* kPieces = R"(
box:
  params: { size: [10, 20], tint: $gold, half: "${size.y / 2}" }
  object:
    Sprite: { size: $size, color: $tint }
    Control:
    children:
      - { name: Lid, at: [0, $half], children: [{ name: Knob }] }
      - { name: Inside, slot: true }
crate:
  params: { mark: plain }
  object: { use: box, size: [4, 4], children: [{ name: Straw, Sprite: { sprite: ui/$mark } }] }
shelf:
  object: { children: [{ name: Stock, use: box, Sprite: remove }] }
spiral:
  object: { children: [{ use: spiral }] }
)";

// The user's YAML is parsed as test.yaml and the pieces as pieces.yaml, so an expected message
// shows which of the two a fault is pinned to.
Value Expand(const std::string& yaml) {
    Scope theme;
    theme.SetAll(ParseYaml("gold: '#ffb534'", "theme.yaml"));
    Pieces pieces(theme);
    pieces.Add(ParseYaml(kPieces, "pieces.yaml"));
    return pieces.Expand(ParseYaml(yaml, "test.yaml"), "Top");
}

/// "Top(First,Second(Inner))"
std::string Tree(const Value& object) {
    const Value* children = object.Find("children");
    // An object without the key prints as a bare name, whereas an empty list would print as
    // "Name()".
    if (!children) return object["name"].Text();
    std::vector<std::string> names;
    for (const Value& child : children->Items()) names.push_back(Tree(child));
    return object["name"].Text() + '(' + Join(names, ",") + ')';
}

// The reference points into the argument, so the expanded object must outlive its use; an index
// past the end throws.
const Value& Child(const Value& object, std::size_t index) {
    return object["children"].Items().at(index);
}

TEST(Pieces, ChildrenLandWhereTheyBelong) {
    // In the repeat case i counts from 0, so i * 2 + 1 gives N1, N3, N5, and over a list $item$i
    // gives a0 and b1.
    const std::pair<const char*, const char*> cases[] = {
        {"{ use: box, children: [{ name: A }] }", "Top(Lid(Knob),Inside(A))"},
        {"{ use: crate, children: [{ name: A }] }", "Top(Lid(Knob),Inside(Straw,A))"},
        // The slot of a piece's child is not the piece's.
        {"{ use: shelf, children: [{ name: A }] }", "Top(Stock(Lid(Knob),Inside),A)"},
        {"{ use: box, with: { Lid/Knob: { children: [{ name: A }] } } }", "Top(Lid(Knob(A)),Inside)"},
        {"children: [{ use: crate }]", "Top(crate(Lid(Knob),Inside(Straw)))"},
        {"children: [{ repeat: 3, name: 'N${i * 2 + 1}' }, { repeat: [a, b], name: $item$i }]", "Top(N1,N3,N5,a0,b1)"},
        {"children: [{ repeat: [{ n: a, on: true }, { n: b, on: false }], name: $n, when: $on }]", "Top(a)"},
        {"children: [{ name: A, unless: '' }, { name: B, unless: x }, { name: C, when: '' }]", "Top(A)"},
        {"{ pieces: { box: { object: { children: [{ name: Own }] } } }, use: box }", "Top(Own)"},
    };
    for (const auto& [yaml, tree] : cases) EXPECT_EQ(Tree(Expand(yaml)), tree) << yaml;
}

TEST(Pieces, ParametersAreSetAndOtherKeysLaidOver) {
    const Value object =
        Expand("{ use: box, size: [6, 7], Sprite: { depth: 2 }, Control: remove, Button: , tag: $$5 }");
    EXPECT_EQ(object["Sprite"]["size"].Items().at(1).Int(), 7);
    EXPECT_EQ(object["Sprite"]["color"].Text(), "#ffb534");
    EXPECT_EQ(object["Sprite"]["depth"].Int(), 2);
    // The size given by the user reaches the arithmetic: 7 / 2 gives 3.5, not a truncated 3.
    EXPECT_EQ(Child(object, 0)["at"].Items().at(1).Text(), "3.5");
    EXPECT_TRUE(object["Button"].Entries().empty());
    EXPECT_EQ(object["tag"].Text(), "$5");
    EXPECT_FALSE(object.Find("Control"));
    EXPECT_FALSE(object.Find("size"));
}

TEST(Pieces, ValuesFromParametersPointAtTheirUser) {
    EXPECT_STREQ(ContentError(Expand("use: box\ntint: red")["Sprite"]["color"], "bad").what(),
                 "test.yaml:2: bad: \"red\"");
    const Value crate = Expand("use: crate\n\nmark: typo");
    EXPECT_STREQ(ContentError(Child(Child(crate, 1), 0)["Sprite"]["sprite"], "bad").what(),
                 "test.yaml:3: bad: \"ui/typo\"");
}

TEST(Pieces, FaultsNameFileLineAndValue) {
    const std::pair<const char*, const char*> cases[] = {
        {"\nuse: bax", "test.yaml:2: no such piece: \"bax\""},
        {"\ntag: $silver", "test.yaml:2: no such parameter or theme entry: \"silver\""},
        {"\ntag: ${1 / 0}", "test.yaml:2: bad arithmetic: \"1 / 0\""},
        {"use: box\nsize: [1, wide]", "test.yaml:2: expected a number: \"wide\""},
        {"use: box\nLabel: remove", "test.yaml:2: there is no such component to remove: \"Label\""},
        {"use: box\nwith: { Base: {} }", "test.yaml:2: the piece has no such object: \"Base\""},
        {"use: spiral", "pieces use each other without end"},
    };
    for (const auto& entry : cases) {
        EXPECT_THAT([&] { Expand(entry.first); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(entry.second)));
    }
}

}  // namespace
}  // namespace zq::pack
