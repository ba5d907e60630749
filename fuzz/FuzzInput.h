// What every fuzz target shares: the input as text, and a scratch folder of the process's
// own for the readers that take a file rather than a string.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace gg::fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Created once per process with a name no other process shares (mkdtemp), and removed with
// everything in it when the process ends by exit (libFuzzer ends every run so, its time or
// run count reached); tools/fuzz.sh also gives each run a temporary folder of its own, so a
// run ended by a crash leaves nothing behind either.
inline const std::filesystem::path& ScratchFolder() {
  struct Scratch {
    std::filesystem::path path;
    ~Scratch() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Scratch folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "gridguard-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return Scratch{std::filesystem::path(pattern)};
  }();
  return folder.path;
}

// Replaces `file` with exactly these bytes.
inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace gg::fuzz
