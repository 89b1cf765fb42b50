/*
 * Turns the argument list into an AppOptions, or into an error text, in one pass from left to
 * right. The local helper `value` takes the argument after a flag and moves the loop's index past
 * it, so that a value is not read again as a flag. The first bad argument ends the pass, while the
 * clash of two scene flags is tested once the pass is over.
 */
#include "app/app_options.h"

#include <charconv>

namespace app {

const char* Usage() {
  return "usage: digger [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] "
         "[--online] [--dev | --classic]\n"
         "  --headless         run without a window\n"
         "  --frames N         stop after N frames\n"
         "  --screenshot FILE  write the last frame to a PNG file\n"
         "  --data-dir DIR     keep the player's data in DIR\n"
         "  --online           play against the publisher's server (DIGGER_SERVER_URL, else\n"
         "                     assets/server.json) instead of the in-process one\n"
         "  --dev              open the developer scene: a panel that drives the services\n"
         "                     directly (logins, advertisements, offer walls, analytics,\n"
         "                     notifications)\n"
         "  --classic          open the older screens' scene (\"ClassicScene\") instead of the\n"
         "                     launch scene\n";
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // `a` refers to the element and not to the index, so the error text still names the flag after
    // `i` has moved on. An empty value counts as missing, but one that looks like a flag is taken:
    // `--screenshot --dev` sets the file name to "--dev".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--online") {
      o.online = true;
    } else if (a == "--dev") {
      o.developer = true;
    } else if (a == "--classic") {
      o.classic = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      std::string text;
      if (!value(text)) return std::nullopt;
      long long n = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
      // "12x" parses as 12 but stops before the end, a number too large for long long sets `ec`,
      // and "-1" parses but is refused, so the no-limit default cannot be typed.
      if (ec != std::errc() || end != text.data() + text.size() || n < 0) {
        error = "--frames needs a whole number of at least 0, not '" + text + "'";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  if (o.developer && o.classic) {
    error = "--dev and --classic open different scenes; give one of them";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
