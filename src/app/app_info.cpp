/*
 * Gives the version caption, from the file version when that is valid and otherwise from the
 * fallback text, and opens the about box on the shared information object.
 */
#include "app/app_info.h"

#include "app/about_box.h"
#include "app/version.h"

QString TVXAppInfo::VersionCaption(const TVersionInfo &info) const
{
    if (info.Valid())
        return QStringLiteral("V. ") + TVersionInfo::VersionToString(info.FileVersion());
    return QStringLiteral("V. %1").arg(Version);
}

QString TVXAppInfo::VersionCaption() const { return VersionCaption(ApplicationVersionInfo()); }

void TVXAppInfo::AboutDlg(QWidget *parent) const
{
    TBmpAboutForm form(*this, parent);
    form.exec();
}

TVXAppInfo &ApplicationInfo()
{
    static TVXAppInfo info;
    return info;
}
