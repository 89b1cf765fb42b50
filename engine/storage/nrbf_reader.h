#pragma once
// Strict MS-NRBF reader for untrusted bytes. Every read is bounds-checked; records nest in
// place only up to a depth limit; no allocation is sized by a length field beyond what the
// rest of the input can hold; references are resolved after the last record so that one
// object referenced twice reads as one shared node. Anything malformed throws NrbfError,
// and nothing else is thrown for bad input.
#include <cstddef>
#include <string_view>

#include "engine/storage/nrbf_error.h"
#include "engine/storage/nrbf_value.h"

namespace engine {

struct NrbfReadLimits {
  // Records nested in place (value types within value types); references do not nest.
  int maxDepth = 64;
  // Records, libraries, members and array elements in the whole stream. Bounds what a short
  // stream can make the reader build, for example with runs of nulls.
  std::size_t maxValues = std::size_t{1} << 20;
};

// Reads one stream: header, records, MessageEnd and nothing after it. Returns the root (an
// object, an array or a string). Reference cycles are refused: the records kept in this
// format never form one.
NrbfValue ReadNrbf(std::string_view bytes, const NrbfReadLimits& limits = {});

}  // namespace engine
