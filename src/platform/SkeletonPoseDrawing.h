// Turns a skeleton pose into pictures: each bone's attachment drawn centred on the bone, sized,
// rotated and scaled as posed, tinted by the bone's colour times `tint`, in the pose's draw
// order. `skeletonToScreen` maps skeleton space to screen pixels: world models use their
// transform through the camera; interface graphics a ScreenMapping::Uniform of their rectangle
// (mirrored with FlippedX() for a flipped model).
#pragma once
#include <vector>

#include "platform/DrawList.h"
#include "platform/ScreenMapping.h"
#include "platform/SkeletonData.h"

namespace gg {

void AppendSkeletonPose(const std::vector<BonePose>& pose, const ScreenMapping& skeletonToScreen, Color tint,
                        DrawList& out);

}  // namespace gg
