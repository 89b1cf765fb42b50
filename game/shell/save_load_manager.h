#pragma once
// One record per file in the persistent data folder (path = folder + "/" + name), in the
// MS-NRBF binary format. A record type T provides, found by argument-dependent lookup,
//   engine::NrbfValue ToNrbf(const T&);
//   T FromNrbf(const engine::NrbfValue&, const T*);   // throws engine::NrbfError
// Files are replaced atomically, so a crash mid-write keeps the previous content.
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/nrbf_error.h"
#include "engine/storage/nrbf_reader.h"
#include "engine/storage/nrbf_writer.h"

namespace game {

class SaveLoadManager {
 public:
  // Errors (folder not writable) pass to the caller.
  template <class T>
  static void Save(const T& data, const std::string& dataName) {
    std::string path = engine::DataFolder::Join(dataName);
    engine::WriteFileAtomically(path, engine::WriteNrbf(ToNrbf(data)));
    engine::Log::Info("<color=orange>Player data saved to " + path + "</color>");
  }

  // The stored record; none when there is no file or the stored graph is null. A file that
  // is not a valid graph of a T raises engine::NrbfError (nothing is logged then).
  template <class T>
  static std::optional<T> Load(const std::string& dataName) {
    std::string path = engine::DataFolder::Join(dataName);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      engine::Log::Warning("No save file found.");
      return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::NrbfValue root = engine::ReadNrbf(bytes);
    engine::Log::Info("Player data loaded from " + path);
    if (root.IsNull()) return std::nullopt;
    return FromNrbf(root, static_cast<const T*>(nullptr));
  }
};

}  // namespace game
