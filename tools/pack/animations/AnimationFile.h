#pragma once

#include <string>
#include <vector>

#include "pack/animations/Baking.h"

namespace zq::pack {

/// What a ".spb" file holds; docs/animations.md gives its layout.
struct AnimationFile {
    /// In pixels of the texture, y down. The pivot counts from the module's top left.
    struct Module {
        int x, y, width, height;
        int pivotX, pivotY;
    };

    struct Layer {
        /// An index into `modules`.
        int module;
        std::vector<Keyframe> keyframes;
    };

    struct Animation {
        int id;
        std::string name;
        int fps;
        std::vector<Layer> layers;
    };

    std::string Encode() const;

    std::vector<Module> modules;
    std::vector<Animation> animations;
    Value::Map settings;
    std::string imageName;
    int imageWidth = 0;
    int imageHeight = 0;
};

}  // namespace zq::pack
