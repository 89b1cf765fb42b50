#include "engine/storage/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

struct FolderState {
  std::filesystem::path chosen;    // by SetPath; empty: from the environment
  std::filesystem::path resolved;  // the folder in use, once known
};

FolderState& State() {
  static FolderState state;
  return state;
}

const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

std::filesystem::path FromEnvironment() {
  if (const char* dir = Env("DIGGER_DATA_DIR")) return dir;
  // XDG asks to ignore a relative XDG_DATA_HOME.
  if (const char* xdg = Env("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "digger";
  }
  if (const char* home = Env("HOME")) return std::filesystem::path(home) / ".local/share/digger";
  throw std::runtime_error("No persistent data folder: set DIGGER_DATA_DIR or HOME");
}

std::string ErrnoText(const std::string& what, const std::filesystem::path& file, int error) {
  return what + " " + file.string() + ": " + std::strerror(error);
}

bool WriteAll(int fd, const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

void DataFolder::SetPath(const std::filesystem::path& path) {
  State().chosen = path;
  State().resolved.clear();
}

const std::filesystem::path& DataFolder::Path() {
  auto& state = State();
  if (state.resolved.empty())
    state.resolved = state.chosen.empty() ? FromEnvironment() : state.chosen;
  // Checked on every use: the folder may have been removed while the game runs.
  std::error_code error;
  std::filesystem::create_directories(state.resolved, error);
  if (error || !std::filesystem::is_directory(state.resolved, error)) {
    throw std::runtime_error("Cannot create the data folder " + state.resolved.string() + ": " +
                             (error ? error.message() : "not a folder"));
  }
  return state.resolved;
}

std::string DataFolder::Join(const std::string& name) {
  return Path().string() + "/" + name;
}

void WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes) {
  if (!file.has_filename())
    throw std::runtime_error("Cannot write " + file.string() + ": no file name");
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  // A hidden temporary beside the file: rename within one folder is atomic.
  std::string name = ".";
  name += file.filename().string();
  name += ".tmp-XXXXXX";
  const std::string pattern = (folder / name).string();
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) throw std::runtime_error(ErrnoText("Cannot write", file, errno));

  const auto fail = [&](const char* step) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.data());
    throw std::runtime_error(ErrnoText(std::string("Cannot write (") + step + ")", file, error));
  };

  // mkstemp makes the file private; keep the mode of the file it replaces, else rw-r--r--.
  struct stat existing {};
  const mode_t mode = ::stat(file.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644;
  if (::fchmod(fd, mode) != 0) fail("mode");
  if (!WriteAll(fd, bytes)) fail("write");
  if (::fsync(fd) != 0) fail("sync");
  const int closing = fd;
  fd = -1;
  if (::close(closing) != 0) fail("close");
  if (::rename(temp.data(), file.c_str()) != 0) fail("rename");

  // Make the rename itself durable; the new content is in place whatever this gives.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace engine
