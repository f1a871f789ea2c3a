/*
 * Carries out calls that were bound earlier, either as code or as a handler looked up by name in
 * the target's registered type. HandlerList::Run gives each Handler to Guarded to be run, and
 * Handler::operator() turns field arguments into text just before it calls the registered
 * function. Targets are weak references, so a handler may outlive its target.
 */
#include "engine/scene/Handler.h"

#include <fmt/core.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace zq {
namespace {

std::string ReadField(const FieldValue& value) {
    const TypeInfo& type = TypeRegistry::Of(*value.source);
    const FieldInfo* field = type.fields.Find(value.field);
    if (!field || !field->show) throw std::logic_error(fmt::format("{} has no text field {}", type.name, value.field));
    return field->show(*value.source);
}

}  // namespace

Handler::Handler(Ref<Behaviour> target, std::string name, std::vector<HandlerArgument> arguments)
    : m_target(target), m_name(std::move(name)), m_arguments(std::move(arguments)) {}

Handler::Handler(Ref<Behaviour> owner, std::function<void()> code) : m_target(owner), m_code(std::move(code)) {}

void Handler::operator()() const {
    if (!m_target) return;
    if (m_name.empty()) {
        // A copy, as the code may assign to the handler that runs it.
        if (const std::function<void()> code = m_code) code();
        return;
    }

    const HandlerInfo* handler = TypeRegistry::Of(*m_target).handlers.Find(m_name);
    // Spare arguments are accepted, but too few would leave a parameter without a value.
    if (!handler || handler->parameters.size() > m_arguments.size()) {
        throw std::logic_error(fmt::format("there is no handler {} for {} arguments", Name(), m_arguments.size()));
    }
    // Works on a copy so that the stored FieldValue remains and the next call reads the field
    // afresh.
    std::vector<HandlerArgument> arguments = m_arguments;
    for (HandlerArgument& argument : arguments) {
        if (const auto* field = std::get_if<FieldValue>(&argument)) argument = ReadField(*field);
    }
    handler->call(*m_target, arguments);
}

std::string Handler::Name() const {
    return m_target && !m_name.empty() ? m_target->TypeName() + "." + m_name : "";
}

HandlerList::HandlerList(const HandlerList& original) {
    for (const Handler& handler : original.m_handlers) {
        // Copying a Handler sends its references through CopyScope::Redirect, which pointers
        // captured in code never pass.
        if (!handler.IsCode()) m_handlers.push_back(handler);
    }
}

void HandlerList::Run() const {
    // Copies the vector and not the HandlerList, whose copy constructor would drop the handlers
    // that are code.
    for (const Handler& handler : std::vector(m_handlers)) Guarded(handler.Target().Get(), "a handler", handler);
}

}  // namespace zq
