#pragma once
// The persistent data folder: where the settings file and save files live. Chosen, in order,
// by SetPath (the app's --data-dir flag), the environment variable DIGGER_DATA_DIR, or
// $XDG_DATA_HOME/digger (~/.local/share/digger). Created when missing.
#include <filesystem>
#include <string>

namespace engine {

class DataFolder {
 public:
  // An empty path returns to the environment's choice, read again at the next use.
  static void SetPath(const std::filesystem::path& path);
  // The folder, created when missing (checked at every call).
  static const std::filesystem::path& Path();
  // Path text as save files name it: folder + "/" + name.
  static std::string Join(const std::string& name);
};

// Writes `bytes` to `file` through a temporary file in the same folder and a rename.
// Throws std::runtime_error on failure; the previous content is then untouched.
void WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes);

}  // namespace engine
