/*
 * Maps booleans and arrays onto the integer, float and string entries of PlayerPrefs. An array
 * setter writes the length and then one entry per element; a getter takes its size from Length,
 * which checks it, and reads the elements one by one. The element type is not stored, so the
 * caller must pair each getter with the matching setter.
 */
#include "game/shell/custom_player_prefs.h"

#include <string>

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"

namespace Bellmoor {

using engine::PlayerPrefs;

// Key "a" with i = 2 gives "a__customArrays_objectID2".
std::string CustomPlayerPrefs::ElementKey(const std::string& key, int i) {
  return key + idArrayObjectID + std::to_string(i);
}

int CustomPlayerPrefs::Length(const std::string& key) {
  // A key that was never written gives 0 and so reads as an empty array.
  const int n = PlayerPrefs::GetInt(key + idArrayLenght, 0);
  // Each element is an entry of its own beside the length's, so a length the store cannot
  // hold is damaged: it is not allocated.
  if (n == 0 || (n > 0 && static_cast<size_t>(n) < PlayerPrefs::Store().Count())) return n;
  // Reached for a negative n, or for n at or above the store's entry count: an array of 3 needs at
  // least 4 entries, so with only 3 in the store it is refused. The count covers unrelated entries
  // too, so passing the check does not prove that every element exists.
  engine::Log::Error("CustomPlayerPrefs: the stored length of \"" + key + "\" (" +
                     std::to_string(n) +
                     ") does not fit the settings store; the array reads as empty");
  return 0;
}

void CustomPlayerPrefs::SetBool(const std::string& key, bool value) {
  PlayerPrefs::SetInt(key, value ? 1 : 0);
}

// Only a stored 1 is true; another number, such as 2, reads as false.
bool CustomPlayerPrefs::GetBool(const std::string& key) {
  return PlayerPrefs::GetInt(key, 0) == 1;
}

// The default uses the same 1 or 0 encoding, so one comparison serves both cases. It applies only
// when the key is missing: a stored 2 reads as false even with a default of true.
bool CustomPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
  return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void CustomPlayerPrefs::SetBoolArray(const std::string& key, const std::vector<bool>& values) {
  // Writing 2 values over an array of 5 leaves elements 2 to 4 in the store; the new length keeps
  // them from being read.
  PlayerPrefs::SetInt(key + idArrayLenght, static_cast<int>(values.size()));
  for (size_t i = 0; i < values.size(); ++i)
    PlayerPrefs::SetInt(ElementKey(key, static_cast<int>(i)), values[i] ? 1 : 0);
}

std::vector<bool> CustomPlayerPrefs::GetBoolArray(const std::string& key) {
  // The elements of a vector of bool are proxies, which is why this loop assigns by index.
  std::vector<bool> out(Length(key));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = PlayerPrefs::GetInt(ElementKey(key, static_cast<int>(i)), 0) == 1;
  return out;
}

void CustomPlayerPrefs::SetIntArray(const std::string& key, const std::vector<int>& values) {
  PlayerPrefs::SetInt(key + idArrayLenght, static_cast<int>(values.size()));
  for (size_t i = 0; i < values.size(); ++i)
    PlayerPrefs::SetInt(ElementKey(key, static_cast<int>(i)), values[i]);
}

std::vector<int> CustomPlayerPrefs::GetIntArray(const std::string& key) {
  // Length has already refused an impossible size, so a damaged entry cannot cause a huge
  // allocation here.
  std::vector<int> out(Length(key));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = PlayerPrefs::GetInt(ElementKey(key, static_cast<int>(i)), 0);
  return out;
}

void CustomPlayerPrefs::SetFloatArray(const std::string& key, const std::vector<float>& values) {
  PlayerPrefs::SetInt(key + idArrayLenght, static_cast<int>(values.size()));
  for (size_t i = 0; i < values.size(); ++i)
    PlayerPrefs::SetFloat(ElementKey(key, static_cast<int>(i)), values[i]);
}

std::vector<float> CustomPlayerPrefs::GetFloatArray(const std::string& key) {
  std::vector<float> out(Length(key));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = PlayerPrefs::GetFloat(ElementKey(key, static_cast<int>(i)), 0.0f);
  return out;
}

void CustomPlayerPrefs::SetStringArray(const std::string& key,
                                       const std::vector<std::string>& values) {
  PlayerPrefs::SetInt(key + idArrayLenght, static_cast<int>(values.size()));
  for (size_t i = 0; i < values.size(); ++i)
    PlayerPrefs::SetString(ElementKey(key, static_cast<int>(i)), values[i]);
}

std::vector<std::string> CustomPlayerPrefs::GetStringArray(const std::string& key) {
  // A missing element and a stored empty text cannot be told apart in the result.
  std::vector<std::string> out(Length(key));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = PlayerPrefs::GetString(ElementKey(key, static_cast<int>(i)), "");
  return out;
}

}  // namespace Bellmoor
