#pragma once
// The one conversion of a number read from outside (a server answer, the settings file, a
// save file) to a C++ arithmetic type. The JSON library's own get<int>() truncates
// fractions, turns true into 1 and is undefined for a value out of the target's range; this
// one accepts a value only when the target holds it exactly:
//   - integral targets: a JSON number with a whole value inside the target's range;
//   - floating targets: a finite JSON number inside the target's range;
//   - bool: only true and false.
// Everything else (a text such as "7", a boolean where a number is wanted, null, an array,
// an object, a fraction for an integer, a value out of range) is refused.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

namespace engine {

// Why a value of a type other than a number is refused ("is a text, not a number"...).
std::string JsonNotANumber(const nlohmann::ordered_json& value);

// The value as T, or none, with the reason in `problem` when given (it never quotes the
// value, which may be a secret).
template <class T>
std::optional<T> JsonNumber(const nlohmann::ordered_json& value, std::string* problem = nullptr) {
  static_assert(std::is_arithmetic_v<T>);
  using Limits = std::numeric_limits<T>;
  const auto refuse = [&](std::string why) -> std::optional<T> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  if constexpr (std::is_same_v<T, bool>) {
    if (value.is_boolean()) return value.get<bool>();
    return refuse("is not true or false");
  } else if constexpr (std::is_integral_v<T>) {
    if (value.is_number_unsigned()) {
      const auto v = value.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(Limits::max())) return refuse("is out of range");
      return static_cast<T>(v);
    }
    if (value.is_number_integer()) {
      const auto v = value.get<std::int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (v < static_cast<std::int64_t>(Limits::min()) ||
            v > static_cast<std::int64_t>(Limits::max()))
          return refuse("is out of range");
      } else {
        if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max()))
          return refuse("is out of range");
      }
      return static_cast<T>(v);
    }
    if (value.is_number_float()) {
      const double v = value.get<double>();
      if (!std::isfinite(v)) return refuse("is not a finite number");
      if (v != std::floor(v)) return refuse("is not a whole number");
      // T's range is [-2^digits, 2^digits) (signed) or [0, 2^digits): exact as doubles.
      const double bound = std::ldexp(1.0, Limits::digits);
      const double lowest = std::is_signed_v<T> ? -bound : 0.0;
      if (v < lowest || v >= bound) return refuse("is out of range");
      return static_cast<T>(v);
    }
    return refuse(JsonNotANumber(value));
  } else {
    if (!value.is_number()) return refuse(JsonNotANumber(value));
    const double v = value.get<double>();
    if (!std::isfinite(v)) return refuse("is not a finite number");
    if (v < static_cast<double>(Limits::lowest()) || v > static_cast<double>(Limits::max()))
      return refuse("is out of range");
    return static_cast<T>(v);
  }
}

// Logs "<what> <problem>; <fallback> is used" as an error line.
void LogRefusedNumber(const std::string& what, const std::string& problem,
                      const std::string& fallback);

// The value as T; `fallback`, with an error line naming `what`, when it is refused.
template <class T>
T JsonNumberOr(const nlohmann::ordered_json& value, T fallback, const std::string& what) {
  std::string problem;
  if (auto number = JsonNumber<T>(value, &problem)) return *number;
  LogRefusedNumber(what, problem, nlohmann::ordered_json(fallback).dump());
  return fallback;
}

}  // namespace engine
