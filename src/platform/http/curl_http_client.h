#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace dz {

struct CurlHttpOptions {
    long connectTimeoutMs = 10'000;
    // The whole exchange: the game's thread waits for it, so it must end.
    long totalTimeoutMs = 45'000;
    // Beyond this the answer's body is read and dropped.
    std::size_t maxBodyBytes = 64 * 1024;
    // Certificates to trust instead of the system's (tests); empty: the system's.
    std::string caFile;
};

// Blocking POST on libcurl. https is checked against the trusted certificates for every host;
// plain http goes only to the loopback addresses. A request that cannot be made, fails on the
// way or runs out of time gets no status, only an error text. Redirects are not followed.
class CurlHttpClient : public HttpClient {
  public:
    explicit CurlHttpClient(CurlHttpOptions options = {});
    HttpResponse post(const std::string& url, const Headers& headers,
                      const std::vector<std::string>& bodyPieces) override;

  private:
    CurlHttpOptions options_;
};

// Whether `url` may be asked: https anywhere, http only to 127.0.0.0/8, ::1 or localhost.
// Otherwise `why` says what is wrong.
bool isAllowedUrl(std::string_view url, std::string* why = nullptr);

}  // namespace dz
