/*
 * Finds the manuals and builds the addresses that the help commands open. The PDF lookup tries the
 * configured path or the language's folders first and the documents folder last, and answers with
 * an empty string instead of an error, so a caller tests the result before opening it. The HTML
 * help goes another way: its path is checked here and then handed to the one help window.
 */
#include "app/help_commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrlQuery>

#include "app/help_manual.h"
#include "app/help_window.h"
#include "app/shell_services.h"
#include "model/preferences.h"
#include "platform/prompts.h"

QString FindManual(const QString &manualPath, const QStringList &folders, const QString &documentsFolder)
{
    if (manualPath.isEmpty())
        return {};
    if (QFileInfo(manualPath).isAbsolute()) {
        if (QFileInfo(manualPath).isFile())
            return QDir::cleanPath(manualPath);
    } else {
        // The order of the folders is their priority: the first one that holds the file wins.
        for (const QString &folder : folders) {
            const QString configured = QDir(folder).absoluteFilePath(manualPath);
            // An empty folder name is skipped because QDir takes it for the current directory,
            // where a file of that name could be picked up by chance.
            if (!folder.isEmpty() && QFileInfo(configured).isFile())
                return QDir::cleanPath(configured);
        }
    }
    // Only the file name survives here, so "docs/manual.pdf" is looked up as "manual.pdf". An
    // absolute path whose file is gone gets this second chance too.
    const QString inDocuments = QDir(documentsFolder).filePath(QStringLiteral("Ravelin Pumpversuche/") +
                                                                QFileInfo(manualPath).fileName());
    if (!documentsFolder.isEmpty() && QFileInfo(inDocuments).isFile())
        return inDocuments;
    return {};
}

QStringList ManualSearchFolders(const QString &language)
{
    return ManualFolders(language) << QCoreApplication::applicationDirPath();
}

QString ManualPdfName(const QString &language)
{
    return language == QLatin1String("de") ? QStringLiteral("handbuch.pdf") : QStringLiteral("manual.pdf");
}

QString FindLanguageManual(const QString &configured, const QString &language, const QString &documentsFolder)
{
    if (configured == DefaultManualFile) {
        // With "de" this looks for handbuch.pdf in the German and English folders and in the
        // documents folder, and only then for manual.pdf.
        for (const QString &code : {language, QStringLiteral("en")}) {
            const QString found = FindManual(ManualPdfName(code), ManualFolders(code), documentsFolder);
            if (!found.isEmpty())
                return found;
        }
    }
    // The default name ends up here as well when neither language name was found; this search adds
    // the program's own folder.
    return FindManual(configured, ManualSearchFolders(language), documentsFolder);
}

QUrl SupportMailUrl(const QString &version)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // A mailto URL has no host: the whole address is its path.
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
    // The file exists at this point, so false from here means that it could not be read.
    return THelpWindow::Instance().ShowTopic(helpFile, topic);
}
