#include "device/services/Notifications.h"

#include "base/Random.h"

namespace zq::device {

std::string Notifications::Book(Notification notification) {
    std::string id = std::to_string(SystemEntropy());
    Current().booked[id] = std::move(notification);
    return id;
}

}  // namespace zq::device
