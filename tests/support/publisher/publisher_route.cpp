#include "tests/support/publisher/publisher_route.h"

#include <stdexcept>

namespace test_support {

Route Route::Parse(std::string_view text) {
  Route route;
  const auto space = text.find(' ');
  if (space != std::string_view::npos) {
    route.method = std::string(text.substr(0, space));
    text.remove_prefix(space + 1);
    for (char c : route.method) {
      if (c < 'A' || c > 'Z') throw std::invalid_argument("route method must be upper case");
    }
    if (route.method.empty()) throw std::invalid_argument("route method is empty");
  }
  if (text.empty() || text.front() != '/' || text.find(' ') != std::string_view::npos) {
    throw std::invalid_argument("route path must begin with '/' and hold no spaces");
  }
  route.path = std::string(text);
  return route;
}

bool Route::Matches(std::string_view requestMethod, std::string_view requestPath) const {
  return requestPath == path && (method.empty() || requestMethod == method);
}

std::string Route::Key() const {
  return method.empty() ? path : method + " " + path;
}

}  // namespace test_support
