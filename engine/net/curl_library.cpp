/*
 * Loads libcurl with dlopen when it is first asked for and hands out its functions as a table of
 * typed pointers. One function-local static keeps the outcome, good or bad, so a failed load is
 * not tried again. The attempted flag is kept apart from that static, which lets the queries and
 * the renaming check the state without starting a load themselves.
 */
#include "engine/net/curl_library.h"

#include <dlfcn.h>

#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

std::string& Name() {
  static std::string name = CurlLibrary::kDefaultName;
  return name;
}

struct Loaded {
  std::optional<CurlFunctions> functions;
  std::string error;
};

Loaded Load() {
  Loaded loaded;
  std::string why;
  loaded.functions = CurlLibrary::Open(Name(), why);
  if (loaded.functions) {
    const CURLcode code = loaded.functions->globalInit(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
      why = std::string("curl_global_init failed: ") + loaded.functions->easyStrerror(code);
      // Get judges by this optional alone, so a library that opened but failed to initialise must
      // look like one that never opened.
      loaded.functions.reset();
    }
  }
  if (!loaded.functions) {
    loaded.error = "libcurl could not be loaded: " + why;
    Log::Error("HttpClient: " + loaded.error);
  }
  return loaded;
}

bool& Attempted() {
  static bool attempted = false;
  return attempted;
}

const Loaded& Library() {
  static const Loaded loaded = [] {
    Attempted() = true;
    return Load();
  }();
  return loaded;
}

template <class F>
bool Find(void* library, const char* symbol, F& function, std::string& error) {
  // Clears any earlier error, so that the dlerror call below can only describe this lookup.
  dlerror();
  void* address = dlsym(library, symbol);
  if (address == nullptr) {
    const char* reason = dlerror();
    error = reason != nullptr ? reason : std::string(symbol) + " not found";
    return false;
  }
  function = reinterpret_cast<F>(address);
  return true;
}

}  // namespace

const CurlFunctions* CurlLibrary::Get() {
  const Loaded& loaded = Library();
  return loaded.functions ? &*loaded.functions : nullptr;
}

bool CurlLibrary::IsLoaded() {
  // Library() loads on its first call, so the flag has to be tested before it.
  return Attempted() && Library().functions.has_value();
}

const std::string& CurlLibrary::Error() {
  static const std::string none;
  return Attempted() ? Library().error : none;
}

void CurlLibrary::SetName(std::string name) {
  if (!Attempted()) Name() = std::move(name);
}

std::optional<CurlFunctions> CurlLibrary::Open(const std::string& name, std::string& error) {
  // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a request; RTLD_LOCAL
  // keeps curl's symbols from satisfying libraries loaded later.
  void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    error = reason != nullptr ? reason : name + " not found";
    return std::nullopt;
  }
  CurlFunctions f;
  // The chain stops at the first missing symbol, so `error` keeps the reason for that one.
  const bool found = Find(library, "curl_global_init", f.globalInit, error) &&
                     Find(library, "curl_easy_init", f.easyInit, error) &&
                     Find(library, "curl_easy_setopt", f.easySetopt, error) &&
                     Find(library, "curl_easy_getinfo", f.easyGetinfo, error) &&
                     Find(library, "curl_easy_cleanup", f.easyCleanup, error) &&
                     Find(library, "curl_easy_strerror", f.easyStrerror, error) &&
                     Find(library, "curl_multi_init", f.multiInit, error) &&
                     Find(library, "curl_multi_add_handle", f.multiAddHandle, error) &&
                     Find(library, "curl_multi_remove_handle", f.multiRemoveHandle, error) &&
                     Find(library, "curl_multi_perform", f.multiPerform, error) &&
                     Find(library, "curl_multi_poll", f.multiPoll, error) &&
                     Find(library, "curl_multi_info_read", f.multiInfoRead, error) &&
                     Find(library, "curl_multi_wakeup", f.multiWakeup, error) &&
                     Find(library, "curl_slist_append", f.slistAppend, error) &&
                     Find(library, "curl_slist_free_all", f.slistFreeAll, error);
  if (!found) {
    // `error` already holds its own copy of the text, so it outlives the library.
    dlclose(library);
    return std::nullopt;
  }
  return f;
}

}  // namespace engine
