#pragma once
// The Help commands: the help pages, the PDF manual, the web site and the
// support mail, all opened with the desktop's application for them.
#include <QString>
#include <QStringList>
#include <QUrl>

// Context numbers of the help pages' topics.
inline constexpr int HelpTopicContents = 1020;
inline constexpr int HelpTopicTutorial = 1520;

// The product's web page and the support address.
inline const QString ProductWebsite = QStringLiteral("https://www.veltrix.example/ravelin");
inline const QString SupportMailAddress = QStringLiteral("support@veltrix.example");

// The manual that Show Manual (PDF) opens: manualPath when it exists (a
// relative path is looked up in each of folders in turn), else the file of
// that name in "<documents>/Ravelin Pumpversuche/"; empty when neither
// exists.
QString FindManual(const QString &manualPath, const QStringList &folders, const QString &documentsFolder);
// The name of the PDF manual of a language, in that language: "handbuch.pdf"
// for German, "manual.pdf" for English.
QString ManualPdfName(const QString &language);
// The PDF manual that Show Manual (PDF) opens in the language: the manual
// named configured (the machine-wide setting) when it is not the default;
// with the default, the manual of the language under its own name, then the
// English one, then a file of the default name (FindManual); empty when
// none exists.
QString FindLanguageManual(const QString &configured, const QString &language, const QString &documentsFolder);
// The folders of FindManual for the language: the manual folders of the
// language (help_manual.h), then the program's own folder.
QStringList ManualSearchFolders(const QString &language);

// The support mail: subject "Ravelin V." and the program's version.
QUrl SupportMailUrl(const QString &version);

// Opens the help file (the HTML manual) in the help window at the topic of
// the context number. A missing help file is reported with its path; false
// then.
bool ShowHelpTopic(const QString &helpFile, int topic);
