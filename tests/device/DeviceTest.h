#pragma once

#include "../engine/EngineTest.h"
#include "device/Application.h"
#include "device/Services.h"
#include "support/TemporaryFolder.h"

namespace zq::test {

/// The device is made before the engine and outlives it.
struct DeviceOwner {
    TemporaryFolder folder;
    device::Services services{folder.Path()};
};

/// A device and an engine, without the game.
class DeviceTest : protected DeviceOwner, public EngineTest {};

}  // namespace zq::test
