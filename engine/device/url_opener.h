#pragma once
// Opens a web address in the system browser, as the phone's "open URL" does. In a window the
// address goes to the desktop's opener (xdg-open, started directly with the address as its
// one argument, never through a shell); without a window it is only logged. Only http and
// https addresses are opened: anything else is refused with an error line, since the address
// comes from data. Every address asked for is recorded for tests. Main thread only.
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  // True when the address was handed on (or logged, without a window).
  static bool Open(const std::string& url);

  // Whether a desktop is there to open addresses (the host sets it: true with a window).
  static void SetDesktopAvailable(bool available);

  // Control side.
  static const std::vector<std::string>& Opened();
  static void Reset();
};

}  // namespace engine
