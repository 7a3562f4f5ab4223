#pragma once
// The program's notice for the about box and its version caption.
#include <QString>

#include "platform/color.h"

class QWidget;
class TVersionInfo;

class TVXAppInfo {
public:
    // Fallback version text when the version information cannot be read.
    QString Version = QStringLiteral("8.0");
    TColor LabelsColor = clWhite;
    QString Publisher = QStringLiteral("\u00A9 Veltrix Software GmbH, Musterstadt");
    QString Website = QStringLiteral("www.veltrix.example \u00B7 info@veltrix.example");
    // The about box's picture (a file or resource path; SVG or a bitmap).
    QString ScreenPicture = QStringLiteral(":/images/about.svg");

    // "V. " and the file version of info when it is valid, else "V. " and Version.
    QString VersionCaption(const TVersionInfo &info) const;
    // The caption of the program's own version information.
    QString VersionCaption() const;

    // Shows the about box modally over parent until its picture is clicked.
    void AboutDlg(QWidget *parent) const;
};

// The program's one application-info object.
TVXAppInfo &ApplicationInfo();
