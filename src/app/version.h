#pragma once
#include <QString>

namespace ravelin {
// Name, organisation and version of the program, compiled in from CMake's project version.
QString applicationTitle();
QString versionText();
void initApplicationInfo();
}
