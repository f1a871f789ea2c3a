#pragma once

#include <string_view>

#include "base/OrderedMap.h"
#include "base/Value.h"

namespace zq::pack {

class Sources;

/// The names that `$name` and `${arithmetic}` can use at one place in the content.
class Scope {
public:
    static constexpr const char* kThemeFile = "theme.yaml";
    static Scope Theme(const Sources& sources);

    /// `outer` outlives this.
    explicit Scope(const Scope* outer = nullptr) : m_outer(outer) {}

    void Set(const std::string& name, Value value) { m_values[name] = std::move(value); }
    /// Sets each entry of a map in turn, so that one may use those before it.
    void SetAll(const Value& entries);
    /// Null for an unknown name.
    const Value* Find(std::string_view name) const;

    /// The value with every name replaced, at any depth.
    Value Fill(const Value& value) const;

private:
    Value FillText(const Value& value) const;

    const Scope* m_outer;
    OrderedMap<std::string, Value> m_values;
};

}  // namespace zq::pack
