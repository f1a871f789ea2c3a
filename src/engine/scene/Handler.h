#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/Ref.h"

namespace zq {

class Behaviour;
class SceneObject;

/// An argument that is read from a described field of a behaviour when the call fires.
struct FieldValue {
    Ref<Behaviour> source;
    std::string field;
};

using HandlerArgument = std::variant<std::string, Ref<SceneObject>, FieldValue>;

/// A call that is bound now and made later. It does nothing once its target is gone.
class Handler {
public:
    /// Does nothing.
    Handler() = default;
    /// Calls the handler of that name in the target's schema. A name that it lacks throws when the call fires.
    Handler(Ref<Behaviour> target, std::string name, std::vector<HandlerArgument> arguments = {});
    /// Runs code, for as long as `owner` exists; so the code may capture the owner's `this`.
    Handler(Ref<Behaviour> owner, std::function<void()> code);

    explicit operator bool() const { return static_cast<bool>(m_target); }
    void operator()() const;

    Ref<Behaviour> Target() const { return m_target; }
    /// "Type.Handler"; empty for code.
    std::string Name() const;
    bool IsCode() const { return static_cast<bool>(m_code); }

private:
    Ref<Behaviour> m_target;
    std::string m_name;
    std::vector<HandlerArgument> m_arguments;
    std::function<void()> m_code;
};

/// The handlers of one event, in the order they were added; those of the template come first.
class HandlerList {
public:
    HandlerList() = default;
    /// A copy keeps the named handlers only: code would still act on the original.
    HandlerList(const HandlerList& original);
    HandlerList& operator=(const HandlerList&) = delete;

    void Add(Handler handler) { m_handlers.push_back(std::move(handler)); }
    void Add(Ref<Behaviour> owner, std::function<void()> code) { Add(Handler(owner, std::move(code))); }
    /// Ahead of those of the template.
    void AddFirst(Handler handler) { m_handlers.insert(m_handlers.begin(), std::move(handler)); }
    void Clear() { m_handlers.clear(); }

    /// Calls the handlers that the list holds at this moment, so they may change it. One that fails is logged, and the
    /// others still run.
    void Run() const;

    const std::vector<Handler>& Handlers() const { return m_handlers; }

private:
    std::vector<Handler> m_handlers;
};

}  // namespace zq
