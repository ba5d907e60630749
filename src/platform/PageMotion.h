// What the page says about motion: in a browser build, the player's system setting read
// through the page's `prefers-reduced-motion` media query; elsewhere there is no page and
// the answer is no.
#pragma once

namespace gg {

bool PagePrefersReducedMotion();

}  // namespace gg
