// Skeletons on interface panels: set-up, per-frame playback and drawing in the element's box.
#include "platform/ui/SkeletonGraphic.h"

#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/SkeletonPoseDrawing.h"

namespace gg {

namespace {
// Builds a skeleton's playback from the component's name fields, advances it each frame and
// appends its pose to the interface's draw list. Awake and Initialize create the shared data and
// the playback together, and Clear drops both. The other methods test the playback pointer first,
// so without a skeleton they do nothing or return an empty result.
const std::string kNone;

template <class Cmd>
void ClipTo(Cmd& cmd, const UIDrawContext& ctx, const Rect& drawListClip) {
  if (!ctx.clipped) return;
  cmd.clipX = drawListClip.x;
  cmd.clipY = drawListClip.y;
  cmd.clipW = drawListClip.width;
  cmd.clipH = drawListClip.height;
}
}  // namespace

// The playback and the built flag are left at their defaults, so a copy builds its own playback in
// its first Awake.
SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : ComponentT<SkeletonGraphic, Graphic>(other),
      skeletonDataName(other.skeletonDataName),
      initialSkinName(other.initialSkinName),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      timeScale(other.timeScale),
      unitsPerSkeletonUnit(other.unitsPerSkeletonUnit) {}

SkeletonGraphic::~SkeletonGraphic() = default;

void SkeletonGraphic::Awake() {
  if (!built_) Initialize();
}

bool SkeletonGraphic::Initialize() {
  // Set before any failure return, so Awake neither retries a failed build nor restarts one made
  // by an earlier call.
  built_ = true;
  Clear();
  if (!engine() || skeletonDataName.empty()) return false;
  data_ = DrawSystem::Of(*engine()).skeletons().Get(skeletonDataName);
  if (!data_) {
    engine()->log().Error("Skeleton graphic '" + gameObject()->name() + "': no skeleton '" + skeletonDataName +
                          "'; nothing drawn");
    return false;
  }
  state_ = std::make_unique<AnimationState>(data_);
  // An unknown skin is only logged; set-up goes on and still returns true.
  if (!initialSkinName.empty() && !state_->SetSkin(initialSkinName))
    engine()->log().Error("Skeleton '" + skeletonDataName + "' has no skin '" + initialSkinName + "' (object '" +
                          gameObject()->name() + "')");
  if (!startingAnimation.empty()) SetAnimation(startingAnimation, startingLoop);
  return true;
}

void SkeletonGraphic::Clear() {
  state_.reset();
  data_.reset();
}

bool SkeletonGraphic::KnownOrLogged(const std::string& name) const {
  // Playback exists only while data_ is set, so this one test also guards the use of data_ below.
  if (!state_) return false;
  if (data_->HasAnimation(name)) return true;
  engine()->log().Error("Skeleton graphic '" + gameObject()->name() + "': skeleton '" + skeletonDataName +
                        "' has no animation '" + name + "'");
  return false;
}

bool SkeletonGraphic::SetAnimation(const std::string& name, bool loop) {
  return KnownOrLogged(name) && state_->SetAnimation(0, name, loop);
}

bool SkeletonGraphic::AddAnimation(const std::string& name, bool loop, float delay) {
  return KnownOrLogged(name) && state_->AddAnimation(0, name, loop, delay);
}

// Returns a reference, so the empty case needs a string that outlives the call.
const std::string& SkeletonGraphic::CurrentAnimation() const { return state_ ? state_->CurrentAnimation(0) : kNone; }

std::vector<BonePose> SkeletonGraphic::Pose() const { return state_ ? state_->Pose() : std::vector<BonePose>{}; }

void SkeletonGraphic::Update() {
  if (!state_) return;
  // Passed on every frame, so a changed timeScale takes effect at the next update.
  state_->SetTimeScale(timeScale);
  state_->Update(engine()->time().deltaTime, AnimationListener{});
}

void SkeletonGraphic::AppendDrawing(const UIDrawContext& ctx, DrawList& out) const {
  if (!state_) return;
  const Color tint = DrawColor(ctx);
  if (tint.a <= 0) return;
  const float k = unitsPerSkeletonUnit;
  // Scaling both axes makes a skeleton 2 units wide span 200 interface units at the default 100.
  const ScreenMapping m{ctx.mapping.origin, ctx.mapping.ex * k, ctx.mapping.ey * k};
  // Marks where this skeleton's commands start, so clipping leaves earlier elements' commands
  // alone.
  const size_t first = out.commands.size();
  AppendSkeletonPose(holdStill ? state_->SetupPose() : state_->Pose(), m, tint, out);
  if (!ctx.clipped) return;
  const Rect clip = ctx.ToDrawList(ctx.clip);
  for (size_t i = first; i < out.commands.size(); ++i)
    if (auto* p = std::get_if<DrawPicture>(&out.commands[i])) ClipTo(*p, ctx, clip);
}

}  // namespace gg
