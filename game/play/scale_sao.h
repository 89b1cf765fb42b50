#pragma once
// Designer asset for the coins a run earns: coins per point of score. Loaded from
// assets/<name>.json, an object with exactly the member "_scale".
#include <nlohmann/json.hpp>
#include <string>

class ScaleSAO {
 public:
  static constexpr const char* kAssetName = "ScaleSAO";
  // Upper bound of the scale, so that coins for any score fit an int.
  static constexpr float kMaxScale = 1000;

  // A new asset: scale 0.
  ScaleSAO() = default;
  // Throws std::invalid_argument unless 0 <= scale <= kMaxScale.
  explicit ScaleSAO(float scale);

  // Throws engine::AssetError naming the file (and the member) when the file is missing,
  // is not JSON, lacks "_scale", holds an unknown member or a bad value.
  static ScaleSAO Load(const std::string& assetName = kAssetName);
  static ScaleSAO FromJson(const nlohmann::ordered_json& json, const std::string& file);

  float Scale() const { return _scale; }

 private:
  float _scale = 0;
};
