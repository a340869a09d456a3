#include "platform/qt/module_file.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace dz::qt {

QString moduleFile(const QString& fileName, const QString& builtAt) {
    const QString installed =
        QCoreApplication::applicationDirPath() + "/../lib/dezevod/" + fileName;
    return QFileInfo::exists(installed) ? installed : builtAt;
}

}  // namespace dz::qt
