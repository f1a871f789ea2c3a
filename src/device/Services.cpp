#include "device/Services.h"

#include "device/Application.h"
#include "device/Phone.h"
#include "device/network/Network.h"
#include "device/services/Dialogs.h"
#include "device/services/Links.h"
#include "device/services/Movie.h"
#include "device/services/Notifications.h"
#include "device/services/PushTopics.h"
#include "device/storage/DataFolder.h"
#include "device/storage/Preferences.h"

namespace zq::device {

struct Services::Members {
    explicit Members(const std::filesystem::path& dataFolder) : folder(dataFolder) {
        phone.uniqueId = folder.DeviceId();
    }

    DataFolder folder;
    Preferences preferences{DataFolder::Path() / "preferences.sqlite"};
    Phone phone;
    Application application;
    Network network;
    Dialogs dialogs;
    Links links;
    Movie movie;
    Notifications notifications;
    PushTopics pushTopics;
};

Services::Services(const std::filesystem::path& dataFolder) : m_members(std::make_unique<Members>(dataFolder)) {}
Services::~Services() = default;

}  // namespace zq::device
