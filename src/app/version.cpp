#include "app/version.h"

#include <QCoreApplication>

#include "version_info.h"

namespace ravelin {

QString applicationTitle() { return QStringLiteral("Ravelin"); }

QString versionText() { return QString::fromLatin1(kVersionText); }

void initApplicationInfo()
{
    QCoreApplication::setApplicationName(applicationTitle());
    QCoreApplication::setOrganizationName(QStringLiteral("Veltrix"));
    QCoreApplication::setApplicationVersion(versionText());
}

}
