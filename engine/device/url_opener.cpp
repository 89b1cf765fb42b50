/*
 * Accepts only http and https addresses, records each accepted one, then logs it or starts
 * xdg-open with it, as a flag set by the host decides. The record, the flag and the started
 * children are process-wide. Children that have ended are collected on later opens, so no call
 * waits for a browser.
 */
#include "engine/device/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

namespace {

std::vector<std::string>& OpenedList() {
  static std::vector<std::string> list;
  return list;
}

bool gDesktop = false;
std::vector<pid_t> gChildren;

// Collects openers that have finished, without waiting for the others.
void ReapFinished() {
  // With WNOHANG, waitpid gives 0 while a child still runs, which keeps it listed; its pid or -1
  // drops it.
  std::erase_if(gChildren, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

bool IsWebAddress(const std::string& url) {
  const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!scheme) return false;
  for (const char c : url) {
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  }
  return true;
}

}  // namespace

bool UrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Error("Open URL: not a web address: \"" + url + "\"");
    return false;
  }
  // Recorded before the start is tried, so an address whose opener fails to start is listed too.
  OpenedList().push_back(url);
  if (!gDesktop) {
    Log::Info("Open URL: " + url);
    return true;
  }
  char opener[] = "xdg-open";
  std::string address = url;
  char* argv[] = {opener, address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
    Log::Error("Open URL: the system browser could not be started for " + url);
    return false;
  }
  ReapFinished();
  gChildren.push_back(pid);
  return true;
}

const std::vector<std::string>& UrlOpener::Opened() {
  return OpenedList();
}

void UrlOpener::SetDesktopAvailable(bool available) {
  gDesktop = available;
}

void UrlOpener::Reset() {
  OpenedList().clear();
}

}  // namespace engine
