// The browser's side of the motion setting: the page's media query, asked once per call.
#include "platform/PageMotion.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

EM_JS(int, gg_prefers_reduced_motion, (), {
  try {
    return (typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
#endif

namespace gg {

bool PagePrefersReducedMotion() {
#ifdef __EMSCRIPTEN__
  return gg_prefers_reduced_motion() == 1;
#else
  return false;
#endif
}

}  // namespace gg
