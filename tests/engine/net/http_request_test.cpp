/*
 * Sends real HTTP requests to servers on the loopback interface and checks what the client makes
 * of each outcome: result, status, body, error text and whether anything was sent. A typical test
 * registers answers by method and path, calls HttpRequest::Send and then lets RunUntilDone drive
 * the shared HttpClient until the requests are done. Because that client outlives the single test,
 * the fixture checks at the end that no request is left in flight. Where the server would hide a
 * detail, tests read the captured bytes or set up a bare socket instead.
 */
#include "engine/net/http_request.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/loopback/loopback_server.h"
#include "tests/support/loopback/raw_capture_server.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using test_support::LoopbackAnswer;
using test_support::LoopbackRequest;
using test_support::LoopbackServer;
using test_support::RawCaptureServer;

using RequestPtr = std::shared_ptr<HttpRequest>;

// Drives the client as the frame loop does, until every request is done; false past `limit`.
bool RunUntilDone(std::initializer_list<RequestPtr> requests,
                  std::chrono::milliseconds limit = 5s) {
  // The steady clock keeps the limit right when the system time is changed. The deadline is looked
  // at only between waits, so a call may overrun it by one wait.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  auto allDone = [&] {
    return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->IsDone(); });
  };
  while (!allDone()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    HttpClient::Instance().Wait(10);
  }
  return true;
}

// Builds options that are valid as they stand, so a test changes only the field it is about.
HttpRequestOptions Request(std::string method, std::string url, std::string body = {}) {
  HttpRequestOptions options;
  options.method = std::move(method);
  options.url = std::move(url);
  options.body = std::move(body);
  // Ends a stuck request by itself; tests about time-outs set a much shorter value.
  options.timeoutSeconds = 5;
  return options;
}

LoopbackAnswer Text(std::string body, int status = 200) {
  LoopbackAnswer answer;
  answer.status = status;
  answer.body = std::move(body);
  return answer;
}

class HttpRequestTest : public ::testing::Test {
 protected:
  // Runs after the test body, whose local request pointers are gone by then, and before the server
  // is destroyed. A request still counted here would leak into the next test.
  void TearDown() override { EXPECT_EQ(HttpClient::Instance().InFlight(), 0); }
  // A new server for each test, so registered answers and recorded requests do not carry over.
  LoopbackServer server;
};

TEST_F(HttpRequestTest, SuccessCarriesStatusAndBody) {
  server.Handle("GET", "/hello", Text("hello world", 201));
  auto request = HttpRequest::Send(Request("GET", server.Url("/hello")));
  // Send must return before the exchange is finished: a valid request is completed while the
  // client is being driven, not inside Send.
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->Result(), HttpResult::InProgress);
  EXPECT_EQ(HttpClient::Instance().InFlight(), 1);

  ASSERT_TRUE(RunUntilDone({request}));
  EXPECT_EQ(request->Result(), HttpResult::Success);
  EXPECT_EQ(request->Status(), 201);
  EXPECT_EQ(request->Text(), "hello world");
  EXPECT_EQ(request->Error(), "");
  EXPECT_FALSE(request->NothingSent());
}

TEST_F(HttpRequestTest, MethodHeadersAndBodyArriveAsSent) {
  struct Case {
    std::string method;
    std::string body;
  };
  // The empty DELETE and GET bodies check that nothing is made up for them, and the long body is
  // above 1 MiB (1,048,576 bytes).
  const Case cases[] = {
      {"POST", R"({"name":"digger","score":12})"},
      {"POST", std::string(1100000, 'x')},  // large enough for curl to ask for "100 Continue"
      {"PUT", "put body"},
      {"PATCH", "patch body"},
      {"DELETE", ""},
      {"GET", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    server.Handle(c.method, "/echo", Text("ok"));
    auto options = Request(c.method, server.Url("/echo?x=1"), c.body);
    options.headers = {{"Authorization", "Bearer abc.def"}, {"Content-Type", "application/json"}};
    auto request = HttpRequest::Send(options);
    ASSERT_TRUE(RunUntilDone({request}));
    EXPECT_EQ(request->Result(), HttpResult::Success);

    // The newest entry belongs to this case, because each request is finished before the next one
    // is sent.
    const LoopbackRequest seen = server.Requests().back();
    EXPECT_EQ(seen.method, c.method);
    EXPECT_EQ(seen.path, "/echo");
    EXPECT_EQ(seen.query, "x=1");
    EXPECT_EQ(seen.body, c.body);
    EXPECT_EQ(seen.Header("Authorization"), "Bearer abc.def");
    EXPECT_EQ(seen.Header("Content-Type"), "application/json");
    // With an Expect header curl would hold the body back until the server agrees or a wait runs
    // out, so the header must be missing altogether, not just empty.
    EXPECT_EQ(seen.Header("Expect"), std::nullopt);
  }
}

// The HTTP server library neither reads GET bodies nor keeps trailing spaces, so these checks
// look at the bytes on the wire.
TEST(HttpRequestWireTest, BodiesAndHeadersGoOutVerbatim) {
  RawCaptureServer raw;
  auto get = Request("GET", raw.Url("/get"), "abc");
  // Both values are easy to lose: the first ends in a space, and libcurl takes a header line
  // written as "Name:" without a value as an order to remove that header.
  get.headers = {{"Authorization", "Bearer "}, {"X-Empty", ""}};
  auto post = Request("POST", raw.Url("/post"));
  // `auto` makes this a std::initializer_list, the type RunUntilDone takes; its elements live as
  // long as this variable.
  auto requests = {HttpRequest::Send(get), HttpRequest::Send(post)};
  ASSERT_TRUE(RunUntilDone(requests));
  for (const auto& request : requests) EXPECT_EQ(request->Result(), HttpResult::Success);

  auto seen = raw.Requests();
  ASSERT_EQ(seen.size(), 2u);
  std::sort(seen.begin(), seen.end());  // "GET" before "POST" whatever the arrival order
  const std::string& getText = seen[0];
  // rfind with position 0 looks only at the start of the text, so this checks that the request
  // line comes first.
  EXPECT_EQ(getText.rfind("GET /get HTTP/1.1\r\n", 0), 0u) << getText;
  EXPECT_NE(getText.find("\r\nAuthorization: Bearer \r\n"), std::string::npos) << getText;
  EXPECT_NE(getText.find("\r\nX-Empty:\r\n"), std::string::npos) << getText;
  EXPECT_NE(getText.find("\r\nContent-Length: 3\r\n"), std::string::npos) << getText;
  // libcurl adds a form content type of its own to posted data; none may appear when the caller
  // gave none.
  EXPECT_EQ(getText.find("Content-Type"), std::string::npos) << getText;
  // Seven characters: the four of the blank line that ends the headers and the three of the body.
  EXPECT_EQ(getText.substr(getText.size() - 7), "\r\n\r\nabc");

  const std::string& postText = seen[1];
  EXPECT_EQ(postText.rfind("POST /post HTTP/1.1\r\n", 0), 0u) << postText;
  // An empty POST still states its length, so the server knows that no body follows.
  EXPECT_NE(postText.find("\r\nContent-Length: 0\r\n"), std::string::npos) << postText;
  EXPECT_EQ(postText.find("Content-Type"), std::string::npos) << postText;
  EXPECT_EQ(postText.find("Expect"), std::string::npos) << postText;
}

// The answer to HEAD may announce the length of "/page" without sending it. A client that waited
// for those bytes would run into its 5 s time-out, so the 2 s limit below makes the test fail
// first.
TEST_F(HttpRequestTest, HeadCompletesWithoutWaitingForABody) {
  server.Handle("GET", "/page", Text("page body"));
  auto request = HttpRequest::Send(Request("HEAD", server.Url("/page")));
  ASSERT_TRUE(RunUntilDone({request}, 2s));
  EXPECT_EQ(request->Result(), HttpResult::Success);
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Text(), "");
  EXPECT_EQ(server.Requests().back().method, "HEAD");
}

TEST_F(HttpRequestTest, ErrorStatusIsProtocolErrorWithStatusLine) {
  struct Case {
    int status;
    const char* error;
  };
  // The error text is the status line of the answer, so callers can show it without reading the
  // body.
  const Case cases[] = {
      {400, "HTTP/1.1 400 Bad Request"},
      {401, "HTTP/1.1 401 Unauthorized"},
      {404, "HTTP/1.1 404 Not Found"},
      {500, "HTTP/1.1 500 Internal Server Error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    server.Handle("GET", "/fail", Text("why", c.status));
    auto request = HttpRequest::Send(Request("GET", server.Url("/fail")));
    ASSERT_TRUE(RunUntilDone({request}));
    EXPECT_EQ(request->Result(), HttpResult::ProtocolError);
    EXPECT_EQ(request->Status(), c.status);
    EXPECT_EQ(request->Error(), c.error);
  }
  // Status 399 and below is not an error.
  server.Handle("GET", "/moved", Text("", 304));
  auto request = HttpRequest::Send(Request("GET", server.Url("/moved")));
  ASSERT_TRUE(RunUntilDone({request}));
  EXPECT_EQ(request->Result(), HttpResult::Success);
  EXPECT_EQ(request->Status(), 304);
}

TEST_F(HttpRequestTest, RedirectsAreFollowedUpToTheLimit) {
  // Answers 302 with an empty body and the given path as its Location.
  auto redirect = [](std::string to) {
    LoopbackAnswer answer = Text("", 302);
    answer.headers = {{"Location", std::move(to)}};
    return answer;
  };
  server.Handle("GET", "/two", redirect("/one"));
  server.Handle("GET", "/one", redirect("/target"));
  server.Handle("GET", "/target", Text("arrived"));
  struct Case {
    const char* path;
    int limit;
    HttpResult result;
    long status;
    const char* text;
  };
  // Limit 0 means that redirects are not followed, so the 302 itself is a successful answer. With
  // limit 1, "/two" leads to "/one", which redirects again: the limit is used up, and the request
  // fails but keeps the last status, 302.
  const Case cases[] = {
      {"/one", 0, HttpResult::Success, 302, ""},
      {"/one", 1, HttpResult::Success, 200, "arrived"},
      {"/two", 2, HttpResult::Success, 200, "arrived"},
      {"/two", 1, HttpResult::ConnectionError, 302, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit));
    auto options = Request("GET", server.Url(c.path));
    options.redirectLimit = c.limit;
    auto request = HttpRequest::Send(options);
    ASSERT_TRUE(RunUntilDone({request}));
    EXPECT_EQ(request->Result(), c.result) << request->Error();
    EXPECT_EQ(request->Status(), c.status);
    EXPECT_EQ(request->Text(), c.text);
  }
}

TEST(HttpRequestFailureTest, UnreachableTargetsAreConnectionErrors) {
  std::string closedUrl;
  {
    // The server lives only in this block. Its port is closed afterwards, so connecting to the
    // saved address is refused.
    LoopbackServer gone;
    closedUrl = gone.Url("/x");
  }
  // libcurl can read file URLs as well; the client must refuse them instead of returning a local
  // file as a successful answer.
  for (const std::string& url : {closedUrl, std::string("file:///etc/hostname")}) {
    SCOPED_TRACE(url);
    auto request = HttpRequest::Send(Request("GET", url));
    ASSERT_TRUE(RunUntilDone({request}));
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(request->Status(), 0);
    EXPECT_FALSE(request->Error().empty());
    // Callers tell a time-out from other connection errors by this text alone, since the result
    // value is the same.
    EXPECT_NE(request->Error(), "Request timeout");
    EXPECT_EQ(request->Text(), "");
  }
  // A refused connection cannot have reached the server.
  auto refused = HttpRequest::Send(Request("PUT", closedUrl, "{}"));
  ASSERT_TRUE(RunUntilDone({refused}));
  EXPECT_TRUE(refused->NothingSent()) << refused->Error();
}

// A listener whose queue of connections is full takes no new one: a request to it times out
// before it is connected, which curl reports as a plain time-out.
TEST(HttpRequestFailureTest, ATimeOutBeforeTheConnectionIsMadeSentNothing) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is left at 0, so the system picks a free one; getsockname below reads it back for the
  // URL.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  std::vector<int> waiting;
  // Nothing accepts these connections, so they fill the queue. The sockets are non-blocking
  // because a connect that finds no room would otherwise hold up the test.
  for (int i = 0; i < 4; ++i) {
    waiting.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
    ::connect(waiting.back(), reinterpret_cast<sockaddr*>(&address), sizeof address);
  }

  auto options =
      Request("PUT", "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x", "{}");
  options.timeoutSeconds = 0.3;
  auto request = HttpRequest::Send(options);
  // The outcome is kept and asserted only after the sockets are closed, because a failing ASSERT
  // leaves the function at once.
  const bool done = RunUntilDone({request}, 3s);
  for (int socket : waiting) ::close(socket);
  ::close(listener);
  ASSERT_TRUE(done);
  EXPECT_EQ(request->Error(), "Request timeout");
  EXPECT_TRUE(request->NothingSent());
}

TEST_F(HttpRequestTest, ProxyFromTheEnvironmentIsNotUsedForLoopback) {
  server.Handle("GET", "/direct", Text("direct"));
  const char* saved = std::getenv("http_proxy");
  // Copied into a string because setenv may invalidate the pointer that getenv returned. An unset
  // variable stays distinct from an empty one, so the right state is restored.
  const std::optional<std::string> previous =
      saved ? std::optional<std::string>(saved) : std::nullopt;
  ::setenv("http_proxy", "http://127.0.0.1:9", 1);
  auto request = HttpRequest::Send(Request("GET", server.Url("/direct")));
  // The environment belongs to the whole process, so it is put back before any assertion can end
  // the test.
  const bool done = RunUntilDone({request});
  if (previous)
    ::setenv("http_proxy", previous->c_str(), 1);
  else
    ::unsetenv("http_proxy");
  ASSERT_TRUE(done);
  EXPECT_EQ(request->Result(), HttpResult::Success) << request->Error();
  EXPECT_EQ(request->Text(), "direct");
}

TEST_F(HttpRequestTest, SlowAnswerPastTheTimeoutIsRequestTimeout) {
  LoopbackAnswer slow = Text("late");
  slow.delay = 3s;
  server.Handle("GET", "/slow", slow);
  auto options = Request("GET", server.Url("/slow"));
  // The time-out of 0.2 s passes long before the answer is due after 3 s. The 2 s limit below is
  // also shorter than that delay, so waiting for the answer would fail the test.
  options.timeoutSeconds = 0.2;
  auto request = HttpRequest::Send(options);
  ASSERT_TRUE(RunUntilDone({request}, 2s));
  EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
  EXPECT_EQ(request->Error(), "Request timeout");
  EXPECT_EQ(request->Text(), "");
  // The request went out before the time-out: the server may have handled it.
  EXPECT_FALSE(request->NothingSent());
}

// One slow request must not hold back the others, and a 404 among them must not affect its
// neighbours.
TEST_F(HttpRequestTest, RequestsInFlightCompleteIndependently) {
  LoopbackAnswer slow = Text("slow");
  slow.delay = 400ms;
  server.Handle("GET", "/slow", slow);
  for (const char* name : {"a", "b", "c"})
    server.Handle("GET", std::string("/") + name, Text(name));

  auto slowRequest = HttpRequest::Send(Request("GET", server.Url("/slow")));
  auto a = HttpRequest::Send(Request("GET", server.Url("/a")));
  auto b = HttpRequest::Send(Request("GET", server.Url("/b")));
  auto missing = HttpRequest::Send(Request("GET", server.Url("/missing")));
  auto c = HttpRequest::Send(Request("GET", server.Url("/c")));
  EXPECT_EQ(HttpClient::Instance().InFlight(), 5);

  // The slow request is left out on purpose: the four others have to finish within its 400 ms
  // delay for the next check to hold.
  ASSERT_TRUE(RunUntilDone({a, b, c, missing}));
  EXPECT_FALSE(slowRequest->IsDone());
  EXPECT_EQ(HttpClient::Instance().InFlight(), 1);
  EXPECT_EQ(a->Text(), "a");
  EXPECT_EQ(b->Text(), "b");
  EXPECT_EQ(c->Text(), "c");
  EXPECT_EQ(missing->Result(), HttpResult::ProtocolError);
  EXPECT_EQ(missing->Status(), 404);

  ASSERT_TRUE(RunUntilDone({slowRequest}));
  EXPECT_EQ(slowRequest->Result(), HttpResult::Success);
  EXPECT_EQ(slowRequest->Text(), "slow");
}

TEST_F(HttpRequestTest, AbortAndDestructionStopRequestsInFlight) {
  LoopbackAnswer slow = Text("slow");
  slow.delay = 2s;
  server.Handle("GET", "/slow", slow);
  server.Handle("GET", "/after", Text("after"));

  auto aborted = HttpRequest::Send(Request("GET", server.Url("/slow")));
  auto dropped = HttpRequest::Send(Request("GET", server.Url("/slow")));
  auto early = HttpRequest::Send(Request("GET", server.Url("/slow")));
  early->Abort();  // before the transfer began
  // Gives the two remaining requests time to get under way, so that the abort below hits a running
  // transfer and not just a waiting one.
  for (int i = 0; i < 5; ++i) HttpClient::Instance().Wait(10);
  ASSERT_FALSE(aborted->IsDone());

  // Abort settles the request on the spot: the result is read without driving the client again.
  aborted->Abort();
  EXPECT_EQ(aborted->Result(), HttpResult::ConnectionError);
  EXPECT_EQ(aborted->Error(), "Request aborted");
  EXPECT_EQ(early->Error(), "Request aborted");
  // Letting go of the last pointer cancels the request; no call to Abort is needed.
  dropped.reset();
  EXPECT_EQ(HttpClient::Instance().InFlight(), 0);

  aborted->Abort();  // a second abort changes nothing
  EXPECT_EQ(aborted->Error(), "Request aborted");

  // The client goes on serving new requests.
  auto after = HttpRequest::Send(Request("GET", server.Url("/after")));
  ASSERT_TRUE(RunUntilDone({after}));
  EXPECT_EQ(after->Text(), "after");
  // Driving the client for another request must not overwrite the result of the aborted one.
  EXPECT_EQ(aborted->Result(), HttpResult::ConnectionError);
}

TEST_F(HttpRequestTest, AnswerBodyLimitAndDiscarding) {
  server.Handle("GET", "/big", Text("abcdefgh"));
  // The body has 8 bytes and the limit is 4: the first four, "abcd", are kept and the request ends
  // as a processing error. The status stays 200 because the headers had already arrived.
  auto limited = Request("GET", server.Url("/big"));
  limited.maxBodyBytes = 4;
  auto discarded = Request("GET", server.Url("/big"));
  discarded.collectBody = false;
  discarded.maxBodyBytes = 1;  // no limit applies to a body that is not kept

  auto tooLarge = HttpRequest::Send(limited);
  auto ignored = HttpRequest::Send(discarded);
  ASSERT_TRUE(RunUntilDone({tooLarge, ignored}));
  EXPECT_EQ(tooLarge->Result(), HttpResult::DataProcessingError);
  EXPECT_EQ(tooLarge->Status(), 200);
  EXPECT_EQ(tooLarge->Text(), "abcd");
  EXPECT_EQ(tooLarge->Error(), "Response body exceeds 4 bytes");
  EXPECT_EQ(ignored->Result(), HttpResult::Success);
  EXPECT_EQ(ignored->Text(), "");
}

TEST_F(HttpRequestTest, UnsendableOptionsFailAtOnceWithoutSending) {
  std::vector<std::string> logged;
  // The sink writes into a local vector, so it has to be removed before the test returns.
  const int sink = Log::AddSink([&](const LogEntry& entry) { logged.push_back(entry.text); });
  Log::SetConsoleEnabled(false);
  const std::string url = server.Url("/x");
  // Each case starts from a sendable request and changes one field, so a refusal can only come
  // from that field.
  auto with = [&](auto change) {
    HttpRequestOptions options = Request("GET", url);
    change(options);
    return options;
  };
  // The NaN time-out needs a case of its own: every ordering comparison with NaN is false, so a
  // test for "less than zero" alone would let it through.
  const HttpRequestOptions cases[] = {
      with([](auto& o) { o.url = ""; }),
      with([](auto& o) { o.url += " space"; }),
      with([](auto& o) { o.method = "GE T"; }),
      with([](auto& o) { o.method = ""; }),
      with([](auto& o) {
        // A colon ends the header name, so the receiver would read the name "Bad" and take the
        // rest as the value.
        o.headers = {{"Bad:Name", "v"}};
      }),
      with([](auto& o) {
        // The line break inside the value would start a second header on the wire. The value also
        // carries the word that the log is searched for below.
        o.headers = {{"Authorization", "secret\r\nX-Injected: 1"}};
      }),
      with([](auto& o) { o.timeoutSeconds = -1; }),
      with([](auto& o) { o.timeoutSeconds = std::nan(""); }),
      with([](auto& o) { o.redirectLimit = -1; }),
  };
  for (const auto& options : cases) {
    auto request = HttpRequest::Send(options);
    // No wait comes before this check: a refused request is done when Send returns.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_FALSE(request->Error().empty());
    EXPECT_TRUE(request->NothingSent());
  }
  // Drives the client for a while, so that a request sent by mistake could reach the server before
  // its requests are counted.
  for (int i = 0; i < 3; ++i) HttpClient::Instance().Wait(10);
  Log::RemoveSink(sink);
  Log::SetConsoleEnabled(true);

  EXPECT_EQ(server.RequestCount(), 0u);
  // Each refusal logs exactly one line, and no line may repeat the header's value, which can hold
  // credentials.
  EXPECT_EQ(logged.size(), std::size(cases));
  for (const auto& line : logged) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

}  // namespace
}  // namespace engine
