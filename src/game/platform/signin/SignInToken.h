#pragma once

#include <memory>
#include <string>

#include "engine/scene/Routine.h"

namespace zq {

/// Fetches the token that proves a social account of this `type` to the game server, which vouches for the stand-in
/// sign-ins on its web port. `token` stays empty when there is none to be had: offline, unanswered, or of a type that
/// no stand-in signs in to. `isUnanswered`, when given, tells the first two from an answer that is not a token.
Routine FetchSignInToken(std::string type, std::shared_ptr<std::string> token,
                         std::shared_ptr<bool> isUnanswered = nullptr);

}  // namespace zq
