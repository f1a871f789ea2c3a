#pragma once

#include <cstddef>
#include <memory>

#include "game/net/MSG_TYPE.h"
#include "game/net/MSG_paser.h"

namespace zq {

template <class Target>
class Ref;

/// Whatever sends requests or hears pushes. The client holds it weakly, so it may be destroyed at any time: its replies
/// then go to nobody. A copy is another receiver.
class NetEventReceiver {
public:
    virtual ~NetEventReceiver() { *m_identity = nullptr; }
    NetEventReceiver& operator=(const NetEventReceiver&) = delete;

    /// `reply` stands on the first field to read; it is empty for a change of the socket's state. Codes that mean
    /// nothing to the receiver are ignored, or passed to `STM::Default_Event`.
    virtual void Event(MSG_TYPE type, MSG_paser& reply) = 0;

protected:
    NetEventReceiver() = default;
    NetEventReceiver(const NetEventReceiver& /*original*/) {}

private:
    friend class NetSender;

    std::shared_ptr<NetEventReceiver*> m_identity = std::make_shared<NetEventReceiver*>(this);
};

/// Names a receiver without keeping it alive. It is never mistaken for a later receiver at the same address.
/// Callers pass `this`, a `ScriptNet`, a `Ref` or `nullptr`.
class NetSender {
public:
    NetSender() = default;
    NetSender(std::nullptr_t) {}
    NetSender(NetEventReceiver& receiver) : m_identity(receiver.m_identity) {}
    NetSender(NetEventReceiver* receiver) : m_identity(receiver ? receiver->m_identity : nullptr) {}
    template <class Receiver>
    NetSender(const Ref<Receiver>& receiver) : NetSender(receiver.Get()) {}

    /// Whether the receiver still exists.
    explicit operator bool() const { return m_identity && *m_identity; }
    bool operator==(const NetSender&) const = default;

    /// Does nothing when the receiver is gone.
    void Tell(MSG_TYPE type, MSG_paser& reply) const {
        if (*this) (*m_identity)->Event(type, reply);
    }
    /// The same, with a tokenizer of its own over `text`.
    void Tell(MSG_TYPE type, std::string_view text = {}) const {
        MSG_paser reply(text);
        Tell(type, reply);
    }

private:
    std::shared_ptr<NetEventReceiver*> m_identity;
};

}  // namespace zq
