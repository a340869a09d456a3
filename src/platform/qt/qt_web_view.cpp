/*
 * Shows one page at a time in a browser pane laid over the host widget, and translates between the
 * game's page names and file URLs. Opening closes the former pane, loads the engine module if
 * needed, then places, shows and loads the new one. From then on the pane asks the stored callback
 * about navigations, and the host's resize events place it again.
 */
#include "platform/qt/qt_web_view.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <cstdio>

#include "platform/qt/letterbox.h"
#include "platform/qt/module_file.h"
#include "platform/qt/qt_web_view_engine.h"

namespace dz::qt {

QtWebView::QtWebView(const FileSystem& files) : files_(files) {}

QtWebView::~QtWebView() {
    close();
    if (host_)
        host_->removeEventFilter(this);
}

void QtWebView::setHost(QWidget* host) {
    if (host_)
        host_->removeEventFilter(this);
    host_ = host;
    if (host_)
        host_->installEventFilter(this);
}

bool QtWebView::loadEngine() {
    // Both outcomes are remembered: after a failure later opens give up at once, without trying
    // the module or printing again.
    if (newPane_ || engineFailed_)
        return newPane_ != nullptr;
    std::string error;
    newPane_ = moduleEntry(moduleFile(DZ_WEB_ENGINE_MODULE_NAME, DZ_WEB_ENGINE_MODULE),
                           NEW_WEB_ENGINE_PANE, error);
    if (!newPane_) {
        std::fprintf(stderr, "web view not available: %s\n", error.c_str());
        engineFailed_ = true;
    }
    return newPane_ != nullptr;
}

void QtWebView::open(const Rect& area, const std::string& url,
                     std::function<bool(const std::string&)> onUrl) {
    // Comes before the new callback is stored, since closing clears it. When no host or engine is
    // there, the old view is gone all the same.
    close();
    if (!host_ || !loadEngine())
        return;
    area_ = area;
    onUrl_ = std::move(onUrl);
    WebEnginePaneSetup setup;
    setup.parent = host_;
    setup.onNavigation = [this](const QUrl& u) {
        auto onUrl = onUrl_;  // the answer may close the view
        // Stays false when no callback is set, so that navigation is refused.
        bool follow = false;
        if (onUrl)
            deliverWith(delivery_, [&] { follow = onUrl(reportedUrl(u)); });
        return follow;
    };
    pane_.reset(reinterpret_cast<NewWebEnginePane>(newPane_)(setup));
    place();
    pane_->widget()->show();
    pane_->widget()->raise();
    pane_->load(fileUrl(url));
}

void QtWebView::close() {
    onUrl_ = nullptr;
    if (!pane_)
        return;
    pane_.reset();
    if (host_)
        host_->setFocus();  // the game's keys again
}

QWidget* QtWebView::pageWidget() const {
    return pane_ ? pane_->widget() : nullptr;
}

bool QtWebView::eventFilter(QObject* watched, QEvent* event) {
    // The event is only watched: returning false lets the host handle its own resize.
    if (watched == host_ && event->type() == QEvent::Resize)
        place();
    return false;
}

void QtWebView::place() {
    if (!pane_ || !host_)
        return;
    Letterbox box = fitContent(host_->width(), host_->height());
    Point topLeft = box.toSurface({area_.left, area_.top});
    Point bottomRight = box.toSurface({area_.left + area_.width, area_.top + area_.height});
    // Rounded outwards, so no part of the area is left bare: edges at 10.4 and 50.2 become 10 and
    // 51.
    pane_->widget()->setGeometry(
        QRectF(QPointF(topLeft.x, topLeft.y), QPointF(bottomRight.x, bottomRight.y))
            .toAlignedRect());
    pane_->setZoom(box.scale);
}

// "html/page.html?query" of the game as a file of the asset tree with that query.
QUrl QtWebView::fileUrl(const std::string& url) const {
    // For "html/a.html?x=1#top" the split is at 11: the path is "html/a.html", the query "x=1",
    // and the fragment is dropped. A '?' after a '#' belongs to the fragment and starts no query.
    const auto split = url.find_first_of("?#");
    QUrl file = QUrl::fromLocalFile(
        QFileInfo(QString::fromStdString(files_.assetPath(url.substr(0, split))))
            .absoluteFilePath());
    if (split != std::string::npos && url[split] == '?') {
        const std::string rest = url.substr(split + 1);
        file.setQuery(QString::fromStdString(rest.substr(0, rest.find('#'))));
    }
    return file;
}

std::string QtWebView::reportedUrl(const QUrl& url) const {
    if (url.isLocalFile()) {
        // The closing slash keeps a sibling folder whose name merely begins like the root's from
        // matching.
        const QString root =
            QDir::cleanPath(
                QFileInfo(QString::fromStdString(files_.assetPath(""))).absoluteFilePath()) +
            '/';
        const QString path = QDir::cleanPath(url.toLocalFile());
        if (path.startsWith(root)) {
            // A '?' or '#' in a file name is encoded here, so it can't be taken for the start of
            // the query or fragment added below.
            QByteArray name = QUrl::toPercentEncoding(path.mid(root.size()), "/");
            if (url.hasQuery())
                name += '?' + url.query(QUrl::FullyEncoded).toUtf8();
            if (url.hasFragment())
                name += '#' + url.fragment(QUrl::FullyEncoded).toUtf8();
            return name.toStdString();
        }
    }
    return url.toString(QUrl::FullyEncoded).toStdString();
}

}  // namespace dz::qt
