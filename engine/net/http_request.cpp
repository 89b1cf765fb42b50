/*
 * Carries one HTTP request from its options to a result. Start validates the options, configures a
 * curl easy handle and gives it to HttpClient; while the transfer runs, curl calls OnHeader and
 * OnBody on the network thread to collect the status line and the body. Finish, reached through
 * HttpClient::Step, turns curl's code and the HTTP status into a result. Success, failure and
 * abort alike end in Fail, which releases the transfer before it publishes the outcome, so the
 * callbacks can no longer write by then.
 */
#include "engine/net/http_request.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/log.h"
#include "engine/net/curl_library.h"

namespace engine {

// What a request needs only while it is under way. curl holds a raw pointer to errorBuffer and to
// the header list, so both must outlive the easy handle.
struct HttpRequest::Transfer {
  const CurlFunctions* curl = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::string statusLine;  // last "HTTP/..." line received: the final answer's
  std::string bodyError;   // why the body callback stopped the transfer
};

namespace {

constexpr std::size_t kMaxStatusLine = 200;

bool IsTokenChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text) {
  // all_of is true for an empty range, hence the separate test for empty text.
  return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar);
}

bool HasControl(std::string_view text) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 text
  // would count as control characters.
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// Names what makes the options unsendable; empty when they can be sent. Header values are
// never quoted: they may carry credentials.
std::string CheckOptions(const HttpRequestOptions& options) {
  // Case is kept: "get" is a valid token, but Start compares with "GET" and would treat it as an
  // upload under its own name.
  if (!IsToken(options.method)) return "Invalid request method";
  if (options.url.empty()) return "Invalid request URL: empty";
  if (HasControl(options.url) || options.url.find(' ') != std::string::npos) {
    return "Invalid request URL: contains spaces or control characters";
  }
  for (const auto& [name, value] : options.headers) {
    if (!IsToken(name)) return "Invalid request header name";
    // The length of 3 keeps the NUL in the set. A line break would begin another header, and a NUL
    // would cut the value short when it is passed on as a C string.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
      return "Invalid value of request header " + name;
    }
  }
  // NaN compares false with everything, so the sign test alone would let it through. Zero is
  // accepted and means no time limit to curl.
  if (!std::isfinite(options.timeoutSeconds) || options.timeoutSeconds < 0) {
    return "Invalid request time-out";
  }
  // curl reads -1 as an unlimited number of redirects, so negative values must not get that far.
  if (options.redirectLimit < 0) return "Invalid request redirect limit";
  return {};
}

bool HasHeader(const HttpRequestOptions& options, std::string_view name) {
  return std::any_of(options.headers.begin(), options.headers.end(),
                     [&](const auto& header) { return EqualsIgnoreCase(header.first, name); });
}

std::string_view ReasonPhrase(long status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 402:
      return "Payment Required";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 406:
      return "Not Acceptable";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 411:
      return "Length Required";
    case 412:
      return "Precondition Failed";
    case 413:
      return "Payload Too Large";
    case 414:
      return "URI Too Long";
    case 415:
      return "Unsupported Media Type";
    case 422:
      return "Unprocessable Entity";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return {};
  }
}

// "HTTP/1.1 404 Not Found": the server's status line, completed with the standard reason
// phrase where the server sent none (HTTP/2 never does).
std::string ProtocolErrorText(std::string_view statusLine, long status) {
  const std::string code = std::to_string(status);
  std::string_view version = "HTTP/1.1";
  std::string_view reason;
  if (const auto space = statusLine.find(' '); space != std::string_view::npos) {
    std::string_view rest = statusLine.substr(space + 1);
    // The line is used only when it carries the status that curl reported; otherwise the text
    // falls back to HTTP/1.1 and the standard phrase. "HTTP/2 404" with status 404 gives version
    // "HTTP/2" and no reason, and so becomes "HTTP/2 404 Not Found".
    if (rest.substr(0, code.size()) == code) {
      version = statusLine.substr(0, space);
      rest.remove_prefix(code.size());
      if (!rest.empty() && rest.front() == ' ') reason = rest.substr(1);
    }
  }
  if (reason.empty()) reason = ReasonPhrase(status);
  std::string text(version);
  text += ' ';
  text += code;
  if (!reason.empty()) {
    text += ' ';
    text += reason;
  }
  return text;
}

// Whether a transfer that ended with `code` sent nothing to the server. curl reports a
// connect time-out as a plain time-out: the bytes of the request sent tell the two apart.
bool SentNothing(CURLcode code, long requestBytes) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      return true;
    case CURLE_OPERATION_TIMEDOUT:
      // Finish passes -1 when the count is unknown, which counts as possibly sent.
      return requestBytes == 0;
    default:
      return false;
  }
}

// Errors that concern the response body. Finish ranks them below an HTTP error status;
// CURLE_WRITE_ERROR is what curl reports after OnBody refuses data.
bool IsDataError(CURLcode code) {
  return code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING ||
         code == CURLE_FILESIZE_EXCEEDED;
}

}  // namespace

HttpRequest::HttpRequest(HttpRequestOptions options) : options_(std::move(options)) {}

HttpRequest::~HttpRequest() {
  // For a request in flight this returns once the network thread has let go of the handle, so no
  // callback can reach a destroyed object.
  Release();
}

// Failures in Start are not thrown: the returned request may already be done, with its error set.
std::shared_ptr<HttpRequest> HttpRequest::Send(HttpRequestOptions options) {
  std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(options)));
  request->Start();
  return request;
}

void* HttpRequest::Easy() const {
  return transfer_ ? transfer_->easy : nullptr;
}

void HttpRequest::Start() {
  // Until the transfer is handed to the client, a failure has sent nothing.
  nothingSent_ = true;
  // Checked before the client is touched, so invalid options neither create it nor load libcurl.
  if (std::string problem = CheckOptions(options_); !problem.empty()) {
    Log::Warning("HttpRequest: " + problem);
    Fail(HttpResult::ConnectionError, std::move(problem));
    return;
  }
  HttpClient& client = HttpClient::Instance();
  const CurlFunctions* curl = client.Curl();
  if (curl == nullptr) {
    Fail(HttpResult::ConnectionError, CurlLibrary::Error());
    return;
  }
  transfer_ = std::make_unique<Transfer>();
  // Set before the handle is created, because Release frees the header list through this pointer
  // even when easyInit failed.
  transfer_->curl = curl;
  CURL* easy = curl->easyInit();
  if (easy == nullptr) {
    Fail(HttpResult::ConnectionError, "Could not create the request");
    return;
  }
  transfer_->easy = easy;

  // Step reads this pointer back to find the request that owns a finished handle.
  curl->easySetopt(easy, CURLOPT_PRIVATE, this);
  curl->easySetopt(easy, CURLOPT_ERRORBUFFER, transfer_->errorBuffer);
  // The transfer runs on a thread of its own, where curl must not use signals for its time-outs.
  curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl->easySetopt(easy, CURLOPT_URL, options_.url.c_str());
  curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl->easySetopt(easy, CURLOPT_NOPROXY, client.NoProxy().c_str());
  curl->easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
  curl->easySetopt(easy, CURLOPT_WRITEDATA, this);
  curl->easySetopt(easy, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
  curl->easySetopt(easy, CURLOPT_HEADERDATA, this);

  // Rounded up so that a tiny limit does not become 0, which means none: 0.0004 s is 0.4 ms and
  // becomes 1. The cap keeps huge values within a 64-bit long.
  const double timeoutMs = std::ceil(std::min(options_.timeoutSeconds * 1000.0, 1e12));
  curl->easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  // With a limit of 0 a 302 is itself the answer and counts as a success; with a higher limit,
  // running over it is a curl error and so a connection error.
  curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, options_.redirectLimit > 0 ? 1L : 0L);
  curl->easySetopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options_.redirectLimit));

  // HEAD takes no body. A GET with an empty body is a plain GET; every other case uploads
  // the body as is under the given method, so a GET may carry a body too.
  const bool head = options_.method == "HEAD";
  // A POST with an empty body still uploads, with length 0; a body given with HEAD is not sent.
  const bool upload = !head && (!options_.body.empty() || options_.method != "GET");
  if (head) {
    curl->easySetopt(easy, CURLOPT_NOBODY, 1L);
  } else if (upload) {
    // curl does not copy this data, so options_.body must stay unchanged until the handle is
    // cleaned up. The explicit size lets the body contain NUL bytes.
    curl->easySetopt(easy, CURLOPT_POSTFIELDS, options_.body.data());
    curl->easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(options_.body.size()));
    // Replaces the POST that setting the body fields implies, so PUT or DELETE goes out under its
    // own name.
    curl->easySetopt(easy, CURLOPT_CUSTOMREQUEST, options_.method.c_str());
  }

  curl_slist* headers = nullptr;
  bool headersOk = true;
  auto append = [&](const std::string& line) {
    // On failure curl returns null and leaves the old list intact; `headers` keeps that list so
    // that it can still be freed.
    curl_slist* next = curl->slistAppend(headers, line.c_str());
    if (next == nullptr)
      headersOk = false;
    else
      headers = next;
  };
  for (const auto& [name, value] : options_.headers) {
    // "Name;" is curl's way to send a header with an empty value ("Name:" would drop it).
    append(value.empty() ? name + ";" : name + ": " + value);
  }
  // curl would label an upload as a form and hold larger ones for "100 Continue".
  if (upload && !HasHeader(options_, "Content-Type")) append("Content-Type:");
  if (!HasHeader(options_, "Expect")) append("Expect:");
  // Stored before the check, so that Release also frees a partly built list.
  transfer_->headers = headers;
  if (!headersOk) {
    Fail(HttpResult::ConnectionError, "Could not create the request");
    return;
  }
  curl->easySetopt(easy, CURLOPT_HTTPHEADER, headers);

  // The network thread may start on the handle at once, so every option has to be set by now.
  if (!client.Add(*this)) {
    Fail(HttpResult::ConnectionError, "Could not start the request");
    return;
  }
  // From here an abort can no longer claim that nothing was sent; Finish settles it from curl's
  // figures.
  nothingSent_ = false;
}

void HttpRequest::Abort() {
  if (IsDone()) return;
  Fail(HttpResult::ConnectionError, "Request aborted");
}

void HttpRequest::Fail(HttpResult result, std::string error) {
  // Release comes first because it may wait for the network thread, whose callbacks still write to
  // this request until then.
  Release();
  error_ = std::move(error);
  result_ = result;
}

// Step has already taken the request out of the in-flight set, so the Remove inside Release
// returns at once. The status stays 0 when no response arrived.
void HttpRequest::Finish(int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  const CurlFunctions& curl = *transfer_->curl;
  CURL* easy = transfer_->easy;
  curl.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status_);
  long requestBytes = 0;
  if (curl.easyGetinfo(easy, CURLINFO_REQUEST_SIZE, &requestBytes) != CURLE_OK) requestBytes = -1;
  nothingSent_ = SentNothing(code, requestBytes);
  // curl's buffer usually says more than the general text for the code. Either is copied, as
  // Release destroys the buffer before the error is stored.
  const std::string curlText = transfer_->errorBuffer[0] != '\0'
                                   ? std::string(transfer_->errorBuffer)
                                   : std::string(curl.easyStrerror(code));
  HttpResult result = HttpResult::Success;
  std::string error;
  // The order of the tests decides which cause is named. A time-out wins even after a status has
  // arrived, and an error status wins over a body problem: a 404 with an oversized body reads as
  // the 404, while a 200 with the same body is a data processing error.
  if (code == CURLE_OPERATION_TIMEDOUT) {
    result = HttpResult::ConnectionError;
    error = "Request timeout";
  } else if (code != CURLE_OK && !IsDataError(code)) {
    result = HttpResult::ConnectionError;
    error = curlText;
  } else if (status_ >= 400) {
    result = HttpResult::ProtocolError;
    error = ProtocolErrorText(transfer_->statusLine, status_);
  } else if (code != CURLE_OK) {
    result = HttpResult::DataProcessingError;
    // bodyError is set by OnBody alone; other data errors, such as a bad content encoding, use
    // curl's text.
    error = transfer_->bodyError.empty() ? curlText : transfer_->bodyError;
  }
  Fail(result, std::move(error));
}

void HttpRequest::Release() {
  if (!transfer_) return;
  if (transfer_->easy != nullptr) {
    // The handle must leave the multi handle before it is cleaned up, and the header list is freed
    // only after the handle that refers to it.
    HttpClient::Instance().Remove(*this);
    transfer_->curl->easyCleanup(transfer_->easy);
  }
  transfer_->curl->slistFreeAll(transfer_->headers);
  transfer_.reset();
}

std::size_t HttpRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto& request = *static_cast<HttpRequest*>(self);
  const std::size_t length = size * count;
  // Claiming the full length makes curl carry on while the data is dropped.
  if (!request.options_.collectBody) return length;
  std::string& text = request.text_;
  const std::size_t limit = request.options_.maxBodyBytes;
  // The comparison keeps the unsigned subtraction from wrapping round to a huge value.
  const std::size_t room = limit > text.size() ? limit - text.size() : 0;
  // An exception must not travel through curl's C code, so running out of memory is turned into a
  // refused write.
  try {
    // With a limit of 10 and 8 bytes held, 5 more leave room for 2: those are kept and the
    // transfer is stopped. A body of exactly 10 bytes passes.
    if (length > room) {
      text.append(data, room);
      request.transfer_->bodyError = "Response body exceeds " + std::to_string(limit) + " bytes";
      return CURL_WRITEFUNC_ERROR;
    }
    text.append(data, length);
  } catch (const std::bad_alloc&) {
    request.transfer_->bodyError = "Out of memory for the response body";
    return CURL_WRITEFUNC_ERROR;
  }
  return length;
}

std::size_t HttpRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto& request = *static_cast<HttpRequest*>(self);
  const std::size_t length = size * count;
  std::string_view line(data, length);
  // Each response in a redirect chain begins with such a line, so starting afresh here leaves the
  // final one in place.
  if (line.substr(0, 5) == "HTTP/") {
    std::string& status = request.transfer_->statusLine;
    status.clear();
    // The line comes from the server: keep it short and printable.
    for (char c : line.substr(0, kMaxStatusLine)) {
      // This also drops the line's closing CR and LF; the loop below then removes the space that a
      // missing reason phrase can leave.
      if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) status += c;
    }
    while (!status.empty() && status.back() == ' ') status.pop_back();
  }
  return length;
}

}  // namespace engine
