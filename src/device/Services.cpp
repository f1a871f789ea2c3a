#include "device/Services.h"

#include "device/Application.h"
#include "device/Phone.h"
#include "device/accounts/PlayerRecords.h"
#include "device/accounts/SocialNetwork.h"
#include "device/ads/AdNetworks.h"
#include "device/ads/ZoneAds.h"
#include "device/network/Network.h"
#include "device/services/Dialogs.h"
#include "device/services/InstallReferrer.h"
#include "device/services/Links.h"
#include "device/services/Movie.h"
#include "device/services/Notifications.h"
#include "device/services/Packages.h"
#include "device/services/PushTopics.h"
#include "device/services/Sharing.h"
#include "device/services/Wording.h"
#include "device/storage/DataFolder.h"
#include "device/storage/Preferences.h"

namespace zq::device {

struct Services::Members {
    explicit Members(const std::filesystem::path& dataFolder) : folder(dataFolder) {
        // Runs after every member below is built, so their constructors still find `uniqueId`
        // empty.
        phone.uniqueId = folder.DeviceId(preferences);
    }

    // Must stay above `preferences`, whose initialiser asks `DataFolder` for the path.
    DataFolder folder;
    Preferences preferences{DataFolder::Path() / "preferences.sqlite"};
    Phone phone;
    Application application;
    Network network;
    Wording wording;
    Dialogs dialogs;
    Links links;
    Movie movie;
    PushTopics pushTopics;
    Notifications notifications;
    Sharing sharing;
    Packages packages;
    InstallReferrer installReferrer;
    PlayerRecords playerRecords;
    SocialNetwork socialNetwork;
    AdNetworks adNetworks;
    ZoneAds zoneAds;
};

Services::Services(const std::filesystem::path& dataFolder) : m_members(std::make_unique<Members>(dataFolder)) {}
// Defined here because `std::unique_ptr` can delete `Members` only where the type is complete.
Services::~Services() = default;

}  // namespace zq::device
