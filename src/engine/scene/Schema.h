#pragma once

#include <type_traits>
#include <utility>

#include "base/Numbers.h"
#include "engine/scene/FieldSource.h"
#include "engine/scene/TypeRegistry.h"

/// Registers a behaviour type under its class name; written once, in its source file. If the type has a public
/// `static void Describe(Schema<Type>& schema)`, that lists what content may set and call:
///
///     ZQ_BEHAVIOUR(OfferCountdown);
///
///     void OfferCountdown::Describe(Schema<OfferCountdown>& schema) {
///         schema.Field(ZQ_MEMBER(m_label));
///         schema.Handler(ZQ_MEMBER(Accept));
///     }
#define ZQ_BEHAVIOUR(Type) [[maybe_unused]] static const bool kIsRegistered##Type = ::zq::Schema<Type>::Register()

/// Inside `Describe`: a member's name and its pointer, as two arguments.
#define ZQ_MEMBER(name) #name, &std::remove_reference_t<decltype(schema)>::Described::name

namespace zq {

// Members are kept as members of `Behaviour`, so that this code is compiled once for each type of field rather than
// once for each field of each class.
namespace schema_detail {

template <class Member>
FieldInfo DataField(Member Behaviour::*member) {
    FieldInfo field{[member](Behaviour& target, const FieldSource& source) { ReadField(source, target.*member); }};
    if constexpr (std::is_same_v<Member, std::string>) {
        field.show = [member](const Behaviour& target) { return target.*member; };
    } else if constexpr (std::is_same_v<Member, int>) {
        field.show = [member](const Behaviour& target) { return std::to_string(target.*member); };
    }
    return field;
}

template <class Parameter>
FieldInfo SetterField(void (Behaviour::*setter)(Parameter)) {
    return {[setter](Behaviour& target, const FieldSource& source) {
        using Plain = std::decay_t<Parameter>;
        std::conditional_t<std::is_same_v<Plain, std::string_view>, std::string, Plain> value{};
        ReadField(source, value);
        (target.*setter)(std::move(value));
    }};
}

inline FieldInfo SetterField(void (Behaviour::*reader)(const FieldSource&)) {
    return {[reader](Behaviour& target, const FieldSource& source) { (target.*reader)(source); }};
}

template <class Parameter>
constexpr bool kIsObject = std::is_same_v<std::decay_t<Parameter>, Ref<SceneObject>>;

template <class Parameter>
auto Convert(const HandlerArgument& argument) {
    using Plain = std::decay_t<Parameter>;
    if constexpr (kIsObject<Plain>) {
        return std::get<Ref<SceneObject>>(argument);
    } else if constexpr (std::is_same_v<Plain, bool>) {
        return ParseBool(std::get<std::string>(argument));
    } else if constexpr (std::is_same_v<Plain, float>) {
        return ParseFloat(std::get<std::string>(argument));
    } else if constexpr (std::is_same_v<Plain, int> || std::is_enum_v<Plain>) {
        return static_cast<Plain>(ParseInt(std::get<std::string>(argument)));
    } else {
        return std::get<std::string>(argument);
    }
}

template <class Method, class... Parameters>
HandlerInfo MakeHandler(Method method) {
    using enum HandlerInfo::Parameter;
    return {{(kIsObject<Parameters> ? Object : Text)...},
            [method](Behaviour& target, [[maybe_unused]] std::span<const HandlerArgument> arguments) {
                [&]<std::size_t... Index>(std::index_sequence<Index...>) {
                    (target.*method)(Convert<Parameters>(arguments[Index])...);
                }(std::index_sequence_for<Parameters...>());
            }};
}

}  // namespace schema_detail

/// The fields and handlers of one behaviour type that can be reached by name.
template <class Type>
class Schema {
public:
    using Described = Type;

    explicit Schema(TypeInfo& info) : m_info(info) {}

    static bool Register() {
        TypeInfo& info = TypeRegistry::Add(typeid(Type));
        if constexpr (std::is_default_constructible_v<Type>) {
            info.make = []() -> std::unique_ptr<Behaviour> { return std::unique_ptr<Behaviour>(new Type); };
        }
        if constexpr (std::is_copy_constructible_v<Type>) {
            info.copy = [](const Behaviour& original) {
                return std::unique_ptr<Behaviour>(new Type(static_cast<const Type&>(original)));
            };
        }
        Schema(info).DescribeIfAble();
        return true;
    }

    /// Takes over what a base class describes. Content may then also name this type's handlers as "Base.Handler".
    template <class Base>
    void Inherit() {
        static_assert(std::is_base_of_v<Base, Type>);
        m_info.kinds.push_back(TypeName(typeid(Base)));
        Schema<Base>(m_info).DescribeIfAble();
    }

    /// A data member of any type that `ReadField` knows.
    template <class Member, class Owner>
        requires std::is_object_v<Member>
    void Field(const char* name, Member Owner::*member) {
        m_info.fields[name] =
            schema_detail::DataField(static_cast<Member Behaviour::*>(static_cast<Member Type::*>(member)));
    }

    /// A field that is handed to a setter; one that takes the `FieldSource` reads the content by itself.
    template <class Parameter, class Owner>
    void Field(const char* name, void (Owner::*setter)(Parameter)) {
        m_info.fields[name] = schema_detail::SetterField(static_cast<void (Behaviour::*)(Parameter)>(setter));
    }

    /// An enumeration, written by name. `names` lists its values from 0 upwards.
    template <class Member, class Owner>
    void Choice(const char* name, Member Owner::*member, std::vector<std::string_view> names) {
        m_info.fields[name].read = [member, names = std::move(names)](Behaviour& target, const FieldSource& source) {
            static_cast<Owner&>(target).*member = static_cast<Member>(source.Choice(names));
        };
    }

    /// A method whose parameters are texts, numbers, flags or `Ref<SceneObject>`.
    template <class Result, class Owner, class... Parameters>
    void Handler(const char* name, Result (Owner::*method)(Parameters...)) {
        using Method = Result (Behaviour::*)(Parameters...);
        m_info.handlers[name] = schema_detail::MakeHandler<Method, Parameters...>(static_cast<Method>(method));
    }

    template <class Result, class Owner, class... Parameters>
    void Handler(const char* name, Result (Owner::*method)(Parameters...) const) {
        using Method = Result (Behaviour::*)(Parameters...) const;
        m_info.handlers[name] = schema_detail::MakeHandler<Method, Parameters...>(static_cast<Method>(method));
    }

private:
    template <class>
    friend class Schema;

    void DescribeIfAble() {
        if constexpr (requires { Type::Describe(*this); }) Type::Describe(*this);
    }

    TypeInfo& m_info;
};

}  // namespace zq
