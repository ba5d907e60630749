// The SDL backend module's entry point: the table of what it offers.
#include "platform/backends/SdlBackend.h"

#include "platform/Host.h"
#include "platform/backends/OffscreenHost.h"
#include "platform/backends/WindowHost.h"

extern "C" __attribute__((visibility("default"))) const gg::SdlBackend* gg_sdl_backend() {
  static const gg::SdlBackend backend{&gg::OpenWindowHost, &gg::MakeOffscreenHost};
  return &backend;
}
