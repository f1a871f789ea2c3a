#pragma once

#include "engine/ui/widgets/Widget.h"

namespace zq {

/// The top of a scene's picture: it scales its object so that everything below is measured in UI units, and is a widget
/// as large as the screen.
class UiRoot : public Widget {
public:
    static void Describe(Schema<UiRoot>& schema);

private:
    Vec2 NaturalSize() const override;
    void OnCreate() override;
};

}  // namespace zq
