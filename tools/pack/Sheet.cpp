/*
 * Expands a picture sheet into SVG documents. ReadSheet chains scopes from the theme, through the
 * sheet's "let", to one scope per turn from Variants, and ReadDrawing fills names through the
 * innermost. Each scope points to the one outside it, so the outer ones must stay in place while
 * the inner are in use.
 */
#include "pack/Sheet.h"

#include <optional>

#include <fmt/core.h>

namespace zq::pack {
namespace {

/// A key of the picture, or else of its sheet, with its names filled in.
std::optional<Value> Setting(const Value& picture, const Value& sheet, std::string_view key, const Scope& scope) {
    // A picture may be plain text, which has no keys of its own; its settings then come from the
    // sheet.
    const Value* value = picture.IsMap() ? picture.Find(key) : nullptr;
    if (!value) value = sheet.Find(key);
    return value ? std::optional(scope.Fill(*value)) : std::nullopt;
}

Drawing ReadDrawing(const std::string& name, const Value& picture, const Value& sheet, const Scope& scope) {
    const auto setting = [&](std::string_view key) { return Setting(picture, sheet, key, scope); };
    const std::optional<Value> size = setting("size");
    if (!size || size->Items().size() != 2) throw ContentError(picture, "a picture needs a size: [width, height]");

    // The name is filled too, so "gem$i" with an "each" of 3 gives gem0, gem1 and gem2.
    Drawing drawing{
        scope.Fill(Value(name, picture.Where())).Text(), {}, size->Items()[0].Int(), size->Items()[1].Int()};
    if (const std::optional<Value> border = setting("border")) {
        // One text serves all four sides: 12 becomes [12, 12, 12, 12].
        drawing.border = border->IsText() ? Value::List(4, *border) : border->Items();
        if (drawing.border.size() != 4) throw ContentError(*border, "expected [left, bottom, right, top]");
    }
    // Without a view, drawing units equal UI units: size [64, 32] gives "0 0 64 32".
    const std::string view =
        setting("view").value_or(Value(fmt::format("0 0 {} {}", drawing.width, drawing.height))).Text();
    const Value body = scope.Fill(picture.IsText() ? picture : picture["svg"]);
    drawing.svg = Value(
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="{}"><defs>{}</defs><g {}>{}</g></svg>)", view,
                    setting("defs").value_or(Value()).Text(), setting("style").value_or(Value()).Text(), body.Text()),
        body.Where());
    return drawing;
}

}  // namespace

std::vector<Scope> Variants(const Value& entry, const Scope& outer) {
    const Value* each = entry.IsMap() ? entry.Find("each") : nullptr;
    if (!each) return {Scope(&outer)};

    // Filled from outside, since the turn's own names do not exist yet. A number gives that many
    // turns, and 0 or less gives none.
    const Value items = outer.Fill(*each);
    const int count = items.IsList() ? static_cast<int>(items.Items().size()) : items.Int();
    std::vector<Scope> scopes;
    for (int index = 0; index < count; ++index) {
        Scope& scope = scopes.emplace_back(&outer);
        scope.Set("i", Value(std::to_string(index)));
        if (!items.IsList()) continue;
        scope.Set("item", items.Items()[index]);
        // Comes last, so that the item's entries may use "i" and "item".
        if (items.Items()[index].IsMap()) scope.SetAll(items.Items()[index]);
    }
    return scopes;
}

std::vector<Drawing> ReadSheet(const Value& sheet, const Scope& theme) {
    Scope scope(&theme);
    if (const Value* names = sheet.Find("let")) scope.SetAll(*names);
    std::vector<Drawing> drawings;
    for (const auto& [name, picture] : sheet["pictures"].Entries()) {
        for (const Scope& variant : Variants(picture, scope))
            drawings.push_back(ReadDrawing(name, picture, sheet, variant));
    }
    return drawings;
}

std::vector<Drawing> ReadDrawings(const Sources& sources, const std::string& file, const std::string& folder,
                                  const Scope& theme) {
    // Size and border keep their defaults: the document's own size, and no slices.
    if (file.ends_with(".svg")) return {{NameWithin(file, folder), theme.Fill(sources.ReadText(file))}};
    return ReadSheet(sources.ReadYaml(file), theme);
}

}  // namespace zq::pack
