// Skeleton data: the bones, skins and keyed animations of one animated model, read from
// content/skeletons/NAME.json. Immutable once parsed; shared by every AnimationState that plays it.
//
// File format (JSON object; unknown fields are ignored):
//
//   {
//     "bones": [                                   required, non-empty array, parents before children
//       { "name": "root" },                        name required and unique
//       { "name": "body", "parent": "root",        parent optional (none = child of the skeleton)
//         "x": 0, "y": 0.3,                        offset from the parent, world units (default 0)
//         "rotation": 0,                           degrees, counter-clockwise (default 0)
//         "scaleX": 1, "scaleY": 1,                (default 1)
//         "attachment": "hero_body",               picture content name drawn centred on the bone
//         "width": 0.8, "height": 0.9,             its size in world units (default 0)
//         "order": 0 }                             draw order, lower first; ties keep file order
//     ],
//     "skins": {                                   optional; skin name -> {bone name: attachment}
//       "default": {}, "red": { "body": "hero_body_red" }
//     },
//     "animations": {                              optional; animation name -> animation
//       "idle": {
//         "duration": 1.0,                         required, seconds, > 0
//         "bones": {                               optional; bone name -> timelines (all optional)
//           "body": {
//             "rotate":    [ {"time": 0, "value": 0}, {"time": 0.5, "value": 5} ],
//             "translate": [ {"time": 0, "x": 0, "y": 0} ],
//             "scale":     [ {"time": 0, "x": 1, "y": 1} ],
//             "color":     [ {"time": 0, "r": 1, "g": 1, "b": 1, "a": 1} ]   (a defaults to 1)
//           } },
//         "events": [ {"time": 0.4, "name": "skill1"} ]   optional; 0 <= time <= duration
//       } }
//   }
//
// Key times are seconds from the animation's start, non-decreasing, within [0, duration].
// Values between keys interpolate linearly; before the first key the first value holds, after the
// last key the last value holds. Keyed values are offsets to the bone's setup pose: rotate adds
// degrees, translate adds to the offset, scale multiplies, color replaces (setup colour is white).
// A skin names replacement attachments for some bones; "" hides a bone's picture.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace gg {

// A bone as drawn: position, rotation and scale in skeleton space (composed through the parent
// chain), the colour of its picture and the picture itself ("" = nothing to draw).
struct BonePose {
  std::string name;
  Vec2 position;
  float rotationDeg = 0;
  Vec2 scale{1, 1};
  Color color;
  std::string attachment;
  float width = 0, height = 0;
  int order = 0;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index into Bones(), always lower than this bone's own index; -1 = none
  Vec2 position;
  float rotationDeg = 0;
  Vec2 scale{1, 1};
  std::string attachment;
  float width = 0, height = 0;
  int order = 0;
};

// A bone's values relative to its parent, as the setup pose or an animation sets them.
struct BoneLocal {
  Vec2 position;
  float rotationDeg = 0;
  Vec2 scale{1, 1};
  Color color;
};

struct FloatKey { float time = 0; float value = 0; };
struct Vec2Key { float time = 0; Vec2 value; };
struct ColorKey { float time = 0; Color value; };

struct BoneTimelines {
  int bone = 0;  // index into Bones()
  std::vector<FloatKey> rotate;
  std::vector<Vec2Key> translate;
  std::vector<Vec2Key> scale;
  std::vector<ColorKey> color;
};

struct AnimationEvent {
  float time = 0;
  std::string name;
};

struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimelines> bones;
  std::vector<AnimationEvent> events;  // sorted by time; equal times keep file order

  // Writes the keyed values at `time` into `locals` (indexed like Bones()), starting from `setup`
  // for every keyed property; properties without a timeline are left as they are.
  void Apply(float time, const std::vector<BoneData>& setup, std::vector<BoneLocal>& locals) const;
};

class SkeletonData {
 public:
  // Returns null and sets *error (when given) to a message naming `sourceName` and the field.
  static std::shared_ptr<SkeletonData> Parse(std::string_view json, const std::string& sourceName,
                                             std::string* error);

  const std::string& SourceName() const { return _sourceName; }

  const std::vector<BoneData>& Bones() const { return _bones; }
  int FindBone(const std::string& name) const;  // -1 when absent

  bool HasAnimation(const std::string& name) const { return FindAnimation(name) != nullptr; }
  const AnimationData* FindAnimation(const std::string& name) const;
  float Duration(const std::string& name) const;  // 0 for an unknown animation
  std::vector<std::string> AnimationNames() const;  // sorted

  bool HasSkin(const std::string& name) const;
  std::vector<std::string> SkinNames() const;  // sorted
  // The picture a bone shows under `skin`: the skin's entry, else the "default" skin's, else the
  // bone's own attachment.
  const std::string& AttachmentFor(int bone, const std::string& skin) const;

  // The setup pose's local values, indexed like Bones().
  // Written into `out` (resized to fit), so a pose that is reset again and again keeps its storage.
  void SetupLocals(std::vector<BoneLocal>& out) const;
  // Composes local values through the parent chain; result in draw order (order, then file order).
  std::vector<BonePose> Compose(const std::vector<BoneLocal>& locals, const std::string& skin) const;

 private:
  struct Skin {
    std::string name;
    std::vector<std::pair<int, std::string>> attachments;  // bone index -> picture
  };

  std::string _sourceName;
  std::vector<BoneData> _bones;
  std::vector<Skin> _skins;                // sorted by name
  std::vector<AnimationData> _animations;  // sorted by name
  std::vector<int> _drawOrder;             // bone indices
};

}  // namespace gg
