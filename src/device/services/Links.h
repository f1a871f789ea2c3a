#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/ProcessWide.h"

namespace zq::device {

/// The one way out to other programs.
class Links : public ProcessWide<Links> {
public:
    /// Hands web and mail links to the desktop and shows a stand-in sheet for a store link. Anything else is refused
    /// and logged.
    static bool Open(const std::string& url);

    /// Runs the desktop's opener, without a shell.
    static void OpenOnDesktop(const std::string& url);

    /// Nothing leaves the process until this is set.
    std::function<void(const std::string&)> opener;
    /// What was accepted, oldest first.
    std::vector<std::string> opened;
};

}  // namespace zq::device
