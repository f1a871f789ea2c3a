#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/Texture.h"

namespace zq {

class MSG_paser;

struct Obj_banner {
    std::string m_link_img;
    std::string m_link_move;
    std::string m_link_title;
    /// Null until it has been loaded.
    TexturePtr m_banner;
};

/// Reads a reply to the public value "event_urls": no more banners than it holds, whatever its count claims, and
/// nothing when that is no number. A reply with another name is logged, and read all the same.
std::optional<std::vector<Obj_banner>> ReadEventBanners(MSG_paser& reply);

}  // namespace zq
