// Atomic whole-file replacement: contents and mode after success, and a failed
// replacement that leaves the target and its folder as they were.
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace gg {
namespace {

namespace fs = std::filesystem;

// Every test works in a scratch folder of its own, made empty in SetUp and removed in TearDown.
// Results are read back with plain streams, stat and a folder listing, so they do not rest on the
// code under test.
class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs at the same time apart, and the test name keeps the tests of one
    // run apart.
    dir_ = fs::temp_directory_path() /
           ("gg-atomic-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run with the same process id would spoil the entry counts.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A file that cannot be opened also reads as "", so an expected empty text does not by itself
  // prove that the file exists.
  std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  size_t EntriesIn(const fs::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
    return n;
  }

  fs::path dir_;
};

TEST_F(AtomicFileTest, ReplacesContentsAndKeepsTheFileMode) {
  const fs::path file = dir_ / "level.json";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, "[[1]]", &error)) << error;
  EXPECT_EQ(Read(file), "[[1]]");
  struct stat st;
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  // 0600 differs from the 0644 a new file gets, so the next write shows that the mode comes from
  // the file being replaced.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  // The explicit length 3 keeps the zero byte and the "b" after it; a plain literal would end at
  // "a".
  ASSERT_TRUE(WriteFileAtomically(file, std::string("a\0b", 3), &error)) << error;
  EXPECT_EQ(Read(file), std::string("a\0b", 3));
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_TRUE(WriteFileAtomically(file, "", &error)) << error;
  EXPECT_EQ(Read(file), "");
  EXPECT_EQ(EntriesIn(dir_), 1u);  // no temporary files left
}

TEST_F(AtomicFileTest, FailedReplacementLeavesEverythingAsItWas) {
  const fs::path target = dir_ / "taken";  // a non-empty folder cannot be renamed over
  fs::create_directories(target / "inside");
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(target, "data", &error));
  EXPECT_NE(error.find(target.string()), std::string::npos) << error;
  EXPECT_NE(error.find("cannot replace file"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  // The one entry is "taken" itself; a temporary file left beside it would make two.
  EXPECT_EQ(EntriesIn(dir_), 1u);
  EXPECT_FALSE(WriteFileAtomically(target, "data", nullptr));  // error text is optional
}

}  // namespace
}  // namespace gg
