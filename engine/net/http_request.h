#pragma once
// Web requests on libcurl's multi interface. Send hands a request to the process-wide
// HttpClient, whose network thread moves the transfer; HttpClient::Step, called at the start
// of every frame, completes the requests that finished. Many requests may be in flight at
// once. Main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"

namespace engine {

// Result codes of a web request.
enum class HttpResult {
  InProgress = 0,
  Success = 1,
  ConnectionError = 2,      // no connection, DNS failure, time-out, abort, bad request options
  ProtocolError = 3,        // HTTP status 400 or more
  DataProcessingError = 4,  // the answer could not be processed (too large, bad encoding)
};

struct HttpRequestOptions {
  std::string method = "GET";  // sent unchanged ("GET", "POST", "PUT", "HEAD", ...)
  std::string url;             // http or https only
  std::string body;  // uploaded as is, also for GET (HEAD sends none); empty gives an empty body
  std::vector<std::pair<std::string, std::string>> headers;  // sent as given, in order
  double timeoutSeconds = 20;                                // whole transfer; 0 means none
  int redirectLimit = 0;    // redirects followed at most; 0 does not follow
  bool collectBody = true;  // false discards the answer's body
  // A larger answer body stops the transfer as a data processing error.
  std::size_t maxBodyBytes = std::size_t{64} << 20;
};

class HttpRequest {
 public:
  // Hands the request to the process-wide client; its transfer begins at once.
  // Options that cannot be sent (empty URL, a header with a line break, a negative
  // time-out, ...) give a request that is already done as a connection error; so does a
  // process where libcurl cannot be loaded ("libcurl could not be loaded: <reason>").
  static std::shared_ptr<HttpRequest> Send(HttpRequestOptions options);

  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  // Destroying a request in flight stops it; it is never touched by the client afterwards.
  ~HttpRequest();

  bool IsDone() const { return result_ != HttpResult::InProgress; }
  HttpResult Result() const { return result_; }
  long Status() const { return status_; }            // HTTP status, 0 when none arrived
  const std::string& Text() const { return text_; }  // the answer's body (also on errors)
  // Error text: "Request timeout" for a time-out, "HTTP/1.1 404 Not Found" for an HTTP error
  // status, "Request aborted" after Abort, else curl's description. Empty on success.
  const std::string& Error() const { return error_; }
  // The request failed before any byte of it reached the server: the host did not resolve,
  // the connection was refused, or the time-out passed before a connection was made (or
  // before anything was sent on it). Such a request cannot have been handled.
  bool NothingSent() const { return nothingSent_; }
  const HttpRequestOptions& Options() const { return options_; }

  // Stops the request; it completes as a connection error "Request aborted". No effect on a
  // request that is already done.
  void Abort();

 private:
  friend class HttpClient;
  struct Transfer;  // libcurl state of a request in flight

  explicit HttpRequest(HttpRequestOptions options);
  void Start();
  void Fail(HttpResult result, std::string error);
  // Completes the transfer with curl's result code (a CURLcode).
  void Finish(int curlCode);
  // Detaches from the client and frees the curl handles.
  void Release();
  void* Easy() const;  // CURL* of the transfer, null when none

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

  HttpRequestOptions options_;
  HttpResult result_ = HttpResult::InProgress;
  long status_ = 0;
  std::string text_;
  std::string error_;
  bool nothingSent_ = false;
  std::unique_ptr<Transfer> transfer_;
};

}  // namespace engine
