// The web engine module of the desktop web view (see qt_web_view_engine.h).
#include "platform/qt/qt_web_view_engine.h"

#include <unistd.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickWindow>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace dz::qt {

namespace {

// The schemes of the pages' commands. Registered, their navigations reach the page's
// navigation check like any other; nothing ever loads them.
const char* const COMMAND_SCHEMES[] = {"setting", "sns", "view", "postmsg"};

bool isWindowless() {
    const QString name = QGuiApplication::platformName();
    return name == "offscreen" || name == "minimal";
}

// Chromium refuses to run as root inside its sandbox, and has no GPU without a screen: only
// then are the flags it needs added to the ones the user gave.
void addNeededChromiumFlags() {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    auto add = [&flags](const QByteArray& flag) {
        if (!flags.split(' ').contains(flag))
            flags += (flags.isEmpty() ? "" : " ") + flag;
    };
    if (::geteuid() == 0)
        add("--no-sandbox");
    if (isWindowless())
        add("--disable-gpu");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    if (flags.split(' ').contains("--disable-gpu"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

class CommandSchemes : public QWebEngineUrlSchemeHandler {
  public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

// Lets through only files of the folder of the page that was opened.
class FolderOnly : public QWebEngineUrlRequestInterceptor {
  public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void setFolder(const QString& folder) { folder_ = folder + '/'; }
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        const bool inside = url.isLocalFile() && !folder_.isEmpty() &&
                            QFileInfo(url.toLocalFile()).canonicalFilePath().startsWith(folder_);
        info.block(!inside);
    }

  private:
    QString folder_;
};

struct Engine {
    QWebEngineProfile* profile;
    FolderOnly* requests;
};

// Started once, with the first pane: flags, schemes, and a profile that keeps nothing on disk.
Engine& engine() {
    static Engine started = [] {
        QLoggingCategory::setFilterRules("qt.webenginecontext.info=false");
        addNeededChromiumFlags();
        for (const char* name : COMMAND_SCHEMES) {
            QWebEngineUrlScheme scheme(name);
            scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
            QWebEngineUrlScheme::registerScheme(scheme);
        }
        auto* profile = new QWebEngineProfile(qApp);  // off the record
        auto* commands = new CommandSchemes(profile);
        for (const char* name : COMMAND_SCHEMES)
            profile->installUrlSchemeHandler(name, commands);
        auto* requests = new FolderOnly(profile);
        profile->setUrlRequestInterceptor(requests);
        return Engine{profile, requests};
    }();
    return started;
}

class Page : public QWebEnginePage {
  public:
    Page(QWebEngineProfile* profile, std::function<bool(const QUrl&)> onNavigation, QObject* parent)
        : QWebEnginePage(profile, parent), onNavigation_(std::move(onNavigation)) {}
    void detach() { onNavigation_ = nullptr; }

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool) override {
        // Typed is the pane's own load: the page has no address bar to type in.
        if (type == NavigationTypeTyped)
            return true;
        auto ask = onNavigation_;  // the answer may close the view
        return ask && ask(url);
    }
    // New windows (target="_blank", window.open) are never made.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

  private:
    std::function<bool(const QUrl&)> onNavigation_;
};

class Pane : public WebEnginePane {
  public:
    explicit Pane(const WebEnginePaneSetup& setup) {
        Engine& e = engine();
        view_ = new QWebEngineView(setup.parent);
        page_ = new Page(e.profile, setup.onNavigation, view_);
        page_->setBackgroundColor(Qt::transparent);
        QWebEngineSettings* settings = page_->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        view_->setPage(page_);
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        view_->hide();
    }
    // Closing may come from inside the page's own navigation check, so the view goes later.
    ~Pane() override {
        if (page_)
            page_->detach();
        if (view_) {
            view_->hide();
            view_->deleteLater();
        }
    }
    QWidget* widget() override { return view_; }
    void load(const QUrl& url) override {
        engine().requests->setFolder(QFileInfo(url.toLocalFile()).canonicalPath());
        view_->load(url);
    }
    void setZoom(double factor) override { view_->setZoomFactor(factor); }

  private:
    QPointer<QWebEngineView> view_;
    QPointer<Page> page_;
};

}  // namespace

}  // namespace dz::qt

extern "C" dz::qt::WebEnginePane* dzNewWebEnginePane(const dz::qt::WebEnginePaneSetup& setup) {
    return new dz::qt::Pane(setup);
}
