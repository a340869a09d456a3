#pragma once

#include <QString>
#include <string>

namespace dz::qt {

// Where a module the program loads late is: installed beside the program, in ../lib/dezevod, as
// its assets are beside it; otherwise where the build made it.
QString moduleFile(const QString& fileName, const QString& builtAt);

// The function `name` of the module `file`, which stays loaded until the program ends; nullptr,
// with the reason in `error`, when the module cannot be loaded or has no such function.
void* moduleEntry(const QString& file, const char* name, std::string& error);

}  // namespace dz::qt
