#pragma once

#include <functional>
#include <set>
#include <string>

#include "base/OrderedMap.h"
#include "base/ProcessWide.h"

namespace zq::device {

/// Stands in for a push-messaging service. It contacts nobody and only keeps what it was told.
class PushTopics : public ProcessWide<PushTopics> {
public:
    struct Message {
        std::string from;
        OrderedMap<std::string, std::string> data;
    };

    struct Listener {
        std::function<void(const std::string& token)> onToken;
        std::function<void(const Message&)> onMessage;
    };

    /// The token arrives in the next frame, unless the service is silent.
    static void Listen(Listener listener);
    static void Subscribe(std::string topic) { Current().topics.insert(std::move(topic)); }
    static void Unsubscribe(const std::string& topic) { Current().topics.erase(topic); }

    /// As if it had been pushed.
    void Deliver(const Message& message) const;

    bool isSilent = false;
    std::set<std::string> topics;

private:
    Listener m_listener;
};

}  // namespace zq::device
