#pragma once
// The languages of the user interface. Each language is a Qt translation
// file "ravelin_<code>.qm" in a "translations" folder beside the program (or
// of the installation); English, the language of the program's own texts,
// is always there. The choice is kept in the user settings and restored at
// the next start. A switch installs the new translator and then emits
// switched(): every window or page that shows texts set at run time connects
// to it (OnLanguageSwitch) and sets them again.
#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <functional>
#include <memory>
#include <vector>

class QDateTimeEdit;

struct TLanguage {
    QString Code;        // "en", "de", ...: the part of the file name after "ravelin_"
    QString EnglishName; // the menu's caption, e.g. "German"
    QString FileName;    // the translation file; empty for English without one
};

class TLanguages : public QObject {
    Q_OBJECT
public:
    TLanguages();
    ~TLanguages() override;

    // The folders searched for translation files, first match wins per
    // language. Tests set their own; empty restores the standard folders.
    void SetFolders(const QStringList &folders);
    QStringList Folders() const;
    // English first, then the other languages found, by English name.
    std::vector<TLanguage> Available() const;
    QString Current() const { return FCurrent; }

    // Installs the translator of the language, renames the methods of the
    // method catalogue and emits switched(). An
    // unknown code or an unreadable file leaves the language as it is and
    // returns false. Switching to the current language does nothing.
    bool Switch(const QString &code);
    // Switch, then keeps the choice in the user settings (a settings file
    // that cannot be written leaves the choice for this session).
    bool Choose(const QString &code);
    // The language kept in the settings, switched to at start-up.
    void RestoreChoice();

signals:
    void switched();

private:
    QStringList FFolders;
    QString FCurrent = QStringLiteral("en");
    std::unique_ptr<QTranslator> FTranslator, FQtTranslator;
};

// The languages of the process.
TLanguages &Languages();

// Runs refresh now and after every language switch while owner lives: the
// hook through which a window or page reloads its run-time texts.
void OnLanguageSwitch(QObject *owner, const std::function<void()> &refresh);

// Gives a date edit the date format of the chosen language (DateLocale),
// now and after every switch while it lives.
void FollowDateLanguage(QDateTimeEdit *edit);

// Gives the widget (a label, button, check box, ...) the translation of
// source in context as its text, now and after every switch while it lives;
// for the fixed captions a page creates and does not keep.
template <class Widget>
Widget *Translated(Widget *widget, const char *context, const char *source)
{
    OnLanguageSwitch(widget, [widget, context, source] { widget->setText(QCoreApplication::translate(context, source)); });
    return widget;
}
