#pragma once

#include "platform/services.h"

namespace dz {

// The HTTP client as a module the desktop program loads with its first request: libcurl and the
// TLS libraries under it are then neither waited for at start nor kept in memory by a game that
// never shares. The module's one entry makes a client with the usual options.
using NewHttpClient = HttpClient* (*)();
inline constexpr const char* NEW_HTTP_CLIENT = "dzNewHttpClient";

}  // namespace dz
