// Reads the authored tutorial steps (see TutorialStepReader.h).
#include "aids/TutorialStepReader.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "platform/Engine.h"
#include "platform/JsonNode.h"
#include "platform/Resources.h"

namespace gg {

namespace {

// Turns the JSON text of authored steps into HandTutData, stopping at the first fault. Load
// fetches and parses the text and passes the root to Read, which walks the steps and their hand
// points in order. For each level Read makes a StepFieldReader whose `where` names the place
// reached; its checks write the message and return false, which Read passes straight up. Finished
// steps gather in a local list that replaces the caller's only when the whole file has passed.
struct StepFieldReader {
  std::string where;
  std::string* error;

  // The result is false in every case, so a check can report and leave in one `return Fail(...)`.
  // With where "f.json: step 2", field "pos" and what "bad" the message is "f.json: step 2: field
  // 'pos': bad"; an empty field drops the middle part.
  bool Fail(const std::string& field, const std::string& what) const {
    if (error) *error = where + (field.empty() ? "" : ": field '" + field + "'") + ": " + what;
    return false;
  }
  // A misspelt optional field would otherwise count as absent and silently leave its default. A
  // new field must therefore join the caller's list as well as being read.
  bool OnlyKeys(const JsonNode& node, std::initializer_list<const char*> allowed) const {
    for (const std::string& key : node.Keys())
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
        return Fail(key, "unknown field");
    return true;
  }
  bool Number(const JsonNode& node, const char* key, float* out) const {
    // An absent field succeeds and leaves *out alone, so the value already in the struct stands.
    if (!node.Has(key)) return true;
    JsonNode v = node[key];
    if (!v.IsNumber()) return Fail(key, std::string(v.TypeName()) + ", not a number");
    *out = v.AsFloat();
    return true;
  }
  bool Flag(const JsonNode& node, const char* key, bool* out) const {
    if (!node.Has(key)) return true;
    JsonNode v = node[key];
    if (!v.IsBool()) return Fail(key, std::string(v.TypeName()) + ", not true or false");
    *out = v.AsBool();
    return true;
  }
};

}  // namespace

bool TutorialStepReader::Read(const JsonNode& root, const std::string& file, std::vector<HandTutData>* out,
                              std::string* error) {
  StepFieldReader top{file, error};
  if (!root.IsObject()) return top.Fail("", "the root is " + std::string(root.TypeName()) + ", not an object");
  if (!top.OnlyKeys(root, {"steps"})) return false;
  JsonNode steps = root["steps"];
  if (!steps.IsArray()) return top.Fail("steps", std::string(steps.TypeName()) + ", not an array");
  std::vector<HandTutData> read;
  for (size_t i = 0; i < steps.Count(); ++i) {
    // Steps count from 0, like their elements in the result, so the number in a message is the one
    // a step is called by.
    StepFieldReader r{file + ": step " + std::to_string(i), error};
    JsonNode s = steps[i];
    if (!s.IsObject()) return r.Fail("", std::string(s.TypeName()) + ", not an object");
    if (!r.OnlyKeys(s, {"levelRequire", "description", "delayOnPos", "timeDuration", "isHandClick", "onlyWhenReady",
                         "listPos"}))
      return false;
    HandTutData step;
    if (!s["levelRequire"].IsInteger()) return r.Fail("levelRequire", "missing or not a whole number");
    step.levelRequire = s["levelRequire"].AsInt();
    if (!s["description"].IsString()) return r.Fail("description", "missing or not a text");
    step.description = s["description"].AsString();
    if (!r.Number(s, "delayOnPos", &step.delayOnPos) || !r.Number(s, "timeDuration", &step.timeDuration) ||
        !r.Flag(s, "isHandClick", &step.isHandClick) || !r.Flag(s, "onlyWhenReady", &step.onlyWhenReady))
      return false;
    if (step.delayOnPos < 0 || step.timeDuration < 0) return r.Fail("delayOnPos", "durations must not be negative");
    if (s.Has("listPos")) {
      JsonNode points = s["listPos"];
      if (!points.IsArray()) return r.Fail("listPos", std::string(points.TypeName()) + ", not an array");
      for (size_t k = 0; k < points.Count(); ++k) {
        StepFieldReader pr{r.where + ": listPos[" + std::to_string(k) + "]", error};
        JsonNode p = points[k];
        if (!p.IsObject()) return pr.Fail("", std::string(p.TypeName()) + ", not an object");
        if (!pr.OnlyKeys(p, {"trans", "pos", "isCanvas"})) return false;
        nodeData node;
        // Both trans and pos may be left out; the point then keeps what nodeData starts with. An
        // empty trans is refused, not taken as "no anchor".
        if (p.Has("trans")) {
          if (!p["trans"].IsString() || p["trans"].AsString().empty())
            return pr.Fail("trans", "not the name of an object");
          node.anchor = p["trans"].AsString();
        }
        if (p.Has("pos")) {
          JsonNode xy = p["pos"];
          // The type and count are tested before the elements, so [4] and [1, 2, 3] both fail
          // here.
          if (!xy.IsArray() || xy.Count() != 2 || !xy[0].IsNumber() || !xy[1].IsNumber())
            return pr.Fail("pos", "not a pair of numbers [x, y]");
          node.pos = {xy[0].AsFloat(), xy[1].AsFloat()};
        }
        if (!pr.Flag(p, "isCanvas", &node.isCanvas)) return false;
        step.listPos.push_back(std::move(node));
      }
    }
    read.push_back(std::move(step));
  }
  *out = std::move(read);
  return true;
}

bool TutorialStepReader::Load(Engine& e, const std::string& name, std::vector<HandTutData>* out) {
  // Read leaves *out untouched when it fails, so this clearing is what leaves no steps after a
  // failure.
  out->clear();
  const std::string file = "tutorial/" + name + ".json";
  std::optional<std::string> text = e.resources().LoadText("Tutorial", name);
  if (!text) {
    e.log().Error("Tutorial steps: " + file + " is not in the content; the tutorial has no steps");
    return false;
  }
  std::string parseError;
  JsonNode root = JsonNode::Parse(*text, &parseError);
  std::string error;
  if (root.IsEmpty()) {
    error = file + ": " + parseError;
  } else if (Read(root, file, out, &error)) {
    return true;
  }
  e.log().Error("Tutorial steps: " + error + "; the tutorial has no steps");
  return false;
}

}  // namespace gg
