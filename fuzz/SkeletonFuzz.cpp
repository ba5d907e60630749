// A skeleton file (content/skeletons/*.json): bones, skins and animations.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto skeleton = gg::SkeletonData::Parse(gg::fuzz::AsText(data, size), "fuzz.json", &error);
  if (!skeleton) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  // Pose every animation at a few times, as drawing would.
  std::vector<gg::BoneLocal> locals;
  for (const std::string& name : skeleton->AnimationNames()) {
    const gg::AnimationData* animation = skeleton->FindAnimation(name);
    for (float t : {0.0f, 0.5f * animation->duration, animation->duration, animation->duration + 1}) {
      locals.assign(skeleton->Bones().size(), gg::BoneLocal{});
      animation->Apply(t, skeleton->Bones(), locals);
    }
  }
  for (const std::string& skin : skeleton->SkinNames())
    for (int b = 0; b < int(skeleton->Bones().size()); ++b) skeleton->AttachmentFor(b, skin);
  return 0;
}
