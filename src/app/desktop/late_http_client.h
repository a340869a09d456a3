#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace dz::desktop {

// The program's HTTP client, libcurl's, from a module loaded with the first request: a game that
// never shares neither waits for libcurl and its TLS libraries at start nor keeps them in memory.
// A module that cannot be loaded makes every request fail with the reason, as a request that
// cannot be made does.
class LateHttpClient : public HttpClient {
  public:
    // Installed beside the program, else where the build made it.
    static std::string builtModule();
    explicit LateHttpClient(std::string moduleFile = builtModule());

    HttpResponse post(const std::string& url, const Headers& headers,
                      const std::vector<std::string>& bodyPieces) override;

  private:
    bool load();

    std::string moduleFile_;
    std::unique_ptr<HttpClient> client_;
    std::string loadError_;  // once loading failed it is not tried again
};

}  // namespace dz::desktop
