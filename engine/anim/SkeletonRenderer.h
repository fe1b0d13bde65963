#pragma once
// Draws a posed skeleton: every slot that shows an attachment, in draw order, as one textured quad of
// the attachment's sprite. Sprites come from Sprite::Load (the device set with Sprite::SetDevice), so a
// missing image draws the placeholder texture rather than nothing.
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace engine::anim {

class Skeleton;

// Maps a point of skeleton space to screen pixels (the caller folds in the object transform and the
// camera).
using SkeletonToScreen = std::function<Vec2(Vec2)>;

// `tint` multiplies every slot's colour. Returns the number of quads drawn.
int DrawSkeleton(RenderDevice& device, const Skeleton& skeleton, const SkeletonToScreen& toScreen,
                 Color tint = Color::White());

}  // namespace engine::anim
