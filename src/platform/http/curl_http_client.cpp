/*
 * Sends one blocking POST and turns its outcome into a status with a body, or an error text.
 * `post` has `parseAllowed` check the URL, then gives libcurl the parsed handle, the headers and
 * two callbacks. `curl_easy_perform` calls `BodyReader` for the upload and `BodyWriter` for the
 * answer while it runs, so these and the error buffer live on the stack of `post` throughout. The
 * deleters free the libcurl objects on every return path.
 */
#include "platform/http/curl_http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace dz {

namespace {

struct CurlUrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
// Owns a string that `curl_url_get` allocates, which has to go back through `curl_free`.
struct CurlText {
    char* text = nullptr;
    ~CurlText() { curl_free(text); }
};

using UrlHandle = std::unique_ptr<CURLU, CurlUrlDeleter>;

// Global setup has to come before the first easy handle; `call_once` makes a second thread wait
// until it is done.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Takes the host as libcurl's parser gives it, with an IPv6 address still in brackets. No name is
// looked up.
bool isLoopbackHost(const std::string& host) {
    if (host == "localhost") {
        return true;
    }
    if (host == "[::1]") {
        return true;
    }
    unsigned char v4[4];
    return inet_pton(AF_INET, host.c_str(), v4) == 1 && v4[0] == 127;
}

// The URL parsed once, so that the check and the request read the same host.
UrlHandle parseAllowed(std::string_view url, std::string* why, bool* plainHttp) {
    UrlHandle handle(curl_url());
    // A refusal returns an empty handle and leaves `plainHttp` unset; `why` may be null.
    auto fail = [why](const std::string& text) {
        if (why) {
            *why = text;
        }
        return UrlHandle();
    };
    // With no flags, libcurl guesses no scheme, so "example.com/x" is refused here. The copy gives
    // the view the terminating zero that the call needs.
    if (!handle ||
        curl_url_set(handle.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
        return fail("not a URL: " + std::string(url));
    }
    CurlText scheme, host;
    if (curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme.text, 0) != CURLUE_OK ||
        curl_url_get(handle.get(), CURLUPART_HOST, &host.text, 0) != CURLUE_OK) {
        return fail("not a URL: " + std::string(url));
    }
    std::string s = scheme.text;
    if (s == "https") {
        *plainHttp = false;
        return handle;
    }
    if (s != "http") {
        return fail("only http and https are asked: " + std::string(url));
    }
    if (!isLoopbackHost(host.text)) {
        return fail("plain http only to this machine; use https: " + std::string(url));
    }
    *plainHttp = true;
    return handle;
}

// The body, read piece after piece without joining them.
struct BodyReader {
    const std::vector<std::string>& pieces;
    std::size_t piece = 0, offset = 0;

    static std::size_t read(char* buffer, std::size_t size, std::size_t count, void* self) {
        auto& r = *static_cast<BodyReader*>(self);
        std::size_t room = size * count, written = 0;
        // Pieces "ab", "" and "cde" with room for 4: "ab" is copied, the empty piece is stepped
        // over with n = 0, then "cd" leaves `offset` at 2. The next call gives "e", and the one
        // after returns 0, the end of the body.
        while (written < room && r.piece < r.pieces.size()) {
            const std::string& p = r.pieces[r.piece];
            std::size_t n = std::min(room - written, p.size() - r.offset);
            std::memcpy(buffer + written, p.data() + r.offset, n);
            written += n;
            r.offset += n;
            if (r.offset == p.size()) {
                ++r.piece;
                r.offset = 0;
            }
        }
        return written;
    }
};

// Keeps the answer up to the cap; past it the transfer is cut short, which is not an error.
struct BodyWriter {
    std::string& body;
    std::size_t cap;
    bool full = false;

    static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
        auto& w = *static_cast<BodyWriter*>(self);
        std::size_t n = size * count;
        // `body` starts empty and never grows past `cap`, so the subtraction cannot wrap. With a
        // cap of 65536, 60000 bytes held and 16384 arriving, 5536 are kept and the transfer ends;
        // a body of exactly the cap does not set `full`.
        std::size_t keep = std::min(n, w.cap - w.body.size());
        w.body.append(data, keep);
        if (keep < n) {
            w.full = true;
            return 0;  // ends the transfer: the rest is not read
        }
        return n;
    }
};

}  // namespace

bool isAllowedUrl(std::string_view url, std::string* why) {
    bool plain = false;
    return static_cast<bool>(parseAllowed(url, why, &plain));
}

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : options_(std::move(options)) {}

HttpResponse CurlHttpClient::post(const std::string& url, const Headers& headers,
                                  const std::vector<std::string>& bodyPieces) {
    // On the first request, not at the start: the TLS stacks set themselves up only for a game
    // that shares or reports.
    initCurlOnce();
    HttpResponse response;
    bool plainHttp = false;
    UrlHandle parsed = parseAllowed(url, &response.error, &plainHttp);
    if (!parsed) {
        return response;
    }
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = "the HTTP client could not start";
        return response;
    }
    std::unique_ptr<curl_slist, HeaderListDeleter> headerList;
    auto addHeader = [&headerList](const std::string& line) {
        curl_slist* grown = curl_slist_append(headerList.get(), line.c_str());
        if (grown) {
            // Appending to a non-empty list returns the same head, so it is released first;
            // `reset` alone would free the list it is about to hold. A null result leaves the old
            // list owned.
            headerList.release();
            headerList.reset(grown);
        }
    };
    for (const auto& [name, value] : headers) {
        // A line break would end the header and start another one of the caller's making.
        if ((name + value).find_first_of("\r\n") != std::string::npos) {
            response.error = "a header with a line break: " + name;
            return response;
        }
        addHeader(name + ": " + value);
    }
    // The body goes at once, not after a wait for "100 Continue".
    addHeader("Expect:");

    // Knowing the total beforehand lets the request state its length although the pieces are never
    // joined: pieces of 3, 0 and 5 bytes give 8.
    curl_off_t size = 0;
    for (const auto& piece : bodyPieces) {
        size += static_cast<curl_off_t>(piece.size());
    }
    BodyReader reader{bodyPieces};
    BodyWriter writer{response.body, options_.maxBodyBytes};
    char errorText[CURL_ERROR_SIZE] = {};

    CURL* c = curl.get();
    // libcurl does not take this handle over, so `parsed` has to live through the transfer.
    curl_easy_setopt(c, CURLOPT_CURLU, parsed.get());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect could lead to a host that `parseAllowed` never saw; a 302 comes back as the
    // status instead.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Timeouts then work without signals, which would disturb a program with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, options_.caFile.c_str());
    }
    if (plainHttp) {
        // Plain text stays on this machine: never through a proxy.
        curl_easy_setopt(c, CURLOPT_PROXY, "");
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    // This limit includes connecting: with the defaults, a connection made in 9 s leaves 36 s for
    // the rest.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, size);
    // No body pointer is set, so libcurl pulls the body through this callback.
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &BodyReader::read);
    curl_easy_setopt(c, CURLOPT_READDATA, &reader);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &BodyWriter::write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &writer);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "dezevod");

    CURLcode result = curl_easy_perform(c);
    // Returning 0 from the writer makes libcurl report a write error; `full` tells the cut at the
    // cap from a real failure, and the status is still read.
    if (result != CURLE_OK && !(result == CURLE_WRITE_ERROR && writer.full)) {
        // The buffer starts zeroed, so an empty first byte means libcurl left no detail and the
        // general text for the code is used.
        response.error = errorText[0] ? errorText : curl_easy_strerror(result);
        // Part of an answer may have arrived before the failure.
        response.body.clear();
        return response;
    }
    // libcurl writes a `long` here. Answers such as 404 also get this far, with their body and no
    // error text.
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    return response;
}

}  // namespace dz
