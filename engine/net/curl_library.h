#pragma once
// libcurl, loaded when the first web request is sent instead of at launch: the library and
// the TLS, Kerberos, LDAP and ssh libraries it needs would cost every launch, also those that
// never send a request. curl's headers still give the types and constants.
#include <curl/curl.h>

#include <optional>
#include <string>

namespace engine {

// The libcurl functions the web requests call.
struct CurlFunctions {
  CURLcode (*globalInit)(long flags) = nullptr;
  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL* easy, CURLoption option, ...) = nullptr;
  CURLcode (*easyGetinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
  void (*easyCleanup)(CURL* easy) = nullptr;
  const char* (*easyStrerror)(CURLcode code) = nullptr;
  CURLM* (*multiInit)() = nullptr;
  CURLMcode (*multiAddHandle)(CURLM* multi, CURL* easy) = nullptr;
  CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* easy) = nullptr;
  CURLMcode (*multiPerform)(CURLM* multi, int* running) = nullptr;
  CURLMcode (*multiPoll)(CURLM* multi, curl_waitfd* extra, unsigned count, int timeoutMs,
                         int* ready) = nullptr;
  CURLMsg* (*multiInfoRead)(CURLM* multi, int* queued) = nullptr;
  CURLMcode (*multiWakeup)(CURLM* multi) = nullptr;
  curl_slist* (*slistAppend)(curl_slist* list, const char* text) = nullptr;
  void (*slistFreeAll)(curl_slist* list) = nullptr;
};

class CurlLibrary {
 public:
  // The library's file name (its soname).
  static constexpr const char* kDefaultName = "libcurl.so.4";

  // The process's libcurl: loaded and initialised (curl_global_init) on the first call, kept
  // until the process ends. Null when it cannot be loaded or initialised; Error() then says
  // why, and that is logged once. Every later call gives the same answer.
  static const CurlFunctions* Get();
  // Whether Get has loaded the library; never loads it.
  static bool IsLoaded();
  // Why Get gave null: "libcurl could not be loaded: <reason>". Empty otherwise.
  static const std::string& Error();
  // The file Get loads; tests name a missing or an unrelated library. Only a call before the
  // first Get has an effect.
  static void SetName(std::string name);

  // Opens `name` and looks up every function, without initialising it: the functions, or
  // nothing with the reason in `error`. The library stays loaded when it has them all.
  static std::optional<CurlFunctions> Open(const std::string& name, std::string& error);
};

}  // namespace engine
