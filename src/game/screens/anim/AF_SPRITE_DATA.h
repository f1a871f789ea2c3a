#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Math.h"

namespace zq {

/// One animation file: rectangles of a texture, and animations made of layers of keyframes. docs/animations.md gives
/// the layout. Every player of the file shares the record, and only `AF_SPRITE_ANI::SetFps` changes it.
struct AF_SPRITE_DATA {
    /// Where the files and their textures are packaged.
    static constexpr std::string_view kFolder = "tirnel/";

    /// A rectangle of the texture in pixels, y down, and its pivot's distance from the left and the top edge.
    struct MODULE {
        int L = 0, T = 0, R = 0, B = 0;
        int CX = 0, CY = 0;
    };

    /// A keyframe, or a layer's state between two of them.
    struct TICK {
        /// Becomes the state at a frame from `from`'s up to `to`'s.
        void MiddleTick(const TICK& from, const TICK& to, float frame, bool noInterpolation);

        std::uint8_t TICK_TYPE = 0;
        int FRAME = 0;
        /// The layer is shown from here up to the next keyframe.
        bool LINKNEXT = true;
        /// Added to the corners of a twisted layer.
        Vec2 LT{0}, RT{0}, LB{0}, RB{0};
        /// Of the pivot, y up.
        Vec2 POS{0};
        Vec2 SCALE{1};
        bool FLIP_X = false;
        bool FLIP_Y = false;
        float ROT = 0;
        int BLEND = 0;
        /// Red, green, blue and alpha.
        std::array<std::uint8_t, 4> COLOR{255, 255, 255, 255};
        /// A flip-book: mode, module count and frames a step, as three groups of three digits. 0 for none.
        int TagFRAME = 0;
        /// Only in a layer's state: it shows nothing at this frame.
        bool isEmpty = true;
    };

    struct LAYER {
        enum class Kind { Image = 1, Event = 2, Slot = 3 };
        static Kind KindOf(int moduleIndex) { return static_cast<Kind>(moduleIndex / 10000); }

        int MODULE_INDEX = 0;
        bool IS_TWIST = false;
        std::vector<TICK> TICK_ARRAY;
    };

    struct ANIMATION {
        int ID = 0;
        /// Its name, if it has one.
        std::string DESC;
        int MAX_FRAME = 0;
        int FPS = 20;
        bool IS_FRAME_ANI = false;
        /// From the back to the front.
        std::vector<LAYER> LAYER_ARRAY;
    };

    AF_SPRITE_DATA() = default;
    /// `path` has no extension. The record stays empty when the file is absent or malformed.
    explicit AF_SPRITE_DATA(std::string_view path);
    static bool Exists(std::string_view path);

    /// Replaces the record by what the bytes hold. Throws `FormatError` for malformed ones, and changes nothing then.
    /// Of two entries with one id or key, the first counts.
    void Parsing(std::string_view bytes);

    static std::int32_t GetHash(std::string_view text);

    OrderedMap<int, MODULE> module_list;
    OrderedMap<int, ANIMATION> animations_id;
    /// The id of the first animation that carries each name.
    OrderedMap<std::string, int> animations_name;
    OrderedMap<std::string, std::string> script_name;
    /// The module ids in file order, which flip-books step through.
    std::vector<int> module_array;
    float img_Width = 0;
    float img_Height = 0;
    std::string img_Name;
    bool isEmpty = true;
};

}  // namespace zq
