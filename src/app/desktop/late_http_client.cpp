#include "app/desktop/late_http_client.h"

#include <QLibrary>

#include "platform/http/http_module.h"
#include "platform/qt/module_file.h"

namespace dz::desktop {

std::string LateHttpClient::builtModule() {
    return qt::moduleFile(DZ_HTTP_MODULE_NAME, DZ_HTTP_MODULE).toStdString();
}

LateHttpClient::LateHttpClient(std::string moduleFile) : moduleFile_(std::move(moduleFile)) {}

bool LateHttpClient::load() {
    if (client_ || !loadError_.empty())
        return client_ != nullptr;
    // Never unloaded: the client and libcurl's global state live until the program ends.
    QLibrary module(QString::fromStdString(moduleFile_));
    auto newClient = reinterpret_cast<NewHttpClient>(module.resolve(NEW_HTTP_CLIENT));
    if (!newClient) {
        loadError_ = "HTTP client not available: " + module.errorString().toStdString();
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
