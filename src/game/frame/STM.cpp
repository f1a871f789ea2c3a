/*
 * Gathers small helpers for the rest of the game: the back key, toasts, local notifications,
 * packaged files, stored strings, and text and angle conversions. Notifications and stored strings
 * are passed straight on to the platform. Is_PRESS_BACK differs in that it remembers a caller from
 * one call to the next.
 */
#include "game/frame/STM.h"

#include <cmath>
#include <filesystem>

#include "base/Log.h"
#include "base/Text.h"
#include "device/Application.h"
#include "device/Phone.h"
#include "device/network/WebRequest.h"
#include "device/services/Dialogs.h"
#include "device/storage/Preferences.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/Input.h"
#include "game/net/NetSocket.h"
#include "game/platform/NotificationManager.h"

namespace zq {

STM& STM::I() {
    static STM instance;
    return instance;
}

STM::STM() {
    device::Application::Current().keepsScreenAwake = true;
    // Looked up once, when the instance is made. If GUI_Mgr does not exist by then, this leaves
    // NET_SOCKET unset.
    if (const Ref<SceneObject> manager = SceneObject::Find("GUI_Mgr")) NET_SOCKET = manager->Get<NetSocket>();
}

// Reports the key one step late and to one caller only. While it counts as released, each caller
// overwrites the last and gets false, so the last to ask wins. Once that has passed, this caller
// gets true a single time.
bool STM::Is_PRESS_BACK(Ref<Behaviour> caller) {
    if (Input::KeyReleased(Key::Back)) {
        m_last_press_popup = caller;
        return false;
    }
    if (!m_last_press_popup || m_last_press_popup != caller) return false;
    m_last_press_popup = nullptr;
    return true;
}

void STM::ShowToast(std::string_view message, std::string_view title) {
    Log::Info("SHOW TOAST : {} - {}", message, title);
    if (device::Phone::Current().platform != device::Platform::Other) device::Dialogs::Toast(std::string(message));
}

void STM::Local_PUSH(const std::string& id, const std::string& title, const std::string& message, int seconds) {
    NotificationManager::ScheduleLocalNotification(id, title, message, seconds);
}

void STM::Local_PUSH_CancelAll() {
    NotificationManager::CancelAllLocalNotifications();
}

void STM::RequestLocalNotificationPermissions() {
    NotificationManager::RequestPermissions();
}

std::string STM::PATH_SA(std::string_view filePath) {
    return fmt::format("{}/{}", device::kStreamingAssetsAddress, filePath);
}

std::string STM::GetResource_String(const std::string& address) {
    // The calling thread waits here until the request is done. A failure throws with the address
    // and the error.
    device::WebRequest request = device::WebRequest::GetTrusted(address);
    while (!request.IsDone()) continue;
    if (!request.Error().empty()) throw std::runtime_error(fmt::format("{}: {}", address, request.Error()));
    return request.Bytes();
}

SoundClip STM::GetResource_Sound(const std::string& address) {
    // A clip is the name of a packaged sound, so the bytes only prove that there is one.
    GetResource_String(address);
    // An address that ends in /click.ogg gives the clip name click.
    return {std::filesystem::path(address).stem().string()};
}

void STM::SaveString(const std::string& key, const std::string& value) {
    device::Preferences::SetString(key, value);
}

std::string STM::LoadString(const std::string& key) {
    return device::Preferences::GetString(key);
}

std::string STM::ReplaceHtmlTag(std::string_view text, std::string_view replacement) {
    std::string plain;
    while (!text.empty()) {
        const std::size_t end = text.front() == '<' ? text.find('>') : std::string_view::npos;
        // A '<' without a later '>' and an empty "<>" stay as plain text.
        const bool isTag = end != std::string_view::npos && end > 1;
        plain += isTag ? replacement : text.substr(0, 1);
        text.remove_prefix(isTag ? end + 1 : 1);
    }
    // The longest run goes first: four breaks become one at once, while starting with the shortest
    // would leave two.
    for (const char* breaks : {"\r\n\r\n\r\n\r\n", "\r\n\r\n\r\n", "\r\n\r\n"}) plain = Replace(plain, breaks, "\r\n");
    return Replace(plain, "&nbsp;", " ");
}

float STM::VecToDeg(Vec3 vector) {
    // Ignores z and the length. The result lies between -180 and 180 degrees; {0, 1, 0} gives 90.
    return std::atan2(vector.y, vector.x) / kRadiansPerDegree;
}

Vec3 STM::DegToVec(float degrees) {
    return {Rotated({1, 0}, degrees), 0};
}

}  // namespace zq
