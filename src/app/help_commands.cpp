#include "app/help_commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrlQuery>

#include "app/shell_services.h"
#include "platform/prompts.h"

QString FindManual(const QString &manualPath, const QString &programFolder, const QString &documentsFolder)
{
    if (manualPath.isEmpty())
        return {};
    const QString configured = QDir(programFolder).absoluteFilePath(manualPath);
    if (QFileInfo(configured).isFile())
        return configured;
    const QString inDocuments = QDir(documentsFolder).filePath(QStringLiteral("Ravelin Pumpversuche/") +
                                                                QFileInfo(manualPath).fileName());
    if (!documentsFolder.isEmpty() && QFileInfo(inDocuments).isFile())
        return inDocuments;
    return {};
}

QUrl SupportMailUrl(const QString &version)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(SupportMailAddress);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Ravelin V.") + version);
    url.setQuery(query);
    return url;
}

bool ShowHelpTopic(const QString &helpFile, int topic)
{
    if (!QFileInfo(helpFile).isFile()) {
        Prompts().MessageDlg(QCoreApplication::translate("TFormMain", "The help file %1 was not found.")
                                 .arg(QDir::toNativeSeparators(helpFile)),
                             TMsgDlgType::mtError, mbOK, {});
        return false;
    }
    QUrl url = QUrl::fromLocalFile(helpFile);
    url.setFragment(QString::number(topic));
    // A desktop without a viewer for it is not reported.
    Shell().Open(url);
    return true;
}
