/*
 * Turns the scene's object tree into an ordered list of drawing commands. Gathering walks the tree
 * from the root, carrying the inherited appearance down, and notes each visible widget with its
 * sort key; it then paints the widgets in key order. CaptureScreen sends the same list to a
 * bitmap.
 */
#include "engine/ui/Painter.h"

#include <algorithm>

#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Rasteriser.h"
#include "engine/scene/Screen.h"
#include "engine/ui/widgets/Widget.h"

namespace zq {
namespace {

/// The widgets of the scene that can be seen, and the order to draw them in.
class Gathering {
public:
    void Paint(DrawList& list) {
        m_found.clear();
        m_order.clear();
        m_layerCount = 0;
        Gather(SceneObject::SceneRoot(), Appearance::OfScene(), 0);
        if (!std::is_sorted(m_order.begin(), m_order.end())) std::sort(m_order.begin(), m_order.end());

        for (const Place& place : m_order) {
            const Appearance& appearance = m_found[place.index];
            appearance.widget->Paint(list, appearance);
        }
    }

private:
    // Compared field by field in the order of declaration. The index, which is the order of the
    // walk, settles ties, so no two places are equal and an unstable sort gives a fixed result.
    struct Place {
        int layerDepth;
        int layer;
        int depth;
        int index;

        auto operator<=>(const Place&) const = default;
    };

    void Gather(const SceneObject& parent, const Appearance& inherited, int inheritedLayer) {
        for (const auto& object : parent.ChildList()) {
            if (!object->IsActive()) continue;
            Appearance appearance = inherited;
            appearance.Enter(*object);
            // Skips the whole branch, not just this object.
            if (appearance.alpha < Widget::kFaintestAlpha) continue;

            // Each object that enters a new layer gets the next number, and its descendants share
            // it. Two sibling panels get 1 and 2: at equal layerDepth, all of the first is drawn
            // before any of the second, whatever their depths.
            const int layer = appearance.layer == inherited.layer ? inheritedLayer : ++m_layerCount;
            if (appearance.widget) {
                m_order.push_back({appearance.layerDepth, layer, appearance.depth, static_cast<int>(m_found.size())});
                m_found.push_back(appearance);
            }
            Gather(*object, appearance, layer);
        }
    }

    std::vector<Appearance> m_found;
    std::vector<Place> m_order;
    int m_layerCount = 0;
};

}  // namespace

void PaintScene(DrawList& list) {
    static Gathering gathering;  // Only so that its lists keep their room from frame to frame.
    list.Clear(Screen::Size(), Camera::Background());
    gathering.Paint(list);
}

TexturePtr CaptureScreen() {
    DrawList list;
    PaintScene(list);
    Bitmap bitmap(Screen::Width(), Screen::Height());
    Rasterise(list, bitmap);
    return Texture::FromBitmap(std::move(bitmap));
}

}  // namespace zq
