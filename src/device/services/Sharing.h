#pragma once

#include <string>
#include <vector>

#include "base/ProcessWide.h"
#include "engine/graphics/Texture.h"

namespace zq::device {

/// Stands in for the share sheet and the mail composer: it shows what would be handed on, and sends nothing.
class Sharing : public ProcessWide<Sharing> {
public:
    struct Item {
        std::string text;
        /// Null for a text alone.
        TexturePtr image;
    };

    struct Mail {
        std::string subject;
        std::string htmlBody;
    };

    static void Share(Item item);
    static void Compose(Mail mail);

    // Oldest first.
    std::vector<Item> shared;
    std::vector<Mail> mails;
};

}  // namespace zq::device
