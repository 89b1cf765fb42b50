#pragma once
// Booleans and arrays kept in the settings store. An array under key K keeps its length in
// K + "_customArrays_Length" and element i in K + "__customArrays_objectID" + i; a missing
// element reads as 0 (or empty text). A stored length that is negative or larger than the
// store's other entries could hold is logged as an error, and that array reads as empty.
// Nothing is saved here; saving the store is the caller's business.
#include <string>
#include <vector>

namespace Bellmoor {

class CustomPlayerPrefs {
 public:
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key);
  static bool GetBool(const std::string& key, bool defaultValue);

  static void SetBoolArray(const std::string& key, const std::vector<bool>& values);
  static std::vector<bool> GetBoolArray(const std::string& key);
  static void SetIntArray(const std::string& key, const std::vector<int>& values);
  static std::vector<int> GetIntArray(const std::string& key);
  static void SetFloatArray(const std::string& key, const std::vector<float>& values);
  static std::vector<float> GetFloatArray(const std::string& key);
  void SetStringArray(const std::string& key, const std::vector<std::string>& values);
  std::vector<std::string> GetStringArray(const std::string& key);

 private:
  static inline const std::string idArrayLenght = "_customArrays_Length";
  static inline const std::string idArrayObjectID = "__customArrays_objectID";
  static std::string ElementKey(const std::string& key, int i);
  static int Length(const std::string& key);
};

}  // namespace Bellmoor
