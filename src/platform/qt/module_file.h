#pragma once

#include <QString>

namespace dz::qt {

// Where a module the program loads late is: installed beside the program, in ../lib/dezevod, as
// its assets are beside it; otherwise where the build made it.
QString moduleFile(const QString& fileName, const QString& builtAt);

}  // namespace dz::qt
