#pragma once

#include <QUrl>
#include <functional>

class QWidget;

namespace dz::qt {

// The web engine's side of the desktop web view. It lives in a module of its own, loaded when
// the first view opens, so that the engine costs the game's start-up nothing.
class WebEnginePane {
  public:
    virtual ~WebEnginePane() = default;
    virtual QWidget* widget() = 0;
    // The view's own load of a local file, not asked about. The page may then load only files
    // of that file's folder; every other request is blocked.
    virtual void load(const QUrl& url) = 0;
    // Page pixels per CSS pixel: a page's CSS pixel is one content point of the game.
    virtual void setZoom(double factor) = 0;
};

struct WebEnginePaneSetup {
    QWidget* parent = nullptr;
    // Every navigation the page starts (link, script, form, redirect, frame), before it
    // happens; false keeps the page where it is.
    std::function<bool(const QUrl&)> onNavigation;
};

// The module's one entry point: a new pane, a hidden child of `setup.parent`.
using NewWebEnginePane = WebEnginePane* (*)(const WebEnginePaneSetup& setup);
inline constexpr const char* NEW_WEB_ENGINE_PANE = "dzNewWebEnginePane";

}  // namespace dz::qt
