#pragma once

#include <map>
#include <string>

#include "pack/Scope.h"

namespace zq::pack {

/// The shared pieces that scenes and templates are built from, as docs/content.md describes them.
class Pieces {
public:
    explicit Pieces(Scope theme) : m_theme(std::move(theme)) {}

    /// Takes a map of pieces by name.
    void Add(const Value& pieces);

    /// A scene or template in its packaged form: plain objects and components.
    Value Expand(const Value& document, const std::string& name) const;

private:
    class Expansion;

    Scope m_theme;
    std::map<std::string, Value> m_pieces;
};

}  // namespace zq::pack
