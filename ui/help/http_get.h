#pragma once
// One HTTP GET with a time limit and a size limit, waited for on the calling
// (user-interface) thread: windows keep repainting, user input waits.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace morvis {

/// The request failed: no connection, an HTTP error status, the time or size
/// limit, or an address that is not http or https. what() says which.
class HttpGetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HttpLimits {
  int timeout_ms = 15000;          // the whole request, redirects included
  std::int64_t max_bytes = 1 << 22;  // the body
};

/// The body of `address` as raw bytes; raises HttpGetError.
std::string HttpGetText(const std::string& address, const HttpLimits& limits);

/// True for an absolute http or https address with a host: the only ones
/// the help browser requests or hands to a web browser.
bool IsWebAddress(const std::string& address);

}  // namespace morvis
