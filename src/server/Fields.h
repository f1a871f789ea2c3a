#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zq::server {

/// No reply's row of fields is as long.
inline constexpr std::size_t kLongestRow = 1 << 20;

/// A row of fields on its way to a client. Every text is quoted, so none can spill into its neighbour.
/// A row that outgrows any real reply refuses the request.
class Fields {
public:
    Fields() = default;
    Fields(const auto& first, const auto&... more)
        requires(!std::same_as<decltype(first), const Fields&> || sizeof...(more) > 0)
    {
        Add(first, more...);
    }

    Fields& Add(const auto&... fields) {
        (Append(fields), ...);
        return *this;
    }

    /// Adds text that is a row of fields already.
    Fields& AddVerbatim(std::string_view row);

    const std::string& Text() const { return m_text; }

private:
    void Append(std::string_view text);
    void Append(std::integral auto number) { AddVerbatim(std::to_string(number)); }
    void Append(const std::same_as<Fields> auto& row) {
        if (!row.m_empty) AddVerbatim(row.m_text);
    }

    std::string m_text;
    bool m_empty = true;
};

}  // namespace zq::server
