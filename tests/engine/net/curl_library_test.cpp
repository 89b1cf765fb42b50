// libcurl is loaded on the first request, never by frames or a quit without one; a library
// that cannot be loaded fails every request as a connection error, logged once. The tests
// depend on the process's state (what has been loaded), so they are in their own binary, in
// this order.
#include "engine/net/curl_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/net/http_request.h"
#include "tests/support/driver/test_driver.h"

namespace engine {
namespace {

HostConfig Headless(const test_support::TempFolder& data) {
  HostConfig config;
  config.headless = true;
  config.manualClock = true;
  config.audio.openDevice = false;
  config.dataDir = data.Path();  // the host saves its settings at quit
  return config;
}

TEST(CurlLibraryTest, FramesAndAQuitWithoutARequestNeitherMakeTheClientNorLoadLibcurl) {
  {
    test_support::TempFolder data;
    Host host(Headless(data));
    for (int i = 0; i < 3; ++i) host.Step(1.0 / 60);
    EXPECT_TRUE(host.Quit());
  }
  EXPECT_EQ(HttpClient::Existing(), nullptr);
  EXPECT_FALSE(CurlLibrary::IsLoaded());
  EXPECT_EQ(CurlLibrary::Error(), "");
}

TEST(CurlLibraryTest, ALibraryThatCannotBeLoadedFailsEveryRequestAndIsLoggedOnce) {
  CurlLibrary::SetName("libdigger-missing-curl.so.4");
  std::vector<std::string> errors;
  const int sink = Log::AddSink([&](const LogEntry& entry) {
    if (entry.level == LogLevel::Error) errors.push_back(entry.text);
  });
  {
    test_support::TempFolder data;
    Host host(Headless(data));
    host.Step(1.0 / 60);
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (const char* method : {"GET", "POST"}) {
      HttpRequestOptions options;
      options.method = method;
      options.url = "http://127.0.0.1:1/never";
      requests.push_back(HttpRequest::Send(options));
      host.Step(1.0 / 60);
    }
    for (const auto& request : requests) {
      ASSERT_TRUE(request->IsDone());
      EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
      EXPECT_EQ(request->Status(), 0);
      EXPECT_EQ(request->Error().rfind("libcurl could not be loaded: ", 0), 0u) << request->Error();
      EXPECT_NE(request->Error().find("libdigger-missing-curl.so.4"), std::string::npos);
    }
    // Options that cannot be sent are refused before the library is asked for.
    HttpRequestOptions bad;
    bad.url = "";
    EXPECT_EQ(HttpRequest::Send(bad)->Error(), "Invalid request URL: empty");

    ASSERT_NE(HttpClient::Existing(), nullptr);
    EXPECT_EQ(HttpClient::Existing()->InFlight(), 0);
    EXPECT_FALSE(HttpClient::Existing()->NetworkThreadRunning());
    EXPECT_TRUE(host.Quit());
  }
  Log::RemoveSink(sink);
  EXPECT_FALSE(CurlLibrary::IsLoaded());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "HttpClient: " + CurlLibrary::Error());
  // Named only before the first load.
  CurlLibrary::SetName(CurlLibrary::kDefaultName);
  EXPECT_EQ(CurlLibrary::Get(), nullptr);
}

TEST(CurlLibraryTest, OpenNamesTheMissingFunctionOfALibraryThatIsNotLibcurl) {
  std::string error;
  EXPECT_FALSE(CurlLibrary::Open("libz.so.1", error));
  EXPECT_NE(error.find("curl_global_init"), std::string::npos) << error;

  error.clear();
  const auto functions = CurlLibrary::Open(CurlLibrary::kDefaultName, error);
  ASSERT_TRUE(functions) << error;
  EXPECT_EQ(error, "");
  EXPECT_NE(functions->multiWakeup, nullptr);
  EXPECT_NE(functions->slistFreeAll, nullptr);
}

}  // namespace
}  // namespace engine
