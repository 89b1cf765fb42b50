#pragma once
// The one error the MS-NRBF codec throws: a malformed or unsupported stream on reading, a
// graph that cannot be written (wrong value for a declared type, bad shape) on writing, and
// a wrong type or missing member when game code reads a record.
#include <stdexcept>

namespace engine {

class NrbfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
