/*
 * Brings work from other threads into the frame loop, polls the network state and keeps the push
 * registration in step with the player's settings. OnCreate starts listening for push tokens; each
 * token refreshes the topics and starts a routine that uploads it. Changes of the notification
 * option or the language refresh topics too, as long as the object is enabled. A frame first
 * empties the action queue and then polls reachability.
 */
#include "game/frame/ApplicationObject.h"

#include <deque>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "device/services/PushTopics.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "game/frame/G.h"
#include "game/frame/STD.h"
#include "game/frame/events/FrameEvents.h"
#include "game/frame/events/ScriptEventSystem.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/frame/toolkit/JsonHelper.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

using device::PushTopics;

constexpr double kReachabilityPollSeconds = 0.5;
constexpr double kPushIdRetrySeconds = 5;
constexpr int kSecondsPerHour = 3600;

/// The standard times of the world's zones, in hours from UTC.
constexpr double kBaseOffsets[] = {-12, -11, -10,  -9.5, -9,  -8,  -7,   -6,  -5, -4,    -3.5, -3, -2,
                                   -1,  0,   1,    2,    3,   3.5, 4,    4.5, 5,  5.5,   5.75, 6,  6.5,
                                   7,   8,   8.75, 9,    9.5, 10,  10.5, 11,  12, 12.75, 13,   14};

// Holds actions until the main thread takes them out, oldest first. The lock covers only the queue
// and is released before an action runs, so an action may push another one without a deadlock.
class ActionQueue {
public:
    // The action must not be empty, since OnFrame calls it without a test.
    void Push(std::function<void()> action) {
        const std::lock_guard lock(m_mutex);
        m_actions.push_back(std::move(action));
    }

    std::optional<std::function<void()>> Pop() {
        const std::lock_guard lock(m_mutex);
        if (m_actions.empty()) return {};
        std::function<void()> oldest = std::move(m_actions.front());
        m_actions.pop_front();
        return oldest;
    }

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_actions;
} ExecuteOnMainThreadQueue;

// Splits the absolute value and puts the sign in front, so the minus appears once: -12600 seconds
// with ':' give -03:30:00. Positive offsets carry no plus sign.
std::string OffsetText(int offsetSeconds, char separator) {
    const int seconds = std::abs(offsetSeconds);
    return fmt::format("{0}{1:02}{4}{2:02}{4}{3:02}", offsetSeconds < 0 ? "-" : "", seconds / kSecondsPerHour,
                       seconds / 60 % 60, seconds % 60, separator);
}

std::string ZoneTopic(int offsetSeconds) {
    return "timezone." + OffsetText(offsetSeconds, '_');
}

std::vector<std::string> GeneralTopics() {
    switch (device::Phone::Current().platform) {
        case device::Platform::Android: return {"all", "platform.android"};
        case device::Platform::Ios: return {"all", "platform.ios"};
        default: return {"all"};
    }
}

void OnMessageReceived(const PushTopics::Message& message) {
    if (!BuildSettings::IsTestBuild()) return;
    nlohmann::ordered_json fields = {{"From", message.from}};
    for (const auto& [key, value] : message.data) fields["Data"][key] = value;
    Log::Info("Received a new message from: {}", G::JsonSerializer().Serialize(fields));
}

}  // namespace

ZQ_BEHAVIOUR(ApplicationObject);

void ApplicationObject::ExecuteOnMainThread(std::function<void()> action) {
    ExecuteOnMainThreadQueue.Push(std::move(action));
}

void ApplicationObject::OnCreate() {
    const auto onToken = [self = Ref<ApplicationObject>(this)](const std::string& token) {
        if (self) self->OnTokenReceived(token);
    };
    PushTopics::Listen({onToken, OnMessageReceived});
}

void ApplicationObject::OnEnable() {
    G::EventSystem().RegisterListener<OnPushStateChanged>(this, &ApplicationObject::RefreshFcmSubscription);
    G::EventSystem().RegisterListener<OnLanguageChanged>(this, &ApplicationObject::RefreshFcmSubscriptionLanguage);
}

void ApplicationObject::OnDisable() {
    G::EventSystem().UnregisterListenerAll(this);
}

// The queue is drained to its end, so an action that a running one pushes still runs in this
// frame.
void ApplicationObject::OnFrame() {
    while (const auto action = ExecuteOnMainThreadQueue.Pop()) (*action)();
    PollReachability();
}

device::Reachability ApplicationObject::LastNetworkReachability() {
    PollReachability();
    return _lastNetworkReachability;
}

void ApplicationObject::PollReachability() {
    // The time starts at the lowest double, so the first call gets through. After that, calls
    // within half a second return here, which lets LastNetworkReachability poll on each request.
    if (Time::Unscaled() < _lastNetworkReachabilityCheckTime) return;
    _lastNetworkReachabilityCheckTime = Time::Unscaled() + kReachabilityPollSeconds;

    const device::Reachability reachability = device::Phone::Current().reachability;
    // The new value is stored before the event goes out, so a listener that asks for it gets the
    // new state. The first poll raises the event only if the state is not NotReachable.
    if (std::exchange(_lastNetworkReachability, reachability) == reachability) return;
    G::EventSystem().Trigger(OnInternetReachabilityChanged{reachability});
}

void ApplicationObject::RefreshFcmSubscription() {
    // Unsubscribing has to come first, as these lists cover topics that are subscribed again
    // below. With notifications off, nothing is added back.
    for (const std::string& topic : GeneralTopics()) PushTopics::Unsubscribe(topic);
    // 5.75 hours become 20700 seconds and so the topic timezone.05_45_00. The offset must be
    // written just as it was for subscribing, or the names would not match.
    for (const double hours : kBaseOffsets) PushTopics::Unsubscribe(ZoneTopic(RoundToInt(hours * kSecondsPerHour)));

    if (STD::I().OPTION_NOTI()) {
        for (const std::string& topic : GeneralTopics()) PushTopics::Subscribe(topic);
        PushTopics::Subscribe(ZoneTopic(Calendar::UtcOffset()));
        Log::Info("UtcOffset: {}", OffsetText(Calendar::UtcOffset(), ':'));
    }
    // Outside the condition, because the language topic must also be dropped when notifications
    // are off.
    RefreshFcmSubscriptionLanguage();
}

void ApplicationObject::RefreshFcmSubscriptionLanguage() {
    for (const auto& code : Net_ST::LanguageCodes()) PushTopics::Unsubscribe(fmt::format("language.{}", code));

    const std::string topic = "language." + Net_ST::I().m_LANG;
    // The player can choose a code that no system language has.
    PushTopics::Unsubscribe(topic);
    if (STD::I().OPTION_NOTI()) PushTopics::Subscribe(topic);
}

void ApplicationObject::OnTokenReceived(const std::string& token) {
    if (BuildSettings::IsTestBuild()) Log::Info("Received a registration token.");
    RefreshFcmSubscription();
    Start(UploadPushId(token));
}

// Waits for connection and login, sends the token and ends once the server has taken it. After a
// failure it pauses five seconds and goes back to the wait, as the connection may be lost by then.
// The token is a copy, since the caller's string need not live that long.
Routine ApplicationObject::UploadPushId(std::string token) {
    Net_ST& net = Net_ST::I();
    while (true) {
        co_await WaitUntil([&] { return net.IsConnect() && net.IsLoggedIn(); });
        ScriptNet sender;
        net.Call_PrivateValSet(sender, "push_id", token);
        const QueueObj reply = co_await net.Receive_Coroutine(sender);
        if (!reply.Failed()) co_return;
        co_await WaitForUnscaledSeconds(kPushIdRetrySeconds);
    }
}

}  // namespace zq
