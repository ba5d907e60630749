// Builds small PCM WAV files and a scratch folder for the audio tests.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace gg::testwav {

namespace fs = std::filesystem;

// Appends the low byte first, the little-endian order WAV needs on any host: 8000 (0x1F40) becomes
// 40 1F 00 00.
inline void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
inline void Put16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}

// 16-bit mono PCM at 8 kHz; an odd-sized LIST chunk before the data exercises padding.
inline std::string Wav(std::uint32_t samples, bool withList = true) {
  std::string fmt, body;
  Put16(fmt, 1);
  Put16(fmt, 1);
  Put32(fmt, 8000);
  // Byte rate: 8000 samples a second times 2 bytes each.
  Put32(fmt, 16000);
  Put16(fmt, 2);
  Put16(fmt, 16);
  body += "WAVEfmt ";
  Put32(body, 16);
  body += fmt;
  if (withList) {
    body += "LIST";
    // The size leaves out the pad byte written after "abc"; a reader must skip 4 bytes to reach
    // the data chunk.
    Put32(body, 3);
    body += std::string("abc") + '\0';
  }
  body += "data";
  Put32(body, samples * 2);
  // A ramp from 0 to 15000 that repeats every 16 samples and stays within signed 16-bit range.
  for (std::uint32_t i = 0; i < samples; ++i) Put16(body, static_cast<std::uint16_t>((i % 16) * 1000));
  std::string file = "RIFF";
  // Counts everything after this field, so Wav(10) stores 68 in a 76-byte file.
  Put32(file, static_cast<std::uint32_t>(body.size()));
  return file + body;
}

class AudioScratch : public ::testing::Test {
 protected:
  // The process id keeps test processes running in parallel out of each other's folder.
  AudioScratch() : dir(fs::temp_directory_path() / ("gg_audio_" + std::to_string(getpid()))) {
    fs::create_directories(dir);
  }
  ~AudioScratch() override { fs::remove_all(dir); }
  fs::path Write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the path is returned.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
  fs::path dir;
};

}  // namespace gg::testwav
