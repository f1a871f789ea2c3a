#pragma once

#include <memory>
#include <string>

#include "base/ProcessWide.h"

namespace zq {

/// All engine services, in the order they depend on each other, and the frame that steps them.
/// It opens no window and no sound device; whoever owns it decides when to step and where to draw.
class Engine : public ProcessWide<Engine> {
public:
    explicit Engine(std::string resourceFolder);
    /// Tells the behaviours that the application quits and destroys every object while the services are still there.
    ~Engine();

    /// One sixtieth of a second: input, physics, behaviours, routines, frame end.
    void Step();

private:
    struct Services;
    std::unique_ptr<Services> m_services;
};

}  // namespace zq
