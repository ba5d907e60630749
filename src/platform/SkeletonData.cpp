// Reading skeleton files and evaluating their keyed animations (format in SkeletonData.h).
#include "platform/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/JsonReader.h"

namespace gg {

namespace {

using Json = nlohmann::json;

// Turns skeleton JSON into a SkeletonData and evaluates it as poses. Parse reads the bones first,
// because skins and animations refer to them and store their indices, then sorts skins and
// animations by name for binary search. The reading helpers throw ParseFailure on bad input and
// Parse catches it, so its caller gets null and a message. For a pose, SetupLocals fills the local
// values, AnimationData::Apply overwrites the keyed properties for one time, and Compose walks the
// bones parents first and returns them in draw order.
struct ParseFailure {
  std::string message;  // "<field path>: <what is wrong>"
};

// Throwing lets a check deep inside a key-reading lambda end the whole parse at once. As this
// never returns, callers may use the checked value on the next line without an else.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw ParseFailure{path + ": " + what};
}

const Json* Field(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// The fallback covers only an absent field. A field that is present with another type fails, and
// that includes an explicit null.
float NumberOr(const Json& object, const char* key, float fallback, const std::string& path) {
  const Json* value = Field(object, key);
  if (!value) return fallback;
  if (!value->is_number()) Fail(path + "." + key, "must be a number");
  float f = value->get<float>();
  // A number such as 1e39 is valid JSON but too large for a float and turns into infinity in the
  // conversion. Stopping it here keeps infinities out of the interpolation and the pose.
  if (!std::isfinite(f)) Fail(path + "." + key, "must be a finite number");
  return f;
}

// Checks for presence first, so the 0 passed on to NumberOr is never used as a value.
float RequiredNumber(const Json& object, const char* key, const std::string& path) {
  if (!Field(object, key)) Fail(path + "." + key, "missing");
  return NumberOr(object, key, 0, path);
}

// A missing field and an empty string both come back as "", so callers that require a name test
// empty() to catch both.
std::string StringOr(const Json& object, const char* key, const std::string& path) {
  const Json* value = Field(object, key);
  if (!value) return {};
  if (!value->is_string()) Fail(path + "." + key, "must be a string");
  return value->get<std::string>();
}

const Json& RequireObject(const Json& value, const std::string& path) {
  if (!value.is_object()) Fail(path, "must be an object");
  return value;
}

const Json& RequireArray(const Json& value, const std::string& path) {
  if (!value.is_array()) Fail(path, "must be an array");
  return value;
}

// Reads a timeline's keys; `read` fills one key's value from its JSON object.
template <typename Key, typename ReadValue>
std::vector<Key> ReadKeys(const Json& keys, float duration, const std::string& path, ReadValue read) {
  RequireArray(keys, path);
  // Sample reads keys.front() and keys.back(), and Apply takes an empty vector to mean that the
  // property is not keyed, so a timeline that is present must hold a key.
  if (keys.empty()) Fail(path, "needs at least one key");
  std::vector<Key> out;
  out.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string keyPath = path + "[" + std::to_string(i) + "]";
    const Json& key = RequireObject(keys[i], keyPath);
    Key k;
    k.time = RequiredNumber(key, "time", keyPath);
    if (k.time < 0 || k.time > duration) Fail(keyPath + ".time", "must lie within 0 and the duration");
    // UpperKey's binary search needs this order. Equal times are allowed and make a jump: with
    // values 0 and 10 both at 0.5, times just before 0.5 lead up to 0 and 0.5 itself gives 10.
    if (!out.empty() && k.time < out.back().time) Fail(keyPath + ".time", "keys must be in time order");
    read(key, keyPath, k);
    out.push_back(k);
  }
  return out;
}

// Index of the first key after `time`; keys are sorted.
template <typename Key>
size_t UpperKey(const std::vector<Key>& keys, float time) {
  // A key exactly at the time counts as passed: for keys at 0, 0.5 and 1, time 0.5 gives 2, and
  // time 1 gives 3, which is the size and not a valid index.
  return std::upper_bound(keys.begin(), keys.end(), time,
                          [](float t, const Key& k) { return t < k.time; }) -
         keys.begin();
}

// Holds the first value before the first key and the last value from the last key on, and mixes
// the two neighbours in between. With keys 0 at time 0 and 5 at time 0.5, time 0.2 gives next = 1,
// t = 0.2 / 0.5 = 0.4 and the value 2. The keys must not be empty.
template <typename Key, typename Mix>
auto Sample(const std::vector<Key>& keys, float time, Mix mix) {
  size_t next = UpperKey(keys, time);
  if (next == 0) return keys.front().value;
  if (next == keys.size()) return keys.back().value;
  const Key& a = keys[next - 1];
  const Key& b = keys[next];
  float span = b.time - a.time;
  // The search leaves a.time <= time < b.time, so the span is above zero for sorted keys; the test
  // keeps a division by zero out otherwise.
  float t = span > 0 ? (time - a.time) / span : 1.0f;
  return mix(a.value, b.value, t);
}

Vec2 MixVec2(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
Color MixColor(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// The vector must be sorted by name. The search stops at the first name not below the wanted one,
// which may be a different name, hence the final comparison. The pointer refers into the vector
// and holds only while that is unchanged.
template <typename T>
const T* FindByName(const std::vector<T>& sorted, const std::string& name) {
  auto it = std::lower_bound(sorted.begin(), sorted.end(), name,
                             [](const T& item, const std::string& n) { return item.name < n; });
  return it != sorted.end() && it->name == name ? &*it : nullptr;
}

}  // namespace

// Both vectors must cover every bone index used by the timelines. Results are computed from the
// setup pose and not from the current locals, so repeated calls don't add up: setup 30 degrees
// with a keyed 5 gives 35 each time. Time is neither wrapped nor clamped here; a time past the
// last key holds that key's value.
void AnimationData::Apply(float time, const std::vector<BoneData>& setup,
                          std::vector<BoneLocal>& locals) const {
  for (const BoneTimelines& tl : bones) {
    const BoneData& s = setup[tl.bone];
    BoneLocal& l = locals[tl.bone];
    if (!tl.rotate.empty())
      l.rotationDeg = s.rotationDeg + Sample(tl.rotate, time, [](float a, float b, float t) { return Lerp(a, b, t); });
    if (!tl.translate.empty()) l.position = s.position + Sample(tl.translate, time, MixVec2);
    if (!tl.scale.empty()) {
      // The keyed scale is a factor on each axis: setup scale 2 with a keyed 0.5 gives 1.
      Vec2 k = Sample(tl.scale, time, MixVec2);
      l.scale = {s.scale.x * k.x, s.scale.y * k.y};
    }
    if (!tl.color.empty()) l.color = Sample(tl.color, time, MixColor);
  }
}

// The object is filled step by step and handed out only when the whole file was accepted; on
// failure the partly filled one is dropped with the local pointer.
std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view json, const std::string& sourceName,
                                                  std::string* error) {
  auto data = std::make_shared<SkeletonData>();
  data->_sourceName = sourceName;
  try {
    Json root;
    if (std::string why; !JsonReader::Parse(json, &root, &why)) Fail("(file)", "not valid JSON: " + why);
    RequireObject(root, "(file)");

    // Bones. Parents must come first so that one pass in file order composes the chain.
    const Json* bones = Field(root, "bones");
    if (!bones) Fail("bones", "missing");
    RequireArray(*bones, "bones");
    if (bones->empty()) Fail("bones", "needs at least one bone");
    for (size_t i = 0; i < bones->size(); ++i) {
      std::string path = "bones[" + std::to_string(i) + "]";
      const Json& b = RequireObject((*bones)[i], path);
      BoneData bone;
      bone.name = StringOr(b, "name", path);
      if (bone.name.empty()) Fail(path + ".name", "missing");
      // Bones are referred to by name throughout the file, and FindBone returns the first match,
      // so a second bone of the same name could never be reached.
      if (data->FindBone(bone.name) >= 0) Fail(path + ".name", "duplicate bone '" + bone.name + "'");
      std::string parent = StringOr(b, "parent", path);
      if (!parent.empty()) {
        // Only the bones before this one are in the list yet, so a parent's index is always lower
        // than its child's. A bone naming itself or a later bone fails here, which also rules out
        // cycles; Compose depends on this.
        bone.parent = data->FindBone(parent);
        if (bone.parent < 0)
          Fail(path + ".parent", "unknown parent bone '" + parent + "' (parents must be listed before their children)");
      }
      bone.position = {NumberOr(b, "x", 0, path), NumberOr(b, "y", 0, path)};
      bone.rotationDeg = NumberOr(b, "rotation", 0, path);
      bone.scale = {NumberOr(b, "scaleX", 1, path), NumberOr(b, "scaleY", 1, path)};
      bone.attachment = StringOr(b, "attachment", path);
      bone.width = NumberOr(b, "width", 0, path);
      bone.height = NumberOr(b, "height", 0, path);
      const Json* order = Field(b, "order");
      // The JSON type decides, not the value: 1.0 is a floating-point number and is refused, 1 is
      // accepted.
      if (order && !order->is_number_integer()) Fail(path + ".order", "must be an integer");
      bone.order = order ? order->get<int>() : 0;
      data->_bones.push_back(std::move(bone));
    }

    if (const Json* skins = Field(root, "skins")) {
      RequireObject(*skins, "skins");
      for (auto it = skins->begin(); it != skins->end(); ++it) {
        std::string path = "skins." + it.key();
        const Json& entries = RequireObject(it.value(), path);
        Skin skin{it.key(), {}};
        for (auto e = entries.begin(); e != entries.end(); ++e) {
          int bone = data->FindBone(e.key());
          if (bone < 0) Fail(path + "." + e.key(), "unknown bone '" + e.key() + "'");
          // An empty string passes and is stored as an entry, since that is how a skin hides a
          // bone's picture.
          if (!e.value().is_string()) Fail(path + "." + e.key(), "must be a picture name (string)");
          skin.attachments.emplace_back(bone, e.value().get<std::string>());
        }
        data->_skins.push_back(std::move(skin));
      }
      // FindByName searches the skins by binary search, so they must be in name order before the
      // first lookup.
      std::sort(data->_skins.begin(), data->_skins.end(),
                [](const Skin& a, const Skin& b) { return a.name < b.name; });
    }

    if (const Json* animations = Field(root, "animations")) {
      RequireObject(*animations, "animations");
      for (auto it = animations->begin(); it != animations->end(); ++it) {
        std::string path = "animations." + it.key();
        const Json& a = RequireObject(it.value(), path);
        AnimationData anim;
        anim.name = it.key();
        // Read before the timelines and events, because their times are checked against it.
        anim.duration = RequiredNumber(a, "duration", path);
        if (anim.duration <= 0) Fail(path + ".duration", "must be greater than 0");

        if (const Json* boneTimelines = Field(a, "bones")) {
          RequireObject(*boneTimelines, path + ".bones");
          for (auto b = boneTimelines->begin(); b != boneTimelines->end(); ++b) {
            std::string bonePath = path + ".bones." + b.key();
            const Json& t = RequireObject(b.value(), bonePath);
            BoneTimelines tl;
            tl.bone = data->FindBone(b.key());
            if (tl.bone < 0) Fail(bonePath, "unknown bone '" + b.key() + "'");
            if (const Json* keys = Field(t, "rotate"))
              tl.rotate = ReadKeys<FloatKey>(*keys, anim.duration, bonePath + ".rotate",
                                             [](const Json& k, const std::string& p, FloatKey& out) {
                                               out.value = RequiredNumber(k, "value", p);
                                             });
            auto readXY = [](const Json& k, const std::string& p, Vec2Key& out) {
              out.value = {RequiredNumber(k, "x", p), RequiredNumber(k, "y", p)};
            };
            if (const Json* keys = Field(t, "translate"))
              tl.translate = ReadKeys<Vec2Key>(*keys, anim.duration, bonePath + ".translate", readXY);
            if (const Json* keys = Field(t, "scale"))
              tl.scale = ReadKeys<Vec2Key>(*keys, anim.duration, bonePath + ".scale", readXY);
            if (const Json* keys = Field(t, "color"))
              tl.color = ReadKeys<ColorKey>(*keys, anim.duration, bonePath + ".color",
                                            [](const Json& k, const std::string& p, ColorKey& out) {
                                              out.value = {RequiredNumber(k, "r", p), RequiredNumber(k, "g", p),
                                                           RequiredNumber(k, "b", p), NumberOr(k, "a", 1, p)};
                                            });
            anim.bones.push_back(std::move(tl));
          }
        }

        if (const Json* events = Field(a, "events")) {
          RequireArray(*events, path + ".events");
          for (size_t i = 0; i < events->size(); ++i) {
            std::string eventPath = path + ".events[" + std::to_string(i) + "]";
            const Json& e = RequireObject((*events)[i], eventPath);
            AnimationEvent event;
            event.time = RequiredNumber(e, "time", eventPath);
            if (event.time < 0 || event.time > anim.duration)
              Fail(eventPath + ".time", "must lie within 0 and the duration");
            event.name = StringOr(e, "name", eventPath);
            if (event.name.empty()) Fail(eventPath + ".name", "missing");
            anim.events.push_back(std::move(event));
          }
          // Events, unlike keys, may stand in any order in the file. Listed as a at 0.8, b at 0.4
          // and c at 0.4, they end up as b, c, a.
          std::stable_sort(anim.events.begin(), anim.events.end(),
                           [](const AnimationEvent& x, const AnimationEvent& y) { return x.time < y.time; });
        }
        data->_animations.push_back(std::move(anim));
      }
      std::sort(data->_animations.begin(), data->_animations.end(),
                [](const AnimationData& x, const AnimationData& y) { return x.name < y.name; });
    }
  } catch (const ParseFailure& failure) {
    if (error) *error = "skeleton " + sourceName + ": " + failure.message;
    return nullptr;
  } catch (const Json::exception& e) {  // e.g. an integer "order" out of range
    if (error) *error = "skeleton " + sourceName + ": " + e.what();
    return nullptr;
  }

  // Starts from the indices in file order and sorts them by the bones' order, leaving the bones
  // themselves in place because parent indices refer to their positions. Orders 1, 0, 1 give the
  // draw order 1, 0, 2.
  data->_drawOrder.resize(data->_bones.size());
  for (size_t i = 0; i < data->_drawOrder.size(); ++i) data->_drawOrder[i] = static_cast<int>(i);
  std::stable_sort(data->_drawOrder.begin(), data->_drawOrder.end(),
                   [&](int a, int b) { return data->_bones[a].order < data->_bones[b].order; });
  return data;
}

// A linear search, because the bones stay in file order, parents first, and not in name order.
int SkeletonData::FindBone(const std::string& name) const {
  for (size_t i = 0; i < _bones.size(); ++i)
    if (_bones[i].name == name) return static_cast<int>(i);
  return -1;
}

// The returned pointer refers into this object, so it must not outlive the SkeletonData.
const AnimationData* SkeletonData::FindAnimation(const std::string& name) const {
  return FindByName(_animations, name);
}

float SkeletonData::Duration(const std::string& name) const {
  const AnimationData* anim = FindAnimation(name);
  return anim ? anim->duration : 0.0f;
}

std::vector<std::string> SkeletonData::AnimationNames() const {
  std::vector<std::string> names;
  for (const AnimationData& a : _animations) names.push_back(a.name);
  return names;
}

bool SkeletonData::HasSkin(const std::string& name) const { return FindByName(_skins, name) != nullptr; }

std::vector<std::string> SkeletonData::SkinNames() const {
  std::vector<std::string> names;
  for (const Skin& s : _skins) names.push_back(s.name);
  return names;
}

// The first entry found wins even when it is "", so a hidden bone does not fall back to the
// default skin. An unknown skin name just moves on to "default". The bone must be a valid index,
// and the reference lives as long as this object.
const std::string& SkeletonData::AttachmentFor(int bone, const std::string& skin) const {
  static const std::string kDefault = "default";
  for (const std::string* name : {&skin, &kDefault}) {
    if (const Skin* s = FindByName(_skins, *name))
      for (const auto& [b, picture] : s->attachments)
        if (b == bone) return picture;
  }
  return _bones[bone].attachment;
}

void SkeletonData::SetupLocals(std::vector<BoneLocal>& locals) const {
  // Resets every entry, including the colour, which BoneData does not hold and which therefore
  // keeps BoneLocal's default.
  locals.assign(_bones.size(), BoneLocal{});
  for (size_t i = 0; i < _bones.size(); ++i) {
    locals[i].position = _bones[i].position;
    locals[i].rotationDeg = _bones[i].rotationDeg;
    locals[i].scale = _bones[i].scale;
  }
}

// Children inherit translation, rotation and scale (no shear: a rotated child under a
// non-uniformly scaled parent is scaled along its own axes). Colours are not inherited.
std::vector<BonePose> SkeletonData::Compose(const std::vector<BoneLocal>& locals, const std::string& skin) const {
  // Filled in bone order, so a parent's finished pose is there when its child reads it. The locals
  // need one entry for each bone.
  std::vector<BonePose> world(_bones.size());
  for (size_t i = 0; i < _bones.size(); ++i) {
    const BoneData& bone = _bones[i];
    const BoneLocal& l = locals[i];
    BonePose& p = world[i];
    if (bone.parent < 0) {
      p.position = l.position;
      p.rotationDeg = l.rotationDeg;
      p.scale = l.scale;
    } else {
      const BonePose& parent = world[bone.parent];
      float rad = parent.rotationDeg * 3.14159265358979f / 180.0f;
      float c = std::cos(rad), s = std::sin(rad);
      // The parent's scale is applied to the offset before its rotation. With a parent at (1, 0),
      // turned 90 degrees and scaled by 2, a child offset of (1, 0) becomes (2, 0), turns to (0,
      // 2) and lands at (1, 2).
      Vec2 offset{l.position.x * parent.scale.x, l.position.y * parent.scale.y};
      p.position = parent.position + Vec2{offset.x * c - offset.y * s, offset.x * s + offset.y * c};
      p.rotationDeg = parent.rotationDeg + l.rotationDeg;
      p.scale = {parent.scale.x * l.scale.x, parent.scale.y * l.scale.y};
    }
    p.color = l.color;
  }
  std::vector<BonePose> ordered;
  ordered.reserve(_bones.size());
  // A second pass, since the first needs bone order for the parent lookup. Each index occurs once
  // in the draw order, so moving its pose out leaves nothing that is read again.
  for (int i : _drawOrder) {
    BonePose& p = world[i];
    p.name = _bones[i].name;
    p.attachment = AttachmentFor(i, skin);
    p.width = _bones[i].width;
    p.height = _bones[i].height;
    p.order = _bones[i].order;
    ordered.push_back(std::move(p));
  }
  return ordered;
}

}  // namespace gg
