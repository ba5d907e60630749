// The tutorial steps file (content/tutorial/steps.json).
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "aids/TutorialManager.h"
#include "platform/JsonNode.h"

// Feeds the input through the JSON parser and then the tutorial step reader, aborting when the
// reader refuses without a reason.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string parseError, error;
  gg::JsonNode root = gg::JsonNode::Parse(gg::fuzz::AsText(data, size), &parseError);
  // Input that parses to nothing never reaches the step reader.
  if (root.IsEmpty()) return 0;
  std::vector<gg::HandTutData> steps;
  if (!gg::TutorialManager::ReadSteps(root, "tutorial/fuzz.json", &steps, &error) && error.empty())
    std::abort();  // a refusal always says why
  return 0;
}
