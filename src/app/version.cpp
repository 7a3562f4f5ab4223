/*
 * Hands the compiled-in version to Qt's application object as text and to TVersionInfo as packed
 * 64-bit values.
 */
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

TVersionInfo::TVersionInfo(const TFixedFileInfo &info) : FValid(true), FInfo(info) {}

TVersionInfo TVersionInfo::FromCompiledVersion()
{
    using namespace ravelin;
    TFixedFileInfo info;
    info.FileVersion = MakeVersion(kVersionMajor, kVersionMinor, kVersionPatch, kVersionTweak);
    info.ProductVersion = info.FileVersion;
    info.FileType = 1; // an application
    return TVersionInfo(info);
}

std::uint64_t TVersionInfo::MakeVersion(unsigned major, unsigned minor, unsigned release, unsigned build)
{
    return (std::uint64_t(major & 0xFFFFu) << 48) | (std::uint64_t(minor & 0xFFFFu) << 32)
           | (std::uint64_t(release & 0xFFFFu) << 16) | std::uint64_t(build & 0xFFFFu);
}

QString TVersionInfo::VersionToString(std::uint64_t version)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg((version >> 48) & 0xFFFFu)
        .arg((version >> 32) & 0xFFFFu)
        .arg((version >> 16) & 0xFFFFu)
        .arg(version & 0xFFFFu);
}

const TVersionInfo &ApplicationVersionInfo()
{
    // Initialised by the first call, even with several threads calling, so the returned reference
    // stays valid until static objects are destroyed.
    static const TVersionInfo info = TVersionInfo::FromCompiledVersion();
    return info;
}
