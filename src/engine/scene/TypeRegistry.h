#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Handler.h"

namespace zq {

class Behaviour;
class FieldSource;

struct FieldInfo {
    std::function<void(Behaviour&, const FieldSource&)> read;
    /// The present value as a handler's argument; set for texts and whole numbers.
    std::function<std::string(const Behaviour&)> show;
};

struct HandlerInfo {
    enum class Parameter { Text, Object };

    std::vector<Parameter> parameters;
    std::function<void(Behaviour&, std::span<const HandlerArgument>)> call;
};

/// What content and handlers can do with one behaviour type. A `Schema` fills it.
struct TypeInfo {
    /// Throws for a type that cannot be copied.
    std::unique_ptr<Behaviour> Copy(const Behaviour& original) const;

    std::string name;
    /// Its own name and those of the types that it inherits from.
    std::vector<std::string> kinds;
    std::unique_ptr<Behaviour> (*make)() = nullptr;
    std::unique_ptr<Behaviour> (*copy)(const Behaviour&) = nullptr;
    OrderedMap<std::string, FieldInfo> fields;
    OrderedMap<std::string, HandlerInfo> handlers;
};

namespace TypeRegistry {

TypeInfo& Add(const std::type_info& type);
/// Null for a name that no type has.
const TypeInfo* Find(std::string_view name);
/// Throws for a type that is not registered.
const TypeInfo& Of(const Behaviour& behaviour);

}  // namespace TypeRegistry

/// The name of a type without its namespaces.
std::string TypeName(const std::type_info& type);

}  // namespace zq
