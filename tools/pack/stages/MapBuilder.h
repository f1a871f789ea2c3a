#pragma once

#include <map>
#include <string>
#include <vector>

#include "pack/stages/MapRecord.h"

namespace zq::pack {

/// Turns lists of maps, each a line that names drawings and numbers, into checked records.
/// Whatever is wrong throws `ContentError` with the line at fault.
class MapBuilder {
public:
    /// A map from names to drawings. A name stands only once in all that are added.
    void AddDrawings(const Value& drawings);

    std::vector<MapRecord> BuildStages(const Value& list) const;
    /// Maps for a single shot: every line is on the board from the start, and each side has 100 balls.
    std::vector<MapRecord> BuildDuels(const Value& list) const;

private:
    using Rules = void (*)(const Value& entry, MapRecord& map);

    std::vector<MapRecord> Build(const Value& list, Rules rules) const;
    const Layout& Drawing(const Value& name) const;
    Layout Compose(const Value& entry) const;

    std::map<std::string, Layout> m_drawings;
};

}  // namespace zq::pack
