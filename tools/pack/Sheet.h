#pragma once

#include <string>
#include <vector>

#include "pack/Plan.h"
#include "pack/Scope.h"

namespace zq::pack {

/// One picture as an SVG document, and its size in UI units.
struct Drawing {
    std::string name;
    Value svg;
    /// 0 takes the document's own size.
    int width = 0;
    int height = 0;
    /// Left, bottom, right and top, for a picture that stretches in nine slices; else empty.
    Value::List border;
};

/// One scope for each turn of an entry's `each`, or just one for an entry without.
std::vector<Scope> Variants(const Value& entry, const Scope& outer);

/// The drawings of a sheet: see "Art" in docs/content.md.
std::vector<Drawing> ReadSheet(const Value& sheet, const Scope& theme);

/// The drawings of a sheet file, or the one drawing of an SVG file, named by its path within `folder`.
std::vector<Drawing> ReadDrawings(const Sources& sources, const std::string& file, const std::string& folder,
                                  const Scope& theme);

}  // namespace zq::pack
