/*
 * Hands the caller a new client to own, under an unmangled name that can be looked up as a string.
 */
#include "platform/http/http_module.h"
#include "platform/http/curl_http_client.h"

extern "C" dz::HttpClient* dzNewHttpClient() {
    return new dz::CurlHttpClient();
}
