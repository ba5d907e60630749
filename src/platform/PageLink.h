// Levels as links: the page's own address with a level text after "#level=", so a board
// can be shared by sending a link. Only a browser build has a page; elsewhere copying fails.
#pragma once
#include <string>

namespace gg {

// Puts the link to `levelText` on the clipboard. False with *error set when there is no
// page (a desktop build); a clipboard the browser refuses is reported by the page itself.
bool CopyLevelLink(const std::string& levelText, std::string* link, std::string* error);

}  // namespace gg
