#pragma once

#include <QTemporaryDir>

#include "platform/headless/headless_platform.h"
#include "platform/qt/qt_platform.h"

namespace dz::qt::test {

// The desktop machine over a temporary folder that holds both its assets and its documents, with
// the headless mixer and HTTP client.
struct TestMachine {
    QTemporaryDir dir;
    headless::HeadlessMixer mixer;
    NullTrace trace;
    headless::HeadlessHttp http{trace};
    QtPlatform machine{options(), mixer, http};

  private:
    QtPlatformOptions options() const {
        QtPlatformOptions o;
        o.assets = o.documents = dir.path().toStdString();
        return o;
    }
};

}  // namespace dz::qt::test
