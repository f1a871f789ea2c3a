/*
 * Expands scenes and templates into plain nested objects, putting in the pieces they use. Build
 * makes one object: it first builds the object of the piece in use, then Lay puts the node's keys,
 * its "with" overlays and its children on top. Children come back to Build through AddRepeats and
 * AddIfWanted, so the use of pieces and the nesting of objects are one recursion. A slot flag on
 * the unfinished object marks where the next user's children go. PlanObjects loads the shared
 * pieces before it adds a job for each document, and the jobs then only read them.
 */
#include "pack/Pieces.h"

#include <algorithm>
#include <cctype>

#include "pack/Packers.h"

namespace zq::pack {
namespace {

// Nested children count as well as pieces within pieces. A piece that contains itself fails at the
// 65th nested Build instead of exhausting the stack.
constexpr int kDeepestNesting = 64;

/// An object while it is being put together.
struct Object {
    OrderedMap<std::string, Value> keys;
    std::vector<Object> children;
    /// Where the user of a piece gets its children.
    bool isSlot = false;
    Origin origin;

    // Children are searched before the object's own flag, so an open slot further down is
    // preferred.
    Object* FindSlot() {
        for (Object& child : children) {
            if (Object* slot = child.FindSlot()) return slot;
        }
        return isSlot ? this : nullptr;
    }

    /// The shallowest descendant of that name.
    Object* FindNamed(std::string_view name) {
        // Only descendants are tested, not the object itself; at equal depth the first in order
        // wins.
        for (std::vector<Object*> level{this}; !level.empty();) {
            std::vector<Object*> below;
            for (Object* parent : level) {
                for (Object& child : parent->children) {
                    const Value* own = child.keys.Find("name");
                    if (own && own->Text() == name) return &child;
                    below.push_back(&child);
                }
            }
            level = std::move(below);
        }
        return nullptr;
    }

    // "Panel/Title" takes the shallowest Panel and looks for Title below that one only. If it has
    // none, the result is null, even if another Panel has one.
    Object* FindPath(std::string_view path) {
        const std::size_t slash = path.find('/');
        Object* first = FindNamed(path.substr(0, slash));
        return first && slash != std::string_view::npos ? first->FindPath(path.substr(slash + 1)) : first;
    }

    // The slot flag is not written, so a slot that nobody filled leaves no trace in the packaged
    // object.
    Value ToValue() const {
        Value::Map entries(keys.begin(), keys.end());
        Value::List items;
        for (const Object& child : children) items.push_back(child.ToValue());
        if (!items.empty()) entries.emplace_back("children", Value(std::move(items), origin));
        return Value(std::move(entries), origin);
    }
};

// Expansion acts on these keys itself, and Lay keeps them out of the finished object.
bool IsDirective(std::string_view key) {
    constexpr std::string_view kDirectives[] = {"use",  "repeat", "when",     "unless",
                                                "slot", "with",   "children", "pieces"};
    return std::find(std::begin(kDirectives), std::end(kDirectives), key) != std::end(kDirectives);
}

// Maps are merged key by key at every depth; anything else, lists included, is replaced whole. {x:
// 1, y: 2} under {y: 3} gives {x: 1, y: 3}.
Value Merged(const Value& under, const Value& over) {
    if (!under.IsMap() || !over.IsMap()) return over;
    OrderedMap<std::string, Value> entries;
    for (const auto& [key, value] : under.Entries()) entries[key] = value;
    for (const auto& [key, value] : over.Entries()) entries[key] = Merged(entries[key], value);
    return Value(Value::Map(entries.begin(), entries.end()), over.Where());
}

void LayKey(Object& object, const std::string& key, const Value& value) {
    const bool isComponent = !key.empty() && std::isupper(static_cast<unsigned char>(key.front()));
    if (isComponent && value.IsText() && value.Text() == "remove") {
        if (!object.keys.Remove(key))
            throw ContentError(Value(key, value.Where()), "there is no such component to remove");
    } else {
        // A component given as empty text counts as an empty map. Laid over {size: 3} it keeps the
        // size, where the text itself would replace the whole map.
        const bool isBare = isComponent && value.IsText() && value.Text().empty();
        object.keys[key] = Merged(object.keys[key], isBare ? Value(Value::Map{}, value.Where()) : value);
    }
}

// Anything that is not text counts as true, even an empty list.
bool IsTrue(const Value& flag) {
    return flag.IsText() ? !flag.Text().empty() && flag.Text() != "false" && flag.Text() != "0" : true;
}

}  // namespace

// The state of a single Expand call. A throw leaves the depth raised, so an Expansion is not to be
// used again after one.
class Pieces::Expansion {
public:
    Expansion(const Pieces& shared, const Value* ownPieces) : m_shared(shared), m_ownPieces(ownPieces) {}

    /// With `keepsSlot`, the slot of the piece that the node uses stays open for whoever uses the node.
    Object Build(const Value& node, const Scope& scope, bool keepsSlot) {
        if (++m_depth > kDeepestNesting) throw ContentError(node, "pieces use each other without end");
        const Value* use = node.Find("use");
        const Value* piece = use ? &Find(scope.Fill(*use)) : nullptr;
        const Value* parameters = piece ? piece->Find("params") : nullptr;

        // The piece sees its own parameters and the theme, but not the scope of its user. Its slot
        // stays open so that Lay can put this node's children there.
        Object object = piece ? Build((*piece)["object"], Arguments(parameters, node, scope), true) : Object{};
        object.origin = node.Where();
        Lay(object, node, scope, parameters, keepsSlot || node.Find("slot"));
        // The object becomes the slot itself only if neither its piece nor its children left one
        // open.
        if (node.Find("slot") && !object.FindSlot()) object.isSlot = true;
        // A child that uses Button and has no name from anywhere is called "Button". The root of a
        // piece or document is left alone here, since its user or Expand names it.
        if (use && !keepsSlot && !object.keys.Contains("name")) object.keys["name"] = scope.Fill(*use);
        --m_depth;
        return object;
    }

private:
    // The document's own pieces come first and hide shared ones of the same name.
    const Value& Find(const Value& name) const {
        if (const Value* own = m_ownPieces ? m_ownPieces->Find(name.Text()) : nullptr) return *own;
        const auto shared = m_shared.m_pieces.find(name.Text());
        if (shared == m_shared.m_pieces.end()) throw ContentError(name, "no such piece");
        return shared->second;
    }

    Scope Arguments(const Value* parameters, const Value& node, const Scope& scope) const {
        Scope arguments(&m_shared.m_theme);
        if (!parameters) return arguments;
        for (const auto& [name, fallback] : parameters->Entries()) {
            const Value* given = node.Find(name);
            // A given value is filled in the user's scope, a default in the new one, so a default
            // can refer to parameters before it. With width: 10 and height: $width, a node that
            // gives width: 20 gets a height of 20 too.
            arguments.Set(name, given ? scope.Fill(*given) : arguments.Fill(fallback));
        }
        return arguments;
    }

    void Lay(Object& object, const Value& node, const Scope& scope, const Value* parameters, bool keepsSlot) {
        for (const auto& [key, value] : node.Entries()) {
            // Keys named like a parameter were used up by Arguments and do not belong on the
            // object.
            if (!IsDirective(key) && !(parameters && parameters->Find(key))) LayKey(object, key, scope.Fill(value));
        }
        // Overlays come before the children, so that a path finds objects of the piece and not a
        // child of the same name added by this node.
        if (const Value* with = node.Find("with")) {
            for (const auto& [path, overlay] : with->Entries()) {
                Object* inner = object.FindPath(path);
                if (!inner) throw ContentError(Value(path, overlay.Where()), "the piece has no such object");
                Lay(*inner, overlay, scope, nullptr, true);
            }
        }

        Object* slot = object.FindSlot();
        // Closed before the children are added, so that an open slot found below afterwards must
        // have come from one of them.
        if (slot) slot->isSlot = false;
        // The reference stays valid while children are added, since only the parent's own list
        // grows, not the list that holds the parent.
        Object& parent = slot ? *slot : object;
        if (const Value* children = node.Find("children")) {
            // Children that were handed down as a parameter have been filled already.
            const Value list = children->IsText() ? scope.Fill(*children) : *children;
            for (const Value& child : list.Items()) AddRepeats(parent, child, scope);
        }
        // If a new child brought an open slot, that one takes over; otherwise this slot opens
        // again and later children follow the present ones.
        if (slot && keepsSlot && !slot->FindSlot()) slot->isSlot = true;
    }

    void AddRepeats(Object& parent, const Value& node, const Scope& scope) {
        const Value* repeat = node.Find("repeat");
        if (!repeat) return AddIfWanted(parent, node, scope);

        const Value items = scope.Fill(*repeat);
        // A list gives one turn for each item, a number that many: 3 makes turns with $i at 0, 1
        // and 2, and zero makes none.
        const int count = items.IsList() ? static_cast<int>(items.Items().size()) : items.Int();
        for (int index = 0; index < count; ++index) {
            Scope turn(&scope);
            turn.Set("i", Value(std::to_string(index), items.Where()));
            if (items.IsList()) turn.Set("item", items.Items()[index]);
            // The entries of a map item become names of their own, so {icon: star} can be read as
            // $icon. They are set last and would replace "i" or "item".
            if (items.IsList() && items.Items()[index].IsMap()) turn.SetAll(items.Items()[index]);
            AddIfWanted(parent, node, turn);
        }
    }

    // Both conditions are filled in the scope of the turn and before Build, so a node left out
    // never has its pieces looked up. "unless: $i" keeps only the first turn, as "0" is false and
    // "1" is true.
    void AddIfWanted(Object& parent, const Value& node, const Scope& scope) {
        const Value* when = node.Find("when");
        const Value* unless = node.Find("unless");
        if (unless && IsTrue(scope.Fill(*unless))) return;
        if (!when || IsTrue(scope.Fill(*when))) parent.children.push_back(Build(node, scope, false));
    }

    const Pieces& m_shared;
    const Value* m_ownPieces;
    int m_depth = 0;
};

// Shared pieces have one set of names across their files, so a second file cannot silently replace
// a piece.
void Pieces::Add(const Value& pieces) {
    for (const auto& [name, piece] : pieces.Entries()) {
        if (!m_pieces.emplace(name, piece).second)
            throw ContentError(Value(name, piece.Where()), "this piece exists already");
    }
}

Value Pieces::Expand(const Value& document, const std::string& name) const {
    Object object = Expansion(*this, document.Find("pieces")).Build(document, m_theme, true);
    // Only a name in the document itself beats the file's name; one inherited from the piece it
    // uses is overwritten.
    if (!document.Find("name")) object.keys["name"] = Value(name, document.Where());
    return object.ToValue();
}

void PlanObjects(Plan& plan) {
    const Sources& sources = plan.sources;
    // Each job holds a share of the pieces, because they run after this function has returned.
    const auto pieces = std::make_shared<Pieces>(Scope::Theme(sources));
    std::vector<std::string> shared = sources.List("pieces", ".yaml");
    for (const std::string& file : shared) pieces->Add(sources.ReadYaml(file));
    // Any document may use any shared piece, so a change to one of these files redoes all scenes
    // and templates.
    shared.emplace_back(Scope::kThemeFile);

    for (const char* folder : {"scenes", "templates"}) {
        for (const std::string& file : sources.List(folder, ".yaml")) {
            plan.jobs.push_back({file, shared, [&sources, pieces, file] {
                                     const Value object =
                                         pieces->Expand(sources.ReadYaml(file), std::filesystem::path(file).stem());
                                     return Files{{NameWithin(file, "") + ".object", object.Encode()}};
                                 }});
            // Added to this job's copy of the list, so that other documents do not depend on this
            // file.
            plan.jobs.back().inputs.push_back(file);
        }
    }
}

}  // namespace zq::pack
