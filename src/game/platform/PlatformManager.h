#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// The hub of the sign-in and game services. The one instance is `G::Platform()`.
class PlatformManager : public Behaviour {};

}  // namespace zq
