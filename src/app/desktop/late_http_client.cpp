/*
 * Forwards requests to a client made by a module that is loaded on the first post. The outcome of
 * that one attempt is kept in either client_ or loadError_, and later posts reuse it.
 */
#include "app/desktop/late_http_client.h"

#include "platform/http/http_module.h"
#include "platform/qt/module_file.h"

namespace dz::desktop {

std::string LateHttpClient::builtModule() {
    return qt::moduleFile(DZ_HTTP_MODULE_NAME, DZ_HTTP_MODULE).toStdString();
}

LateHttpClient::LateHttpClient(std::string moduleFile) : moduleFile_(std::move(moduleFile)) {}

bool LateHttpClient::load() {
    // One of the two is set after the first attempt, so the module is looked up once.
    if (client_ || !loadError_.empty())
        return client_ != nullptr;
    std::string error;
    auto newClient = reinterpret_cast<NewHttpClient>(
        qt::moduleEntry(QString::fromStdString(moduleFile_), NEW_HTTP_CLIENT, error));
    if (!newClient) {
        // The fixed prefix keeps loadError_ non-empty even if `error` is empty, which marks the
        // attempt as made.
        loadError_ = "HTTP client not available: " + error;
        return false;
    }
    client_.reset(newClient());
    return true;
}

HttpResponse LateHttpClient::post(const std::string& url, const Headers& headers,
                                  const std::vector<std::string>& bodyPieces) {
    if (!load())
        return HttpResponse{std::nullopt, "", loadError_};
    return client_->post(url, headers, bodyPieces);
}

}  // namespace dz::desktop
