#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/files.h"
#include "platform/qt/delivery.h"
#include "platform/services.h"

namespace dz::qt {

class WebEnginePane;

// The desktop's native web view: a browser engine child of the game's screen, laid over a
// content rectangle through the letterbox, with a transparent background. Pages are files of
// the asset tree, opened with their query; every navigation a page starts is first reported to
// the game, pages of the asset tree as the game names them ("html/page.html?query"), and goes on
// only when the game answers true.
//
// The engine is a module of its own, loaded with the first view.
class QtWebView : public QObject, public WebView {
  public:
    explicit QtWebView(const FileSystem& files);
    ~QtWebView() override;

    // The widget the view lies over; it follows the widget's size. Without one no view opens.
    void setHost(QWidget* host);
    // How the game's answers to navigations are run.
    void setDelivery(Delivery delivery) { delivery_ = std::move(delivery); }

    void open(const Rect& area, const std::string& url,
              std::function<bool(const std::string& url)> onUrl) override;
    void close() override;
    bool isOpen() const override { return pane_ != nullptr; }

    // The engine's widget while a view is open.
    QWidget* pageWidget() const;
    // A URL the engine reports, in the game's terms.
    std::string reportedUrl(const QUrl& url) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool loadEngine();
    void place();
    QUrl fileUrl(const std::string& url) const;

    const FileSystem& files_;
    QPointer<QWidget> host_;
    Rect area_;
    std::function<bool(const std::string&)> onUrl_;
    Delivery delivery_;
    std::unique_ptr<WebEnginePane> pane_;
    void* newPane_ = nullptr;  // the module's entry point once loaded
    bool engineFailed_ = false;
};

}  // namespace dz::qt
