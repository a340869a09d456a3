/*
 * Declares the share service's usage text, its settings and the parser that fills them from the
 * command line.
 */
#pragma once

#include <optional>
#include <string>

namespace dz::share {

// The defaults are spelled out in this text, so they must be changed together with the
// initialisers of ShareOptions.
inline constexpr const char* SHARE_USAGE =
    "usage: dezevod-share [--listen ADDR:PORT] [--data DIR] [--version]\n"
    "  --listen ADDR:PORT  where to answer (default 127.0.0.1:8765; port 0: any free one)\n"
    "  --data DIR          where the database lives (default ./share-data)\n";

struct ShareOptions {
    std::string address = "127.0.0.1";
    int port = 8765;
    std::string dataDir = "share-data";
    bool version = false;
};

// Nothing (and `error` says why) when the arguments are not understood.
std::optional<ShareOptions> parseShareOptions(int argc, const char* const* argv,
                                              std::string& error);

}  // namespace dz::share
