// Every test process keeps its scratch files in a folder of its own, removed when the
// process's tests end: the folder is set as TMPDIR before the first test, so the tests'
// temp_directory_path() and the game binaries they start write inside it. Without it each
// run of the suite left a hundred or more folders behind in the system's temp folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace gg::test {
namespace {

namespace fs = std::filesystem;

class TestTempRoot : public ::testing::Environment {
 public:
  void SetUp() override {
    std::error_code ec;
    const fs::path parent = fs::temp_directory_path(ec);
    if (ec) return;  // no usable temp folder: leave TMPDIR as it is
    root_ = parent / ("gridguard-tests-" + std::to_string(::getpid()));
    fs::create_directories(root_, ec);
    if (ec) {
      root_.clear();
      return;
    }
    if (const char* old = std::getenv("TMPDIR")) old_ = old, hadOld_ = true;
    ::setenv("TMPDIR", root_.c_str(), 1);
  }
  void TearDown() override {
    if (root_.empty()) return;
    if (hadOld_) ::setenv("TMPDIR", old_.c_str(), 1);
    else ::unsetenv("TMPDIR");
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

 private:
  fs::path root_;
  std::string old_;
  bool hadOld_ = false;
};

// Registered before main runs; gtest owns and deletes it.
[[maybe_unused]] ::testing::Environment* const kTempRoot =
    ::testing::AddGlobalTestEnvironment(new TestTempRoot);

}  // namespace
}  // namespace gg::test
