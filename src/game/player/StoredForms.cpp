/*
 * Turns three kinds of record into JSON text and back. Both directions run through the record's
 * `VisitFields`, which hands over each listed field with its name: `Write` puts it into a JSON
 * object, and `FromJson` passes it to the `Read` overload for its type. Exceptions from parsing or
 * converting end in `FromJson`, so a caller gets a complete record or nothing.
 */
#include "game/player/StoredForms.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "base/Numbers.h"
#include "game/gameplay/UserData.h"

namespace zq {
namespace {

using Json = nlohmann::ordered_json;

// A negative indent makes the library write everything on one line.
constexpr int kCompact = -1;
constexpr int kIndented = 4;

// Each record lists its fields once, for reading and for writing.

void VisitFields(UserData_ClearInfo& progress, auto visit) {
    visit("clearStar", progress.clearStar);
    visit("starMoney", progress.starMoney);
}

void VisitFields(UserData_BallSkin& collection, auto visit) {
    visit("BallSkinUnlock", collection.BallSkinUnlock);
}

// A field of `UserData` is saved and loaded only if it is listed here. The names are the stored
// keys, so after a renaming the value under the old key is no longer found.
void VisitFields(UserData& snapshot, auto visit) {
    visit("BlockHpArray", snapshot.BlockHpArray);
    visit("ObjectTypeArray", snapshot.ObjectTypeArray);
    visit("TypeDetailArray", snapshot.TypeDetailArray);
    visit("nowStage", snapshot.nowStage);
    visit("clearStar", snapshot.clearStar);
    visit("BallCount", snapshot.BallCount);
    visit("BallStartX", snapshot.BallStartX);
    visit("multipleUsed", snapshot.multipleUsed);
    visit("itemUseCount", snapshot.itemUseCount);
    visit("useReattackChance", snapshot.useReattackChance);
    visit("itemUseAchieve", snapshot.itemUseAchieve);
    visit("bestBreak", snapshot.bestBreak);
    visit("ClassicScore", snapshot.ClassicScore);
    visit("ClassicColorIndex", snapshot.ClassicColorIndex);
}

// Numbers go through their text, because the library's conversions do not check the range.

void Read(const Json& json, int& field) {
    field = ParseInt(json.dump());
}

void Read(const Json& json, float& field) {
    field = ParseFloat(json.dump());
}

void Read(const Json& json, bool& field) {
    // Throws for anything but true or false, even for 1 or 0.
    field = json.get<bool>();
}

void Read(const Json& json, std::vector<int>& field) {
    // `get_ref` throws if the value is not an array. Entries are appended to what the field holds.
    for (const Json& entry : json.get_ref<const Json::array_t&>()) Read(entry, field.emplace_back());
}

// Takes a copy, because `VisitFields` wants a record that it may change. The ordered JSON type
// keeps the fields in the order of the visit.
std::string Write(auto record, int indent) {
    Json json;
    VisitFields(record, [&](const char* name, const auto& field) { json[name] = field; });
    return json.dump(indent);
}

}  // namespace

std::string ToJson(const UserData_ClearInfo& progress) {
    return Write(progress, kCompact);
}

std::string ToJson(const UserData_BallSkin& collection) {
    return Write(collection, kCompact);
}

std::string ToJson(const UserData& snapshot) {
    return Write(snapshot, kIndented);
}

template <class Record>
std::optional<Record> FromJson(std::string_view text) {
    // Empty text is the default of a new account, so it gets no warning.
    if (text.empty()) return std::nullopt;
    try {
        const Json json = Json::parse(text);
        // Without this test a text such as `5` would pass as a record full of defaults, since
        // `contains` is false for whatever is not an object.
        if (!json.is_object()) throw FormatError("not an object");
        Record record;
        VisitFields(record, [&](const char* name, auto& field) {
            if (json.contains(name)) Read(json.at(name), field);
        });
        return record;
    } catch (const std::exception& damage) {
        // One bad field discards the whole record, including fields that were read before it.
        Log::Warning("A stored record is damaged and is ignored: {}", damage.what());
        return std::nullopt;
    }
}

// The template's body is visible only in this source file, so a further record type needs a line
// here as well as a `VisitFields` overload.
template std::optional<UserData_ClearInfo> FromJson(std::string_view);
template std::optional<UserData_BallSkin> FromJson(std::string_view);
template std::optional<UserData> FromJson(std::string_view);

}  // namespace zq
