/*
 * Chooses the path of a late-loaded module and looks up a function in it.
 */
#include "platform/qt/module_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace dz::qt {

QString moduleFile(const QString& fileName, const QString& builtAt) {
    const QString installed =
        QCoreApplication::applicationDirPath() + "/../lib/dezevod/" + fileName;
    return QFileInfo::exists(installed) ? installed : builtAt;
}

void* moduleEntry(const QString& file, const char* name, std::string& error) {
    // resolve() loads the library if needed, and QLibrary's destructor does not unload it, so the
    // entry outlives `module`.
    QLibrary module(file);
    auto entry = reinterpret_cast<void*>(module.resolve(name));
    if (!entry)
        error = module.errorString().toStdString();
    return entry;
}

}  // namespace dz::qt
