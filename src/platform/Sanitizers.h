// Whether this build runs under AddressSanitizer (and its LeakSanitizer). Memory shortcuts
// that would hide faults from it (recycled blocks, objects left to the process's end) are
// switched off in such a build, so the sanitizer still sees every allocation and free.
#pragma once

namespace gg {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace gg
