// Skeleton poses as pictures.
#include "platform/SkeletonPoseDrawing.h"

#include <cmath>

namespace gg {

// Turns each visible bone into one picture command, keeping the pose's order. Bones without a
// picture, size or opacity are skipped, as are those PlacePicture rejects.
void AppendSkeletonPose(const std::vector<BonePose>& pose, const ScreenMapping& skeletonToScreen, Color tint,
                        DrawList& out) {
  for (const BonePose& bone : pose) {
    if (bone.attachment.empty() || bone.width <= 0 || bone.height <= 0) continue;
    Color c{bone.color.r * tint.r, bone.color.g * tint.g, bone.color.b * tint.b, bone.color.a * tint.a};
    if (c.a <= 0) continue;
    const float rad = bone.rotationDeg * 0.017453292519943295f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // The axes span the picture's full sides: width 2, scale 1 and 90 degrees give an xAxis of
    // about (0, 2). A negative scale mirrors the side.
    const Vec2 xAxis{cs * bone.width * bone.scale.x, sn * bone.width * bone.scale.x};
    const Vec2 yAxis{-sn * bone.height * bone.scale.y, cs * bone.height * bone.scale.y};
    DrawPicture p;
    if (!PlacePicture(skeletonToScreen, bone.position, xAxis, yAxis, p)) continue;
    p.picture = bone.attachment;
    p.color = c;
    out.commands.emplace_back(std::move(p));
  }
}

}  // namespace gg
