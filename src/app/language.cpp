/*
 * Keeps the language the program runs in: it finds the translation files, swaps the installed
 * translators and tells the rest of the program to refresh its texts. A switch loads everything
 * first and touches the running language only when that has worked; then come the translators, the
 * date language, the posted events, the method names and finally the signal. Choosing a language
 * is a switch plus a saved setting, and restoring reads that setting back at a later start. Code
 * that shows translated text registers a refresh function, which runs at once and again after each
 * switch.
 */
#include "app/language.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <algorithm>

#include "model/date_text.h"
#include "model/preferences.h"
#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "solutions/method_catalogue.h"

namespace {

const QString English = QStringLiteral("en");
const QString FilePrefix = QStringLiteral("ravelin_");
const QString SettingsSection = QStringLiteral("Localizer");
const QString SettingsKey = QStringLiteral("Language");

// Gives "German" for "de". The region is not part of the name, so "de_AT" gives "German" as well.
QString EnglishNameOf(const QString &code)
{
    const QLocale locale(code);
    // QLocale falls back to "C" for a code it does not know: the code itself
    // then names the language.
    if (locale.language() == QLocale::C)
        return code;
    return QLocale::languageToString(locale.language());
}

} // namespace

TLanguages::TLanguages() = default;

TLanguages::~TLanguages()
{
    // The process's languages outlive the application object.
    if (!QCoreApplication::instance())
        return;
    // The translators are taken out of the application before the members that own them are
    // destroyed.
    for (QTranslator *translator : {FTranslator.get(), FQtTranslator.get()})
        if (translator)
            QCoreApplication::removeTranslator(translator);
}

void TLanguages::SetFolders(const QStringList &folders) { FFolders = folders; }

QStringList TLanguages::Folders() const
{
    // Folders set by the caller replace the program's own; they are not added to them.
    if (!FFolders.isEmpty())
        return FFolders;
    return AppPaths::ProgramFileFolders(QStringLiteral("translations"));
}

std::vector<TLanguage> TLanguages::Available() const
{
    // English needs no file, so it is on offer even when no folder holds a translation.
    std::vector<TLanguage> languages{{English, EnglishNameOf(English), {}}};
    for (const QString &folder : Folders()) {
        const QFileInfoList files =
            QDir(folder).entryInfoList({FilePrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
        for (const QFileInfo &file : files) {
            // What follows the prefix is the code: the prefix plus "de.qm" gives "de".
            const QString code = file.completeBaseName().mid(FilePrefix.size());
            if (code.isEmpty())
                continue;
            auto known = std::find_if(languages.begin(), languages.end(),
                                      [&](const TLanguage &l) { return l.Code == code; });
            // The first folder that has a language wins. A file for English only fills in the
            // empty file name of the entry made above.
            if (known == languages.end())
                languages.push_back({code, EnglishNameOf(code), file.absoluteFilePath()});
            else if (known->FileName.isEmpty())
                known->FileName = file.absoluteFilePath();
        }
    }
    // Sorting starts at the second entry, so English stays first; that entry always exists.
    std::sort(languages.begin() + 1, languages.end(),
              [](const TLanguage &a, const TLanguage &b) { return a.EnglishName < b.EnglishName; });
    return languages;
}

bool TLanguages::Switch(const QString &code)
{
    // Nothing is reloaded and no signal is sent when the language is already in use.
    if (code == FCurrent)
        return true;
    const std::vector<TLanguage> languages = Available();
    const auto language =
        std::find_if(languages.begin(), languages.end(), [&](const TLanguage &l) { return l.Code == code; });
    if (language == languages.end())
        return false;
    std::unique_ptr<QTranslator> translator;
    if (!language->FileName.isEmpty()) {
        translator = std::make_unique<QTranslator>();
        // Until the old translators are removed below, each failure returns with the current
        // language fully in place.
        if (!translator->load(language->FileName))
            return false;
    }
    // Qt's own texts (standard buttons and dialogs) follow when Qt carries
    // the language.
    std::unique_ptr<QTranslator> qtTranslator;
    // Without a translation file Qt's built-in English texts are used, so no Qt translator is
    // looked for.
    if (translator) {
        qtTranslator = std::make_unique<QTranslator>();
        if (!qtTranslator->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            qtTranslator.reset();
    }
    // The old ones are removed before the assignments below delete them.
    for (QTranslator *old : {FTranslator.get(), FQtTranslator.get()})
        if (old)
            QCoreApplication::removeTranslator(old);
    FTranslator = std::move(translator);
    FQtTranslator = std::move(qtTranslator);
    for (QTranslator *now : {FTranslator.get(), FQtTranslator.get()})
        if (now)
            QCoreApplication::installTranslator(now);
    // The code and the date language are set before the posted events and the signal go out, so a
    // handler that refreshes dates already gets the new ones.
    FCurrent = code;
    SetDateLanguage(code);
    // The widgets that follow QEvent::LanguageChange (the colour boxes) get
    // it now, not at the next turn of the event loop, so that the window
    // shows one language when the switch returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The method names first: the pages show them.
    TranslateMethodCatalogue();
    // Sent last, when texts, dates and method names all agree, because the refresh functions read
    // them straight away.
    emit switched();
    return true;
}

bool TLanguages::Choose(const QString &code)
{
    // A language that cannot be loaded is not saved. One already in use counts as a success and is
    // written again.
    if (!Switch(code))
        return false;
    try {
        TIniFile ini(UserSettingsFile());
        ini.WriteString(SettingsSection, SettingsKey, code);
        ini.UpdateFile();
    } catch (const std::exception &) {
        // The choice still holds for this session.
    }
    return true;
}

void TLanguages::RestoreChoice()
{
    // Without a stored setting the answer is English. Switch is used rather than Choose, so a
    // language whose file is missing stays stored and comes back once the file does.
    const QString code = TIniFile(UserSettingsFile()).ReadString(SettingsSection, SettingsKey, English);
    // A language whose file has gone stays English.
    Switch(code);
}

TLanguages &Languages()
{
    static TLanguages languages;
    return languages;
}

// The connection ends with owner, so whatever refresh captures must live at least as long as owner
// does.
void OnLanguageSwitch(QObject *owner, const std::function<void()> &refresh)
{
    // The first call sets the texts for the present language; callers need no separate initial
    // setup.
    refresh();
    QObject::connect(&Languages(), &TLanguages::switched, owner, [refresh] { refresh(); });
}

void FollowDateLanguage(QDateTimeEdit *edit)
{
    // The edit is its own owner here, so the captured pointer is not used after the edit is gone.
    OnLanguageSwitch(edit, [edit] {
        edit->setLocale(DateLocale());
        edit->setDisplayFormat(ShortDatePattern());
    });
}
