/*
 * Turns values from content into typed fields and looks up the objects and behaviours they name,
 * starting from the owner they were written on. The ReadField overloads convert plain values
 * directly and groups of numbers through ReadNumbers. Names go through FindObject and
 * FindBehaviour, which share the level-by-level search in NearestMatches and treat a tie between
 * objects as an error. NamedHandler builds on both, so the objects and components it names must
 * exist before it is called.
 */
#include "engine/scene/FieldSource.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Text.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/TypeRegistry.h"

namespace zq {
namespace {

constexpr std::string_view kTemplatePrefix = "template:";

// Matches whole names from the end of the path upwards, so a path may start at any depth. For
// "Panel/Button" an object named Button leaves "Panel/", and its parent must then match "Panel".
// The slash check keeps Button from matching "BigButton", where "Big" is left over.
bool PathEndsWith(const SceneObject& object, std::string_view path) {
    if (!path.ends_with(object.Name())) return false;
    path.remove_suffix(object.Name().size());
    if (path.empty()) return true;
    return path.back() == '/' && object.Parent() && PathEndsWith(*object.Parent(), path.substr(0, path.size() - 1));
}

/// The matches that lie least deep under the first of `owner` and its ancestors to have any.
std::vector<SceneObject*> NearestMatches(SceneObject& owner, const std::function<bool(SceneObject&)>& matches) {
    // Each wider scope walks the subtree already searched once more, which cannot change the
    // answer because it held no match.
    for (SceneObject* scope = &owner; scope; scope = scope->Parent().Get()) {
        for (std::vector<SceneObject*> level{scope}; !level.empty();) {
            std::vector<SceneObject*> found;
            std::vector<SceneObject*> below;
            for (SceneObject* object : level) {
                if (matches(*object)) found.push_back(object);
                for (const auto& child : object->ChildList()) below.push_back(child.get());
            }
            // The whole level is tested before returning, so callers can see a tie between objects
            // of equal depth.
            if (!found.empty()) return found;
            level = std::move(below);
        }
    }
    return {};
}

// A component fits when the kind is anywhere in its registered list of kinds, and the first in
// component order wins when several fit.
Behaviour* ComponentOfKind(const SceneObject& object, std::string_view kind) {
    for (const auto& component : object.ComponentList()) {
        const std::vector<std::string>& kinds = TypeRegistry::Of(*component).kinds;
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) return component.get();
    }
    return nullptr;
}

/// Cuts `text` at the separator and answers what stood before it; nothing when there is no separator.
std::string_view TakeUpTo(std::string_view& text, std::size_t separator) {
    // Without a separator the text stays whole, so a name with no object part goes on intact to
    // the next split.
    if (separator == std::string_view::npos) return {};
    const std::string_view head = text.substr(0, separator);
    text.remove_prefix(separator + 1);
    return head;
}

std::vector<float> ReadNumbers(const Value& value, std::size_t fewest, std::size_t most) {
    // A single number stands for every component, so "2" read for a Vec3 gives 2, 2, 2, including
    // z.
    if (value.IsText()) return std::vector(most, value.Float());
    if (value.Items().size() < fewest || value.Items().size() > most) {
        throw ContentError(value, fmt::format("expected {} numbers", most));
    }
    std::vector<float> numbers;
    for (const Value& item : value.Items()) numbers.push_back(item.Float());
    return numbers;
}

}  // namespace

SceneObject& FieldSource::FindObject(std::string_view name) const {
    if (name == ".") return m_owner;
    if (name.starts_with(kTemplatePrefix)) {
        // A ContentError from the template passes through unchanged, while any other runtime error
        // is rethrown against this value, so that the report points at the name that asked for the
        // template.
        try {
            return *LoadTemplate(name.substr(kTemplatePrefix.size()));
        } catch (const ContentError&) {
            throw;
        } catch (const std::runtime_error& error) {
            throw ContentError(m_value, error.what());
        }
    }
    const auto found = NearestMatches(m_owner, [&](SceneObject& object) { return PathEndsWith(object, name); });
    if (found.size() == 1) return *found.front();
    throw ContentError(m_value, found.empty() ? "no object has this name" : "several objects have this name");
}

Behaviour& FieldSource::FindBehaviour(std::string_view objectName, std::string_view type) const {
    if (!objectName.empty()) {
        if (Behaviour* behaviour = ComponentOfKind(FindObject(objectName), type)) return *behaviour;
        throw ContentError(m_value, "that object has no such behaviour");
    }
    // Without an object name the owner and its ancestors come first, so a behaviour higher up
    // beats one in a child. Only when none of them has the type does the search go down through
    // descendants, where two objects at the same depth are an error.
    for (SceneObject* object = &m_owner; object; object = object->Parent().Get()) {
        if (Behaviour* behaviour = ComponentOfKind(*object, type)) return *behaviour;
    }
    const auto found = NearestMatches(m_owner, [&](SceneObject& object) { return ComponentOfKind(object, type); });
    if (found.size() == 1) return *ComponentOfKind(*found.front(), type);
    throw ContentError(m_value, found.empty() ? "no object has this behaviour" : "several objects have this behaviour");
}

// For "Door:Mover.Slide(fast, @speed)" the words become "fast" and " @speed", and the rest splits
// into Door, Mover and Slide. The handler and its argument count are checked here, so a bad name
// fails when it is read and not when the call fires.
Handler FieldSource::NamedHandler() const {
    std::string_view name = m_value.Text();
    std::vector<std::string> words;
    // The arguments come off first, so a colon or dot inside them is not taken for a separator of
    // the name. The 2 leaves out both parentheses.
    if (const std::size_t open = name.find('('); open != std::string_view::npos && name.ends_with(')')) {
        words = Split(name.substr(open + 1, name.size() - open - 2), ",");
        name = name.substr(0, open);
    }
    // The last colon is the separator because the object part can hold one itself, as in
    // "template:Door:Mover.Slide", where the object is "template:Door".
    const std::string_view objectName = TakeUpTo(name, name.rfind(':'));
    const std::string_view typeName = TakeUpTo(name, name.find('.'));

    Behaviour& target = FindBehaviour(objectName, typeName);
    const TypeInfo& type = TypeRegistry::Of(target);
    const HandlerInfo* handler = type.handlers.Find(name);
    if (!handler) throw ContentError(m_value, type.name + " has no such handler");
    if (handler->parameters.size() != words.size()) {
        throw ContentError(m_value, fmt::format("this handler takes {} arguments", handler->parameters.size()));
    }

    std::vector<HandlerArgument> arguments;
    // The number of arguments made so far is also the index of the next word, which stays in range
    // because the sizes were found equal above. Objects are looked up now and kept as references,
    // whereas an @field is only checked now and gets its text at each call. That field must belong
    // to the target's own type.
    for (const HandlerInfo::Parameter parameter : handler->parameters) {
        const std::string word(Trim(words[arguments.size()]));
        if (parameter == HandlerInfo::Parameter::Object) {
            arguments.emplace_back(Ref<SceneObject>(FindObject(word)));
        } else if (word.starts_with('@')) {
            const FieldInfo* field = type.fields.Find(word.substr(1));
            if (!field || !field->show) throw ContentError(m_value, type.name + " has no such text field");
            arguments.emplace_back(FieldValue{target, word.substr(1)});
        } else {
            arguments.emplace_back(word);
        }
    }
    return {target, std::string(name), std::move(arguments)};
}

// The result is an index into `names`, so a caller that turns it into an enumerator must keep both
// in the same order.
int FieldSource::Choice(std::span<const std::string_view> names) const {
    const auto found = std::find(names.begin(), names.end(), m_value.Text());
    if (found == names.end()) throw ContentError(m_value, fmt::format("expected one of {}", fmt::join(names, ", ")));
    return static_cast<int>(found - names.begin());
}

void FieldSource::ThrowLacks(const std::type_info& component) const {
    throw ContentError(m_value, "this object has no " + TypeName(component));
}

void ReadField(const FieldSource& source, bool& field) {
    field = source.Content().Bool();
}

void ReadField(const FieldSource& source, int& field) {
    field = source.Content().Int();
}

void ReadField(const FieldSource& source, float& field) {
    field = source.Content().Float();
}

void ReadField(const FieldSource& source, std::string& field) {
    field = source.Content().Text();
}

void ReadField(const FieldSource& source, Vec2& field) {
    const std::vector<float> numbers = ReadNumbers(source.Content(), 2, 2);
    field = {numbers[0], numbers[1]};
}

void ReadField(const FieldSource& source, Vec3& field) {
    const std::vector<float> numbers = ReadNumbers(source.Content(), 2, 3);
    // The old z is read before the assignment, so [1, 2] on a field whose z is 5 gives 1, 2, 5.
    field = {numbers[0], numbers[1], numbers.size() > 2 ? numbers[2] : field.z};
}

void ReadField(const FieldSource& source, Rect& field) {
    const std::vector<float> numbers = ReadNumbers(source.Content(), 4, 4);
    field = {{numbers[0], numbers[1]}, {numbers[2], numbers[3]}};
}

void ReadField(const FieldSource& source, Color& field) {
    const std::string_view text = source.Content().Text();
    // A missing '#' and bad digits both end as no colour, so one message covers them.
    const std::optional<Color> color = text.starts_with('#') ? Color::FromHex(text.substr(1)) : std::nullopt;
    if (!color) throw ContentError(source.Content(), "expected a colour such as \"#1fbf94\"");
    field = *color;
}

// Recursion flattens nested lists. Handlers are appended without clearing the field, so those it
// already holds stay ahead, and empty text adds nothing.
void ReadField(const FieldSource& source, HandlerList& field) {
    if (source.Content().IsList()) {
        for (const Value& item : source.Content().Items()) ReadField(source.Within(item), field);
    } else if (!source.Content().Text().empty()) {
        field.Add(source.NamedHandler());
    }
}

void ReadField(const FieldSource& source, Ref<SceneObject>& field) {
    // Empty text skips the assignment, so the field keeps what it held.
    if (!source.Content().Text().empty()) field = source.Object();
}

}  // namespace zq
