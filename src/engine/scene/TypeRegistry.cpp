/*
 * Keeps one process-wide table of behaviour types, filled by Add and then searched by name or by
 * the dynamic type of a behaviour. Both searches end at the same TypeInfo, which lives in the name
 * map; the type map only points into it.
 */
#include "engine/scene/TypeRegistry.h"

#include <cstdlib>
#include <map>
#include <unordered_map>

#include <cxxabi.h>

#include "engine/scene/Behaviour.h"

namespace zq {
namespace {

struct Registry {
    // A std::map never moves its nodes, so the pointers in byType and the reference that Add
    // returns survive later additions.
    std::map<std::string, TypeInfo, std::less<>> byName;
    std::unordered_map<const std::type_info*, const TypeInfo*> byType;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

std::unique_ptr<Behaviour> TypeInfo::Copy(const Behaviour& original) const {
    if (!copy) throw std::logic_error(name + " cannot be copied");
    return copy(original);
}

TypeInfo& TypeRegistry::Add(const std::type_info& type) {
    const auto [entry, isNew] = TheRegistry().byName.try_emplace(TypeName(type));
    if (!isNew) throw std::logic_error("two behaviour types are named " + entry->first);
    TheRegistry().byType[&type] = &entry->second;
    entry->second.name = entry->first;
    entry->second.kinds = {entry->first};
    return entry->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const auto entry = TheRegistry().byName.find(name);
    return entry == TheRegistry().byName.end() ? nullptr : &entry->second;
}

const TypeInfo& TypeRegistry::Of(const Behaviour& behaviour) {
    // typeid looks through the base reference to the object's real class, so a derived type that
    // was never added is not mistaken for its parent.
    const auto entry = TheRegistry().byType.find(&typeid(behaviour));
    if (entry == TheRegistry().byType.end()) throw std::logic_error(behaviour.TypeName() + " lacks ZQ_BEHAVIOUR");
    return *entry->second;
}

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string_view name = demangled ? demangled.get() : type.name();
    // The search stops at the first '<', so colons within template arguments do not count:
    // a::Box<b::Item> becomes Box<b::Item>.
    const std::size_t lastColon = name.substr(0, name.find('<')).rfind(':');
    return std::string(lastColon == std::string_view::npos ? name : name.substr(lastColon + 1));
}

}  // namespace zq
