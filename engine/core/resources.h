#pragma once
// Templates (object builders registered by name, the game's prefabs) and designer data
// (JSON files under the assets folder, loaded by name).
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/object.h"

namespace engine {

class Resources {
 public:
  using Builder = std::function<void(GameObject& root)>;
  // A builder fills a fresh root object with components and children.
  static void RegisterTemplate(const std::string& name, Builder builder);
  static bool HasTemplate(const std::string& name);
  static void ClearTemplates();

  // The assets folder: $DIGGER_ASSETS_DIR, else the source tree's assets/.
  static std::string AssetsDir();
  // Loads assets/<name>.json (member order kept). Throws AssetError naming the file.
  static nlohmann::ordered_json LoadJson(const std::string& name);
};

// Creates an object from a registered template under `parent` (or in the active scene).
// Its components wake up after the whole template is built. Unknown name: AssetError.
GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);

class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Typed reads of one asset's members, with errors naming the file and the member.
class AssetReader {
 public:
  AssetReader(const nlohmann::ordered_json& json, std::string file)
      : json_(json), file_(std::move(file)) {}
  double Number(const std::string& member) const;
  // A number within [min, max]; outside it, the error says the range and the value.
  double Number(const std::string& member, double min, double max) const;
  int Int(const std::string& member) const;
  bool Bool(const std::string& member) const;
  std::string String(const std::string& member) const;
  const nlohmann::ordered_json& Member(const std::string& member) const;
  AssetReader Child(const std::string& member) const;
  const nlohmann::ordered_json& Json() const { return json_; }
  const std::string& File() const { return file_; }
  [[noreturn]] void Fail(const std::string& member, const std::string& what) const;
  // "must lie between <min> and <max>, not <value>" when `value` lies outside [min, max]; none
  // otherwise. For values checked after reading (whole numbers, values that depend on others).
  static std::optional<std::string> RangeProblem(double value, double min, double max);

 private:
  const nlohmann::ordered_json& json_;
  std::string file_;
};

}  // namespace engine
