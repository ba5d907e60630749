// The play events hub: listeners hear every event in the order they subscribed, and one
// subscribed while an event is being announced hears only the events after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/PlayEvents.h"
#include "platform/Engine.h"

namespace gg {

TEST(PlayEvents, ListenersHearInSubscriptionOrderAndLateOnesFromTheNextEvent) {
  Engine engine{EngineConfig{}};
  auto* hub = engine.CreateObject("PlayEvents")->AddComponent<PlayEvents>();
  std::vector<std::string> heard;
  hub->Subscribe([&](const PlayEventData& e) { heard.push_back("sound " + std::to_string(int(e.kind))); });
  hub->Subscribe([&](const PlayEventData& e) {
    heard.push_back("lessons " + std::to_string(int(e.kind)));
    if (e.kind == PlayEvent::Fight)
      hub->Subscribe([&](const PlayEventData& late) { heard.push_back("late " + std::to_string(int(late.kind))); });
  });
  hub->Announce(PlayEventData{PlayEvent::Fight});
  hub->Announce(PlayEventData{PlayEvent::LevelEnded});
  const std::string fight = std::to_string(int(PlayEvent::Fight));
  const std::string ended = std::to_string(int(PlayEvent::LevelEnded));
  EXPECT_EQ(heard, (std::vector<std::string>{"sound " + fight, "lessons " + fight, "sound " + ended,
                                             "lessons " + ended, "late " + ended}));
}

}  // namespace gg
