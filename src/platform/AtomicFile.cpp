// POSIX implementation of WriteFileAtomically. Durability order matters: the data must be
// on disk before the rename makes it visible, otherwise a power cut after the rename can
// leave a zero-length file under the real name.
#include "platform/AtomicFile.h"


#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace gg {

namespace {

bool Fail(std::string* error, const std::filesystem::path& path, const char* what, int err) {
  if (error) *error = path.string() + ": " + what + ": " + std::strerror(err);
  return false;
}

bool WriteAll(int fd, std::string_view contents) {
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= size_t(n);
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string* error) {
  const std::filesystem::path folder =
      file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    if (error) *error = folder.string() + ": cannot create folder: " + ec.message();
    return false;
  }

  // Same folder as the target, so the rename stays within one file system and is atomic.
  std::string pattern = (folder / (file.filename().string() + ".tmp.XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return Fail(error, file, "cannot create temporary file", errno);
  const std::filesystem::path temp(name.data());

  auto abandon = [&](const char* what) {
    const int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(error, file, what, err);
  };

  // mkostemp creates the file owner-only; keep the mode the target already has, or give
  // a new file the usual readable-by-all mode.
  struct stat existing;
  const mode_t mode = ::stat(file.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0) return abandon("cannot set mode of temporary file");
  if (!WriteAll(fd, contents)) return abandon("cannot write temporary file");
  if (::fsync(fd) != 0) return abandon("cannot flush temporary file");
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return Fail(error, file, "cannot close temporary file", err);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return Fail(error, file, "cannot replace file", err);
  }

  // Makes the rename itself durable. The new contents are already in place and visible,
  // so a folder that cannot be synced (some file systems refuse) is not a failure.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
#ifdef __EMSCRIPTEN__
  // In a browser the files live in memory; the page copies them to IndexedDB (one
  // transaction, so the stored copy is either the old or the new file) after each write.
  EM_ASM({ if (Module.persistFiles) Module.persistFiles(); });
#endif
  return true;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder,
                           const std::function<bool(std::string_view target)>& isOurs) {
  static constexpr std::string_view kInfix = ".tmp.";
  static constexpr size_t kRandomPart = 6;  // the XXXXXX of the mkostemp pattern
  std::error_code ec;
  std::vector<std::filesystem::path> stale;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= kInfix.size() + kRandomPart) continue;
    const size_t at = name.size() - kRandomPart - kInfix.size();
    if (name.compare(at, kInfix.size(), kInfix) != 0) continue;
    std::error_code typeError;
    if (isOurs(std::string_view(name).substr(0, at)) && it->is_regular_file(typeError)) stale.push_back(it->path());
  }
  int removed = 0;
  for (const auto& path : stale) removed += std::filesystem::remove(path, ec) ? 1 : 0;
  return removed;
}

namespace {

// What a non-regular file is, for messages.
const char* FileKindName(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

bool ReadRegularFile(const std::filesystem::path& file, std::string* contents, bool* missing,
                     const char** notRegular, std::string* error) {
  *missing = false;
  *notRegular = nullptr;
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) {
    *missing = errno == ENOENT || errno == ENOTDIR;
    *error = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    *notRegular = FileKindName(st.st_mode);
    return false;
  }
  // Non-blocking, and checked again once open, in case the name changed hands in between:
  // opening a named pipe for reading would otherwise wait for a writer forever.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    *missing = errno == ENOENT || errno == ENOTDIR;
    *error = std::strerror(errno);
    return false;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *notRegular = FileKindName(st.st_mode);
    ::close(fd);
    return false;
  }
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    contents->append(buffer, size_t(n));
  }
  ::close(fd);
  return true;
}

bool AppendToRegularFile(const std::filesystem::path& file, std::string_view contents, const char** notRegular,
                         std::string* error) {
  *notRegular = nullptr;
  struct stat st;
  if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    *notRegular = FileKindName(st.st_mode);
    return false;
  }
  // Non-blocking and checked again once open, as for reading: a named pipe that took the
  // name in between would otherwise hold the writer until something reads it.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) {
    *error = std::strerror(errno);
    return false;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *notRegular = FileKindName(st.st_mode);
    ::close(fd);
    return false;
  }
  while (!contents.empty()) {
    const ssize_t n = ::write(fd, contents.data(), contents.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    contents.remove_prefix(size_t(n));
  }
  if (::close(fd) != 0) {
    *error = std::strerror(errno);
    return false;
  }
  return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::string contents, error;
  bool missing = false;
  const char* notRegular = nullptr;
  if (!ReadRegularFile(file, &contents, &missing, &notRegular, &error)) return std::nullopt;
  return contents;
}

}  // namespace gg
