// The authored tutorial steps, content/tutorial/<name>.json, read into HandTutData with a
// message naming the file, the step and the field of the first fault.
#pragma once
#include <string>
#include <vector>

#include "aids/HandTutData.h"

namespace gg {

class Engine;
class JsonNode;

class TutorialStepReader {
 public:
  // Reads {"steps":[{"levelRequire":0,"description":"...","delayOnPos":0.6,
  // "timeDuration":0.8,"isHandClick":false,"onlyWhenReady":false,"listPos":[{"trans":"fight","pos":[0,0],
  // "isCanvas":true},...]},...]}. "trans" names the anchor. On a fault nothing is
  // returned and *error says "<file>: step N: field '<f>': <what>".
  static bool Read(const JsonNode& root, const std::string& file, std::vector<HandTutData>* out,
                   std::string* error);
  // Replaces *out with the steps of content/tutorial/<name>.json; a missing or broken file is
  // logged and leaves no steps.
  static bool Load(Engine& engine, const std::string& name, std::vector<HandTutData>* out);
};

}  // namespace gg
