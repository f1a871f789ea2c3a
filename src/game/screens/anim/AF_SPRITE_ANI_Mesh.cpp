// From the keyframes of the selected animation to the mesh of one frame.

#include "game/screens/anim/AF_SPRITE_ANI.h"

#include <algorithm>

#include "base/Numbers.h"
#include "game/screens/anim/SxMatrix.h"

namespace zq {
namespace {

using TICK = AF_SPRITE_DATA::TICK;
using LAYER = AF_SPRITE_DATA::LAYER;
/// Top left, top right, bottom left, bottom right.
using Corners = std::array<Mesh::Vertex, 4>;

/// The keyframe that is joined to the next one across that frame. Null when the layer shows nothing there.
const TICK* KeyframeAt(const LAYER& layer, float frame) {
    const std::vector<TICK>& ticks = layer.TICK_ARRAY;
    // The keyframes must be in rising order, as the walk stops at the first one after `frame`. A
    // linked keyframe at 10 followed by one at 20 covers 10 up to, but not including, 20. The last
    // keyframe is never returned; it only closes the span before it.
    for (std::size_t index = 0; index + 1 < ticks.size() && frame >= static_cast<float>(ticks[index].FRAME); ++index) {
        if (ticks[index].LINKNEXT && frame < static_cast<float>(ticks[index + 1].FRAME)) return &ticks[index];
    }
    return nullptr;
}

/// How many modules on from its own a layer with that tag has stepped.
std::int64_t FlipBookStep(int tag, std::int64_t over) {
    enum Mode { Forward = 1, Backward, ForthAndBack };
    // The tag packs three numbers: the mode in the millions, the module count in the middle three
    // digits and the frames per step in the last three. So 3004002 goes forth and back over 4
    // modules, with 2 frames for each.
    const int framesPerStep = tag % 1000;
    const int count = tag / 1000 % 1000;
    if (framesPerStep < 1 || count < 2) return 0;

    const std::int64_t steps = over / framesPerStep;
    const int period = 2 * count - 2;
    switch (tag / 1'000'000) {
        case Forward: return steps % count;
        // With 4 modules this gives 3, 2, 1, 0 and then 3 again.
        case Backward: return count - 1 - steps % count;
        // With 4 modules the period is 6, and the steps run 0, 1, 2, 3, 2, 1 and back to 0, so
        // neither end is shown twice in a row.
        case ForthAndBack: return std::min(steps % period, period - steps % period);
        default: return 0;
    }
}

Color Tinted(const TICK& tick, Color tint) {
    const auto level = [&](std::size_t channel, float factor) {
        // A level of 200 with a factor of 0.5 gives 100; with a factor of 2 it is held at 255.
        return std::clamp(TruncateToInt(static_cast<float>(tick.COLOR[channel]) * factor), 0, 255);
    };
    return Color::FromBytes(level(0, tint.r), level(1, tint.g), level(2, tint.b), level(3, tint.a));
}

Corners PlaceCorners(const AF_SPRITE_DATA& file, const AF_SPRITE_DATA::MODULE& module, const TICK& tick, Color color) {
    SxMatrix matrix;
    matrix.SetMatrix(tick.SCALE.x, tick.SCALE.y, tick.ROT, tick.FLIP_X, tick.FLIP_Y);
    const Vec2 pivot = Vec2(module.L, module.T) + Vec2(module.CX, module.CY);
    const auto corner = [&](Vec2 pixel, Vec2 offset) {
        // Pixels count down from the top of the image while positions and texture coordinates
        // count up, so both are flipped: pixel row 64 of 256 has the coordinate 0.75. The
        // keyframe's corner offset is added before the matrix is applied.
        return Mesh::Vertex{matrix.Translate(tick.POS, Vec2(pixel.x - pivot.x, pivot.y - pixel.y) + offset),
                            {pixel.x / file.img_Width, 1 - pixel.y / file.img_Height},
                            color};
    };
    return {corner({module.L, module.T}, tick.LT), corner({module.R, module.T}, tick.RT),
            corner({module.L, module.B}, tick.LB), corner({module.R, module.B}, tick.RB)};
}

void AddQuad(Mesh& mesh, const Corners& corners) {
    // The layers share one mesh, so indices count from the vertices that are already in it.
    const int first = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), corners.begin(), corners.end());
    for (const int corner : {0, 1, 2, 2, 1, 3}) mesh.indices.push_back(first + corner);
}

/// Four triangles that meet in the middle, which bend a picture more evenly than two.
void AddTwistedQuad(Mesh& mesh, const Corners& corners) {
    const auto& [topLeft, topRight, bottomLeft, bottomRight] = corners;
    const Mesh::Vertex centre{
        (topLeft.position + topRight.position + bottomLeft.position + bottomRight.position) / 4.0F,
        (topLeft.uv + bottomRight.uv) / 2.0F, topLeft.color};
    // AddQuad splits along its second and third corners, and the order given here relies on that:
    // this call makes the left and top triangles, the next one the bottom and right ones.
    AddQuad(mesh, {bottomLeft, topLeft, centre, topRight});
    AddQuad(mesh, {bottomLeft, centre, bottomRight, topRight});
}

}  // namespace

float AF_SPRITE_ANI::FLOAT(float value) {
    // A frame number worked out from seconds can fall just short of a whole one. Nudged, 2.999995
    // becomes 3, where plain truncation would still show frame 2; 1.23456 is cut to 1.2345.
    const double nudged = value + (value >= 0 ? 1e-5 : -1e-5);
    return static_cast<float>(std::trunc(nudged * 10000)) / 10000;
}

void AF_SPRITE_ANI::GetList_Render() {
    GetList_Render(GetFrameFloat());
}

void AF_SPRITE_ANI::GetList_Render(float frame) {
    if (IsEmpty() || !HasAnimation() || (!m_dtChange && m_Color == m_Color_back)) return;
    m_dtChange = false;
    m_Color_back = m_Color;

    // Emptied first so that the resize makes each layer's state anew. Otherwise the states of the
    // last build stay and are written over.
    if (std::exchange(m_isMeshReset, false)) m_RateTicks.clear();
    m_RateTicks.resize(Selected().LAYER_ARRAY.size());
    m_NowSlots.clear();
    m_NowEvents.clear();
    Mesh& mesh = OwnMesh();
    mesh.vertices.clear();
    mesh.indices.clear();
    mesh.texture = m_ResTexture;

    // With a length of 60, frame 75 shows frame 15 and frame 60 shows frame 0. A length of 0 is
    // kept away from the division.
    const float wrapped = GetMaxFrame() > 0 ? std::fmod(frame, static_cast<float>(GetMaxFrame())) : 0;
    for (std::size_t index = 0; index < m_RateTicks.size(); ++index) BuildLayer(index, wrapped, mesh);
}

void AF_SPRITE_ANI::BuildLayer(std::size_t index, float frame, Mesh& mesh) {
    const LAYER& layer = Selected().LAYER_ARRAY[index];
    int key = layer.MODULE_INDEX;
    // Only an image layer names a module here. For a slot or an event the number is the id that
    // PointsOf looks for.
    if (LAYER::KindOf(key) == LAYER::Kind::Image) {
        if (const auto other = m_Replace_Module.find(key); other != m_Replace_Module.end()) key = other->second;
        // Tested after the replacement, so a substitute that the file lacks hides the layer
        // instead of failing in the lookup below.
        if (!m_ResData->module_list.Contains(key)) return;
    }

    TICK& tick = m_RateTicks[index];
    const TICK* keyframe = KeyframeAt(layer, frame);
    tick.isEmpty = !keyframe;
    if (!keyframe) return;
    // Reading `keyframe[1]` relies on KeyframeAt, which returns only keyframes that have a
    // successor.
    tick.MiddleTick(keyframe[0], keyframe[1], frame, !m_FrameEasing);

    switch (LAYER::KindOf(key)) {
        case LAYER::Kind::Slot: return m_NowSlots.push_back(index);
        case LAYER::Kind::Event: return m_NowEvents.push_back(index);
        case LAYER::Kind::Image: {
            // The flip-book counts from its keyframe, so it starts over at each one.
            const int shown = Check_FrameAni(tick, key, std::int64_t{TruncateToInt(FLOAT(frame))} - keyframe->FRAME);
            const Corners corners =
                PlaceCorners(*m_ResData, m_ResData->module_list.At(shown), tick, Tinted(tick, m_Color));
            return layer.IS_TWIST ? AddTwistedQuad(mesh, corners) : AddQuad(mesh, corners);
        }
    }
}

int AF_SPRITE_ANI::Check_FrameAni(const TICK& tick, int moduleId, std::int64_t over) const {
    const std::int64_t step = FlipBookStep(tick.TagFRAME, over);
    if (step < 1) return moduleId;
    const std::vector<int>& ids = m_ResData->module_array;
    const auto own = std::find(ids.begin(), ids.end(), moduleId);
    // Steps follow the order of `module_array`, not the numbers of the ids. A module that is not
    // listed leaves a distance of 0, so it shows itself, as does a step that would run past the
    // end.
    return step < ids.end() - own ? own[step] : moduleId;
}

std::vector<TICK> AF_SPRITE_ANI::PointsOf(const std::vector<std::size_t>& shown, int id) const {
    std::vector<TICK> points;
    if (!HasAnimation()) return points;
    for (const std::size_t index : shown) {
        // The indices come from the last build and fit only the animation it drew, which is why
        // SetVisualID empties both lists.
        if (Selected().LAYER_ARRAY.at(index).MODULE_INDEX == id) points.push_back(m_RateTicks.at(index));
    }
    return points;
}

bool AF_SPRITE_ANI::Get_EventPos(int id, TICK& tick) const {
    const std::vector<TICK> points = PointsOf(m_NowEvents, id);
    // Of several matches the lowest layer wins. Without one, the caller's `tick` is left as it
    // was.
    if (!points.empty()) tick = points.front();
    return !points.empty();
}

bool AF_SPRITE_ANI::Get_SlotPos(int id, Vec2& position) const {
    const std::vector<Vec2> positions = Get_SlotPos(id);
    if (!positions.empty()) position = positions.front();
    return !positions.empty();
}

std::vector<Vec2> AF_SPRITE_ANI::Get_SlotPos(int id) const {
    std::vector<Vec2> positions;
    for (const TICK& point : PointsOf(m_NowSlots, id)) positions.push_back(point.POS);
    return positions;
}

}  // namespace zq
