/*
 * Turns the server's named texts into the tables and numbers that duels run on. `StorePublicValue`
 * chooses the parser by name and raises a table's flag only after its value has been stored, so a
 * text that throws leaves the flag as it was. JSON arrays go through `ReadTable`, which keeps the
 * rows before a bad one. "PatternCount" has to be stored before "Pattern", whose reader takes its
 * length from it.
 */
#include "game/pvp/PVP_SystemSupport.h"

#include <algorithm>

#include "base/Json.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace zq {
namespace {

using Json = nlohmann::ordered_json;

constexpr float kPatternDelay = 4;
/// Far beyond any real table, and small enough that a wrong count cannot exhaust the memory.
constexpr int kMostPatterns = 100'000;

/// 0 for a member that is missing or holds no number.
double NumberIn(const Json& object, const std::string& member) {
    // Numbers may come bare or as text: 12 and "12" both give 12. On JSON that is no object `find`
    // also answers `end()`, hence 0.
    const auto found = object.find(member);
    if (found == object.end()) return 0;
    if (found->is_string()) return TryParseDouble(found->get<std::string>()).value_or(0);
    return found->is_number() ? found->get<double>() : 0;
}

int IntegerIn(const Json& object, const std::string& member) {
    return TruncateToInt(NumberIn(object, member));
}

/// The elements of an array by their names, up to the first whose name is missing or taken.
template <class Table>
Table ReadTable(const Json& data, const std::string& arrayName, const std::string& nameMember, auto readValue) {
    Table table;
    const auto array = data.find(arrayName);
    if (array == data.end() || !array->is_array()) return table;
    // The `try` encloses the whole loop, so a bad row ends the reading: names A, B, A, C leave A
    // and B. Skipping the row instead would move later ones up a place, and `CreatePatternChain`
    // finds a league's range by its place.
    try {
        for (const Json& element : *array) {
            const auto name = element.at(nameMember).get<std::string>();
            if (table.Contains(name)) throw FormatError(fmt::format("\"{}\" stands twice", name));
            table[name] = readValue(element);
        }
    } catch (const std::exception& error) {
        Log::Error("{}파싱 에러 {}", arrayName, error.what());
    }
    return table;
}

// Takes entries whose name contains `kind` and orders them by value, so their order in the table
// does not matter: 50, 15 and 80 give 15 and 50. Equal values count separately.
std::pair<int, int> TwoSmallest(const EntryBalanceData::Table& table, std::string_view kind) {
    std::vector<int> values;
    for (const auto& [name, value] : table) {
        if (Contains(name, kind)) values.push_back(value);
    }
    if (values.size() < 2) throw FormatError(fmt::format("EntryType needs two \"{}\" entries", kind));
    std::sort(values.begin(), values.end());
    return {values[0], values[1]};
}

}  // namespace

void PVP_SystemSupport::DataInit() {
    if (!BalanceData.Inited()) LoadBalanceData();
    if (!EntryBalance.Inited()) LoadEntryData();
}

void PVP_SystemSupport::StorePublicValue(std::string_view name, const std::string& value) {
    if (name == "PatternCount") {
        BalanceData.PatternCount = ParseInt(value);
        BalanceData.patternCountInited = true;
    } else if (name == "PatternChainDataCount") {
        // Capped on arrival, because `CreatePatternChain` hands it on as it stands. `PatternCount`
        // is kept as sent and clamped where it is read.
        BalanceData.PatternChainDataCount = std::min(ParseInt(value), kMostPatterns);
        BalanceData.chainDataCountInited = true;
    } else if (name == "Patter_ChangeTime") {
        BalanceData.PatternChangeTime = ParseInt(value);
        BalanceData.timeInited = true;
    } else if (name == "Pattern_Range") {
        BalanceData.PatternRange = LoadRange("Pattern", value);
        BalanceData.rangeInited = true;
    } else if (name == "Pattern") {
        BalanceData.PatternList = LoadPatternDataList(value);
        BalanceData.listInited = true;
    } else if (name == "Map_Range") {
        BalanceData.MapRange = LoadRange("Map", value);
        BalanceData.mapInited = true;
    } else if (name == "matching_AI") {
        // Whole seconds, unlike "TimeLimit", which may have a fraction. Neither raises a flag.
        MatchingTimeOut = static_cast<float>(ParseInt(value));
    } else if (name == "TimeLimit") {
        PVP_TimeOut = ParseFloat(value);
    } else if (name == "PriceType") {
        ParsingEntryData("Price", value);
        EntryBalance.priceInited = true;
    } else if (name == "EntryType") {
        ParsingEntryData("Entry", value);
        // Must follow the parsing, whose table it reads, and precede the flag: if a threshold is
        // missing it throws, and `entryInited` is not raised.
        SetEntry();
        EntryBalance.entryInited = true;
    } else if (name == "RewardType") {
        ParsingEntryData("Reward", value);
        EntryBalance.rewardInited = true;
    }
}

AI_BalanceData::RangeTable PVP_SystemSupport::LoadRange(const std::string& type, const std::string& data) {
    // "Pattern" reads the array "Pattern_Range". The text is parsed outside the `try` of
    // `ReadTable`, so malformed JSON reaches the caller and the range table held so far stays.
    return ReadTable<AI_BalanceData::RangeTable>(
        ParseJson<Json>(data), type + "_Range", "Range_Name", [](const Json& row) {
            return AI_BalanceData::Range{IntegerIn(row, "min"), IntegerIn(row, "max")};
        });
}

std::vector<AI_Pattern> PVP_SystemSupport::LoadPatternDataList(const std::string& data) const {
    const Json values = ParseJson<Json>(data);
    // A negative count would become a huge size in `reserve`.
    const int count = std::clamp(BalanceData.PatternCount, 0, kMostPatterns);
    std::vector<AI_Pattern> patterns;
    patterns.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        // A count of 3 reads `Pattern_0` to `Pattern_2`. A missing member gives a pattern with 0
        // rather than a gap, so the later ones keep their index.
        patterns.push_back({kPatternDelay, static_cast<float>(NumberIn(values, fmt::format("Pattern_{}", index)))});
    }
    return patterns;
}

// Any other `type` changes nothing, and its text is not even parsed.
void PVP_SystemSupport::ParsingEntryData(std::string_view type, const std::string& data) {
    if (type == "Price") {
        EntryBalance.PriceDictionary = GetEntryData(ParseJson<Json>(data), "PriceType", "PriceName", "Price");
    } else if (type == "Reward") {
        EntryBalance.RewardDictionary = GetEntryData(ParseJson<Json>(data), "RewardType", "RewardName", "value");
    } else if (type == "Entry") {
        EntryBalance.EntryDictionary = GetEntryData(ParseJson<Json>(data), "EntryType", "Type", "value");
    }
}

EntryBalanceData::Table PVP_SystemSupport::GetEntryData(const Json& data, const std::string& dataArrayName,
                                                        const std::string& nameParam, const std::string& valueParam) {
    return ReadTable<EntryBalanceData::Table>(data, dataArrayName, nameParam,
                                              [&](const Json& row) { return IntegerIn(row, valueParam); });
}

void PVP_SystemSupport::SetEntry() {
    // Each pair is assigned only after both its values are found, so it changes as a whole or not
    // at all. The smaller value goes to the first.
    std::tie(StageClearBase_1, StageClearBase_2) = TwoSmallest(EntryBalance.EntryDictionary, "StageClear");
    std::tie(PurchaseBase_1, PurchaseBase_2) = TwoSmallest(EntryBalance.EntryDictionary, "Cash");
}

}  // namespace zq
