/*
 * Lets a link out of the game by its scheme. Open refuses what it does not know, records the rest
 * in `opened`, and then either shows a sheet for a store link or passes the link to the `opener`
 * callback and reports the game as left. OpenOnDesktop starts a separate program and does not wait
 * for it.
 */
#include "device/services/Links.h"

#include <algorithm>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Log.h"
#include "base/Text.h"
#include "device/Application.h"
#include "device/services/Sheet.h"
#include "device/services/Wording.h"

namespace zq::device {

bool Links::Open(const std::string& url) {
    const std::string lowered = ToLower(url);
    const auto beginsWith = [&](std::initializer_list<std::string_view> schemes) {
        return std::any_of(schemes.begin(), schemes.end(),
                           [&](std::string_view scheme) { return lowered.starts_with(scheme); });
    };
    const bool isStore = beginsWith({"market://", "itms-apps://"});
    // The byte is unsigned because UTF-8 bytes from 0x80 up would be negative as signed chars and
    // count as controls.
    const bool hasControls = std::any_of(url.begin(), url.end(), [](unsigned char byte) { return byte < ' '; });
    if (hasControls || !(isStore || beginsWith({"http://", "https://", "mailto:"}))) {
        Log::Warning("Refused to open the link \"{}\"", url);
        return false;
    }

    Current().opened.push_back(url);
    if (isStore) {
        Sheet::Show({.title = "앱 스토어",
                     .text = Wording::Of("휴대폰이라면 스토어의 이 페이지가 열립니다:\n{0}", url),
                     .pausesGame = true});
    } else {
        if (Current().opener) Current().opener(url);
        Application::Leave(Application::Absence::InBrowser);
    }
    return true;
}

void Links::OpenOnDesktop(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    // posix_spawnp wants mutable, null-terminated arguments, hence the local strings.
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        Log::Warning("Cannot run {} to open {}", program, url);
        return;
    }
    // It may stay for as long as the browser does.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace zq::device
