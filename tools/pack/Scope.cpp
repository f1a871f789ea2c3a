/*
 * Replaces $name and ${...} in content values with what a chain of scopes holds. Fill walks
 * through lists and maps and hands each text to FillText, which looks names up from the innermost
 * scope outwards and passes a braced phrase that is no known name to Arithmetic. There Sum,
 * Product and Factor call each other by precedence, each taking its part off the front of the same
 * remaining text, with names looked up in the same scope.
 */
#include "pack/Scope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/core.h>

#include "base/Numbers.h"
#include "base/Text.h"
#include "pack/Plan.h"

namespace zq::pack {
namespace {

constexpr std::string_view kNameLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";

// Cuts the matching start off the caller's text as well as returning it; if nothing matches, the
// result is empty and the text stays as it was.
std::string_view TakeWhile(std::string_view& text, std::string_view letters) {
    const std::string_view taken = text.substr(0, text.find_first_not_of(letters));
    text.remove_prefix(taken.size());
    return taken;
}

/// Numbers, names, + - * / %, brackets, and floor(), abs(), sin() and cos() of degrees.
class Arithmetic {
public:
    Arithmetic(const Value& source, const Scope& scope) : m_source(source), m_scope(scope), m_rest(source.Text()) {}

    // Sum stops at the first thing it cannot use, so "2 3" leaves a "3" that must be refused. The
    // finite test catches division by zero. Rounding to four decimals hides floating-point noise,
    // so that sin(30) is written as 0.5.
    std::string Result() {
        const double result = Sum();
        if (!Trim(m_rest).empty() || !std::isfinite(result)) throw ContentError(m_source, "bad arithmetic");
        // Adding zero turns a negative zero into a plain one.
        return fmt::format("{}", std::round(result * 1e4) / 1e4 + 0.0);
    }

private:
    bool Take(char symbol) {
        m_rest = Trim(m_rest);
        if (!m_rest.starts_with(symbol)) return false;
        m_rest.remove_prefix(1);
        return true;
    }

    // Looping instead of recursing to the right keeps equal operators in order: 10 - 4 - 3 is 3,
    // not 9.
    double Sum() {
        for (double sum = Product();;) {
            if (Take('+'))
                sum += Product();
            else if (Take('-'))
                sum -= Product();
            else
                return sum;
        }
    }

    // The remainder takes the sign of its left side, so -1 % 3 is -1.
    double Product() {
        for (double product = Factor();;) {
            if (Take('*'))
                product *= Factor();
            else if (Take('/'))
                product /= Factor();
            else if (Take('%'))
                product = std::fmod(product, Factor());
            else
                return product;
        }
    }

    double Bracketed() {
        const double inner = Sum();
        if (!Take(')')) throw ContentError(m_source, "a bracket is not closed");
        return inner;
    }

    double Factor() {
        if (Take('-')) return -Factor();
        if (Take('(')) return Bracketed();
        // The failed Take calls above have already trimmed leading blanks. Digits must be tried
        // before names, as names may contain digits too.
        if (const auto number = TryParseDouble(TakeWhile(m_rest, "0123456789."))) return *number;

        const std::string_view name = TakeWhile(m_rest, kNameLetters);
        // A bracket after a name makes it a function, whatever the scope holds under that name.
        if (Take('(')) return Call(name, Bracketed());
        const Value* value = m_scope.Find(name);
        if (!value) throw ContentError(m_source, fmt::format("\"{}\" is not known", name));
        if (!Take('.')) return value->Float();
        // For a pair [3, 8], .y picks the 8; the 2 stands for neither letter and is refused below.
        const std::size_t half = Take('x') ? 0 : Take('y') ? 1 : 2;
        if (half > 1 || half >= value->Items().size()) throw ContentError(m_source, "expected .x or .y of a pair");
        return value->Items()[half].Float();
    }

    double Call(std::string_view function, double argument) const {
        if (function == "floor") return std::floor(argument);
        if (function == "abs") return std::abs(argument);
        if (function == "sin") return std::sin(argument * std::numbers::pi / 180);
        if (function == "cos") return std::cos(argument * std::numbers::pi / 180);
        throw ContentError(m_source, "no such function");
    }

    const Value& m_source;
    const Scope& m_scope;
    std::string_view m_rest;
};

}  // namespace

Scope Scope::Theme(const Sources& sources) {
    Scope theme;
    theme.SetAll(sources.ReadYaml(kThemeFile));
    return theme;
}

void Scope::SetAll(const Value& entries) {
    // Each value is filled before it is stored, so an entry can use those above it: after margin:
    // 4, an entry ${margin * 2} becomes 8.
    for (const auto& [name, value] : entries.Entries()) Set(name, Fill(value));
}

const Value* Scope::Find(std::string_view name) const {
    const Value* own = m_values.Find(name);
    return own || !m_outer ? own : m_outer->Find(name);
}

Value Scope::Fill(const Value& value) const {
    if (value.IsText()) return FillText(value);
    if (value.IsList()) {
        Value::List items;
        for (const Value& item : value.Items()) items.push_back(Fill(item));
        return Value(std::move(items), value.Where());
    }
    // Only the values are filled; keys stay as written.
    Value::Map entries;
    for (const auto& [key, entry] : value.Entries()) entries.emplace_back(key, Fill(entry));
    return Value(std::move(entries), value.Where());
}

Value Scope::FillText(const Value& value) const {
    std::string filled;
    Origin origin = value.Where();
    std::string_view rest = value.Text();
    for (std::size_t sign = rest.find('$'); sign != std::string_view::npos; sign = rest.find('$')) {
        filled += rest.substr(0, sign);
        rest.remove_prefix(sign + 1);
        if (rest.starts_with('$')) {
            filled += '$';
            rest.remove_prefix(1);
            continue;
        }

        const std::size_t close = rest.starts_with('{') ? rest.find('}') : std::string_view::npos;
        const bool isBraced = close != std::string_view::npos;
        // The rest is a view into the same text, so the line feeds before it give the line of this
        // sign. It must be counted before TakeWhile moves the view on.
        const int linesBefore = static_cast<int>(std::count(value.Text().data(), rest.data(), '\n'));
        const Value phrase(std::string(isBraced ? rest.substr(1, close - 1) : TakeWhile(rest, kNameLetters)),
                           {value.Where().file, value.Where().line + linesBefore});
        if (isBraced) rest.remove_prefix(close + 1);

        const Value* known = Find(phrase.Text());
        if (!known && !isBraced) throw ContentError(phrase, "no such parameter or theme entry");
        // A text that is nothing but one name gives the value itself, so "$items" can hand over a
        // whole list or map. With anything around it, the value is joined in as text.
        if (known && filled.empty() && rest.empty()) return *known;
        filled += known ? known->Text() : Arithmetic(phrase, *this).Result();
        // When "ui/icon_$icon" names no sprite, the fault lies where the parameter was given.
        if (known && known->Where().file && m_outer && m_values.Contains(phrase.Text())) origin = known->Where();
    }
    return Value(filled.append(rest), origin);
}

}  // namespace zq::pack
