/*
 * Keeps one listener, and answers it with a token derived from the phone's id.
 */
#include "device/services/PushTopics.h"

#include "base/Codecs.h"
#include "device/Application.h"
#include "device/Phone.h"

namespace zq::device {

void PushTopics::Listen(Listener listener) {
    Current().m_listener = std::move(listener);
    Application::Post([] {
        // Read when the posted call runs, so a listener or silence set after Listen still counts.
        const PushTopics& service = Current();
        if (service.isSilent || !service.m_listener.onToken) return;
        service.m_listener.onToken("stand-in-" + ToHex(Md5("push" + Phone::Current().uniqueId)));
    });
}

void PushTopics::Deliver(const Message& message) const {
    if (m_listener.onMessage) m_listener.onMessage(message);
}

}  // namespace zq::device
