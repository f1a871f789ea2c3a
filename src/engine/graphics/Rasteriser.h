#pragma once

namespace zq {

struct Bitmap;
class DrawList;

/// Draws a list in software, stretched over the whole target, with the same filtering and blending as OpenGL.
void Rasterise(const DrawList& list, Bitmap& target);

}  // namespace zq
