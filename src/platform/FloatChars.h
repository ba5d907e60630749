// Floating-point numbers to and from text, locale-free, with std::to_chars/from_chars
// semantics: parsing takes the whole plain decimal form ("-1.5e3"; no spaces, '+' or hex)
// and formatting gives the shortest text that reads back to the same value. The standard
// functions are used where the library has them; older ones (the browser toolchain's
// libc++) get an equivalent built on strtod/snprintf, which are locale-free there.
#pragma once
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace gg {

// libc++ gained floating-point from_chars only in release 20 (and emscripten 3.1.6's lacks
// to_chars too); libstdc++ has both since GCC 11.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
#define GG_FLOAT_CHARS_FALLBACK 1
#endif

// True when all of `text` is one number; *out is left alone otherwise.
template <class T>
bool ParseFloatText(std::string_view text, T* out) {
#ifndef GG_FLOAT_CHARS_FALLBACK
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  *out = value;
  return true;
#else
  size_t i = 0;
  auto digits = [&] {
    size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  const std::string_view rest = text.substr(i);
  const bool word = rest == "inf" || rest == "infinity" || rest == "nan";
  if (!word) {
    size_t whole = digits(), part = 0;
    if (i < text.size() && text[i] == '.') {
      ++i;
      part = digits();
    }
    if (whole + part == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      ++i;
      if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
      if (digits() == 0) return false;
    }
    if (i != text.size()) return false;
  }
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  *out = static_cast<T>(value);
  return true;
#endif
}

// The shortest text that reads back as `value`.
inline std::string FloatText(double value) {
  char out[64];
#ifndef GG_FLOAT_CHARS_FALLBACK
  auto [end, ec] = std::to_chars(out, out + sizeof out, value);
  return ec == std::errc() ? std::string(out, end) : std::string("0");
#else
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(out, sizeof out, "%.*g", precision, value);
    if (std::strtod(out, nullptr) == value) break;
  }
  return out;
#endif
}

}  // namespace gg
