// Settings: the input as a file given with --settings, and each of its lines as a --set
// KEY=VALUE; then the game's readers of settings (ads network, analytics check) start on
// an engine with those settings and run for a few frames, as a game start would.
#include <cstdlib>
#include <sstream>
#include <string>

#include "FuzzInput.h"
#include "platform/Engine.h"
#include "platform/Settings.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(gg::fuzz::AsText(data, size));
  const auto file = gg::fuzz::ScratchFolder() / "settings.json";
  gg::fuzz::WriteBytes(file, text);

  gg::EngineConfig config;
  config.echoLog = false;
  config.contentDir = std::string(GG_SOURCE_DIR) + "/content";
  config.dataFolder = gg::fuzz::ScratchFolder() / "data";
  gg::Engine engine(config);
  gg::Settings& settings = engine.settings();
  std::string error;
  if (!settings.MergeFile(file, &error) && error.empty()) std::abort();  // a refusal always says why
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    error.clear();
    if (!settings.MergeOverride(line, &error) && error.empty()) std::abort();
  }
  for (auto it = settings.values().begin(); it != settings.values().end(); ++it) {
    settings.GetString(it.key());
    settings.GetNumber(it.key());
    settings.GetBool(it.key());
  }

  engine.scenes().AddToBuild("Main", [](gg::Engine&) {});
  engine.scenes().LoadScene(0);
  auto& ads = gg::AdNetwork::Of(engine);
  ads.Initialize([](const gg::InitializationStatus&) {});
  ads.rewardSeconds();
  for (const char* key : {"ads.BannerID", "ads.InterID", "ads.VideoID", "ads.NativeAdID"}) {
    const auto format = gg::AdFormat(key[4] == 'B' ? 0 : key[4] == 'I' ? 1 : key[4] == 'V' ? 2 : 3);
    ads.Load(format, settings.GetString(key), [](const gg::AdNetwork::Outcome&) {});
  }
  gg::AnalyticsService::Of(engine).CheckAndFixDependenciesAsync([](gg::DependencyStatus) {});
  for (int i = 0; i < 5; ++i) engine.Frame({}, 1.0f);
  return 0;
}
