// libFuzzer harness for the MS-NRBF reader. Any input must read or give NrbfError; a graph
// that was read must be written or give NrbfError; what the writer writes must read back
// and write again to the same bytes. Anything else (another exception, a sanitizer report,
// a leak) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/nrbf_reader.h"
#include "engine/storage/nrbf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  engine::NrbfValue root;
  try {
    root = engine::ReadNrbf(input);
  } catch (const engine::NrbfError&) {
    return 0;
  }
  std::string written;
  try {
    written = engine::WriteNrbf(root);
  } catch (const engine::NrbfError&) {
    return 0;
  }
  if (engine::WriteNrbf(engine::ReadNrbf(written)) != written) __builtin_trap();
  return 0;
}
