#pragma once
// A route names the requests that a switch or a log query applies to: a path for every
// method ("/api/v1/user/money") or a method and a path ("GET /api/v1/user/money").
#include <string>
#include <string_view>

namespace test_support {

struct Route {
  std::string method;  // empty: any method
  std::string path;    // exact path, without query

  // Throws std::invalid_argument for a text that is not "/path" or "METHOD /path".
  static Route Parse(std::string_view text);
  bool Matches(std::string_view requestMethod, std::string_view requestPath) const;
  std::string Key() const;  // "path" or "METHOD path"
};

}  // namespace test_support
