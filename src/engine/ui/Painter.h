#pragma once

#include "engine/graphics/Texture.h"

namespace zq {

class DrawList;

/// Fills `list` with every visible widget of the scene, back to front, as the camera sees it.
void PaintScene(DrawList& list);

/// What the screen shows now.
TexturePtr CaptureScreen();

}  // namespace zq
