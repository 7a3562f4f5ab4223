#pragma once
// The help window: the manual's contents beside the manual itself, opened at
// the topic a command or a dialog's Help button asks for.
#include <QPointer>
#include <QWidget>
#include <vector>

#include "app/help_manual.h"

class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget *parent = nullptr);

    // The one help window of the program, made on first use.
    static THelpWindow &Instance();
    // The window if it exists, else null.
    static THelpWindow *Existing();

    // Loads helpFile unless it is shown already, shows the topic of the
    // context number and brings the window up. False when the file cannot
    // be read.
    bool ShowTopic(const QString &helpFile, int context);

    QString HelpFile() const { return FHelpFile; }
    // The topic shown last (by a command or a click in the contents).
    int CurrentContext() const { return FCurrent; }
    QString CurrentTitle() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Load(const QString &helpFile);
    // Makes the window stand in front of dialog and take input while the
    // dialog is open (null: on its own).
    void StandBy(QWidget *dialog);
    // Keeps the window inside the free area of anchor's screen (its own
    // screen without anchor); with place, centred over anchor's window.
    void FitOnScreen(const QWidget *anchor, bool place);
    void GoTo(const THelpTopic &topic);
    void UpdateTitle();

    QTreeWidget *FContents = nullptr;
    QTextBrowser *FBrowser = nullptr;
    QString FHelpFile;
    std::vector<THelpTopic> FTopics;
    int FCurrent = 0;
    QPointer<QWidget> FDialog; // the modal dialog the window stands by
};
