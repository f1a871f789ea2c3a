#include <algorithm>
#include <set>
#include <vector>

#include "base/Text.h"
#include "pack/Packers.h"

namespace zq::pack {
namespace {

constexpr const char* kSource = "words/forbidden.yaml";

using Words = std::vector<std::string>;

/// "a(b/c)" gives "ab" and "ac".
Words Alternatives(const std::string& pattern, const Value& stem) {
    const std::size_t open = pattern.find('(');
    if (open == std::string::npos) return {pattern};
    const std::size_t close = pattern.find(')', open);
    if (close == std::string::npos) throw ContentError(stem, "a bracket is not closed");

    Words words;
    for (const std::string& choice : Split(pattern.substr(open + 1, close - open - 1), "/")) {
        for (const std::string& rest : Alternatives(pattern.substr(close + 1), stem)) {
            words.push_back(pattern.substr(0, open).append(choice).append(rest));
        }
    }
    return words;
}

/// The word itself, and the word with one of its letters swapped for a look-alike throughout.
Words Disguises(const std::string& word, const Value& lookalikes) {
    Words words{word};
    for (const auto& [letter, swaps] : lookalikes.Entries()) {
        for (const Value& swap : swaps.Items()) words.push_back(Replace(word, letter, swap.Text()));
    }
    return words;
}

/// The word itself, and the word with a filler after its first character.
Words Interruptions(const std::string& word, const Value& fillers) {
    Words words{word};
    const std::string first = Utf16Prefix(word, 1);
    if (first == word) return words;
    for (const Value& filler : fillers.Items()) words.push_back(first + filler.Text() + word.substr(first.size()));
    return words;
}

void Check(const std::string& word, const Value& stem, const Value& innocent) {
    if (word.empty() || Contains(word, " ") || word != ToLower(word)) {
        throw ContentError(stem, "a forbidden word is in lower case and has no blank");
    }
    for (const Value& ordinary : innocent.Items()) {
        if (Contains(ordinary.Text(), word)) throw ContentError(stem, "this would forbid " + ordinary.Text());
    }
}

/// The stems with their evasive spellings, each once, one to a line.
std::string Expand(const Value& source) {
    std::set<std::string> distinct;
    const auto expand = [&](std::string_view section, const auto& spellings) {
        for (const Value& stem : source[section].Items()) {
            for (const std::string& plain : Alternatives(stem.Text(), stem)) {
                for (const std::string& word : spellings(plain)) {
                    Check(word, stem, source["innocent"]);
                    distinct.insert(word);
                }
            }
        }
    };
    expand("latin", [&](const std::string& word) { return Disguises(word, source["lookalikes"]); });
    expand("hangul", [&](const std::string& word) { return Interruptions(word, source["fillers"]); });
    expand("exact", [](const std::string& word) { return Words{word}; });

    // Longest first, so that the chat masks a whole word before a shorter one inside it.
    Words words(distinct.begin(), distinct.end());
    std::ranges::stable_sort(words, std::ranges::greater(), &std::string::size);
    return Join(words, "\n");
}

}  // namespace

void PlanForbiddenWords(Plan& plan) {
    if (plan.sources.List("words").empty()) return;
    plan.jobs.push_back({kSource, {kSource}, [&sources = plan.sources] {
                             return Files{{"table/badwords.txt", Expand(sources.ReadYaml(kSource))}};
                         }});
}

}  // namespace zq::pack
