#pragma once
// Random identifiers in the standard version 4 UUID form, lower case.
#include <string>

namespace engine {

std::string NewUuid();

}  // namespace engine
