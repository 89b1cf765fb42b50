/*
 * Keeps a table of named builders that assemble objects in code, and reads designer data from JSON
 * files. Instantiate creates a root, lets the builder fill it inside a Runtime batch and only then
 * lets its components wake. AssetReader funnels each read through Member and each failure through
 * Fail, so errors share one form that names the file and the member.
 */
#include "engine/core/resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/json_number.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {
// Being local to the function, the table is constructed on first use, so registering from another
// file's static initialiser works.
std::map<std::string, Resources::Builder>& Templates() {
  static std::map<std::string, Resources::Builder> templates;
  return templates;
}

// Stream formatting keeps messages short: 0.5 prints as 0.5, without trailing zeros.
std::string Format(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}
}  // namespace

void Resources::RegisterTemplate(const std::string& name, Builder builder) {
  Templates()[name] = std::move(builder);
}

bool Resources::HasTemplate(const std::string& name) {
  return Templates().count(name) != 0;
}

void Resources::ClearTemplates() {
  Templates().clear();
}

std::string Resources::AssetsDir() {
  // A variable that is set but empty counts as unset.
  if (const char* dir = std::getenv("DIGGER_ASSETS_DIR"); dir && *dir) return dir;
  return DIGGER_ASSETS_DIR;
}

nlohmann::ordered_json Resources::LoadJson(const std::string& name) {
  std::string file = AssetsDir() + "/" + name + ".json";
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetError("asset file " + file + " is missing");
  try {
    return nlohmann::ordered_json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw AssetError("asset file " + file + " is not valid JSON: " + e.what());
  }
}

GameObject* Instantiate(const std::string& templateName, GameObject* parent) {
  auto it = Templates().find(templateName);
  if (it == Templates().end()) throw AssetError("no template named " + templateName);
  auto& rt = Runtime::Get();
  // A builder may call Instantiate itself: that only deepens the batch, and waking waits for the
  // outermost EndBatch.
  rt.BeginBatch();
  GameObject* root = nullptr;
  try {
    root = rt.CreateObject(templateName, parent, true);
    it->second(*root);
  } catch (...) {
    // The batch depth must be balanced on failure too; left above zero, it would keep later
    // components from waking.
    rt.EndBatch();
    throw;
  }
  rt.EndBatch();
  return root;
}

void AssetReader::Fail(const std::string& member, const std::string& what) const {
  throw AssetError(file_ + ": member \"" + member + "\" " + what);
}

const nlohmann::ordered_json& AssetReader::Member(const std::string& member) const {
  if (!json_.is_object() || !json_.contains(member)) Fail(member, "is missing");
  return json_.at(member);
}

double AssetReader::Number(const std::string& member) const {
  auto& v = Member(member);
  if (!v.is_number()) Fail(member, "must be a number");
  return v.get<double>();
}

double AssetReader::Number(const std::string& member, double min, double max) const {
  double v = Number(member);
  if (auto problem = RangeProblem(v, min, max)) Fail(member, *problem);
  return v;
}

std::optional<std::string> AssetReader::RangeProblem(double value, double min, double max) {
  // Written as a test for acceptance so that NaN, which fails both comparisons, is reported as out
  // of range.
  if (value >= min && value <= max) return std::nullopt;
  return "must lie between " + Format(min) + " and " + Format(max) + ", not " + Format(value);
}

int AssetReader::Int(const std::string& member) const {
  auto& v = Member(member);
  const auto number = JsonNumber<int>(v);
  if (!number) Fail(member, "must be a whole number in the 32-bit range");
  return *number;
}

bool AssetReader::Bool(const std::string& member) const {
  auto& v = Member(member);
  if (!v.is_boolean()) Fail(member, "must be true or false");
  return v.get<bool>();
}

std::string AssetReader::String(const std::string& member) const {
  auto& v = Member(member);
  if (!v.is_string()) Fail(member, "must be a text");
  return v.get<std::string>();
}

AssetReader AssetReader::Child(const std::string& member) const {
  auto& v = Member(member);
  if (!v.is_object()) Fail(member, "must be an object");
  return AssetReader(v, file_ + "." + member);
}

}  // namespace engine
