// The browser's side of level links: builds the address from the page's location and asks
// the page's script to copy it (navigator.clipboard, with a selection fallback).
#include "platform/PageLink.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

// Returns the link as a new C string (freed by the caller).
EM_JS(char*, gg_copy_level_link, (const char* text), {
  const level = UTF8ToString(text);
  const link = location.origin + location.pathname + "#level=" + encodeURIComponent(level);
  if (Module.copyText) Module.copyText(link);
  const size = lengthBytesUTF8(link) + 1;
  const out = _malloc(size);
  stringToUTF8(link, out, size);
  return out;
});
#endif

namespace gg {

bool CopyLevelLink(const std::string& levelText, std::string* link, std::string* error) {
#ifdef __EMSCRIPTEN__
  char* made = gg_copy_level_link(levelText.c_str());
  if (link) *link = made;
  std::free(made);
  return true;
#else
  if (error) *error = "level links need the browser build";
  return false;
#endif
}

}  // namespace gg
