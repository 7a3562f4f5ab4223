#pragma once
// The alert window: a small frame at the bottom right of the main window
// that shows messages one at a time with their position ("1 of 3"), steps
// through them with Previous and Next, and hides itself after its display
// time. TAlertMessages is its logic; the widget only shows it.
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class QLabel;
class QToolButton;
class TProject;
class TStatus;

class TAlertMessages {
public:
    void Clear();
    void Add(const QString &message);
    int Count() const { return static_cast<int>(FMessages.size()); }
    const QStringList &Messages() const { return FMessages; }
    // The message shown, or an empty text without messages.
    QString Current() const;
    int Index() const { return FIndex; }
    // "%d of %d" with the position counted from 1; empty without messages.
    QString Position() const;
    // Steps within the messages; false at either end.
    bool Next();
    bool Previous();
    // Back to the first message.
    void First() { FIndex = 0; }

private:
    QStringList FMessages;
    int FIndex = 0;
};

// The messages of a change of the status list: one per line in list order,
// or none at all (nothing to show) while notification is off or the list is
// empty.
QStringList StatusAlertMessages(const TStatus *status, bool notification);
// View > Analysis Status: the r(w) warning of every well of the project that
// has one, then the non-empty status lines; "There are currently no
// messages" when there is nothing else.
QStringList AnalysisStatusMessages(const TProject *project, const TStatus *status);

class TAlertWindow : public QFrame {
    Q_OBJECT
public:
    // The display time after which the window hides itself.
    static constexpr int DisplayTime = 7000;
    // The window's size for a message of a few lines; a longer one makes it
    // taller.
    static constexpr int DesignWidth = 300, DesignHeight = 100;

    // The window sits at the bottom right of anchor (a child of parent, or
    // parent itself when none is given).
    explicit TAlertWindow(QWidget *parent, QWidget *anchor = nullptr);

    TAlertMessages &Messages() { return FMessages; }
    // Shows the first message (nothing without messages) at the bottom
    // right of the parent and starts the display time.
    void ShowMessages();
    // Widgets the window keeps clear of while they show (the analysis page's
    // controls bar with the fitted values): it moves to their left.
    void KeepClearOf(QWidget *widget);
    // The texts shown now.
    QString MessageText() const;
    QString PositionText() const;
    QToolButton *BtnPrevious = nullptr;
    QToolButton *BtnNext = nullptr;
    QToolButton *BtnClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowCurrent();
    void PlaceInParent();

    TAlertMessages FMessages;
    QWidget *FAnchor;
    QList<QPointer<QWidget>> FKeepClear;
    QLabel *FText = nullptr;
    QLabel *FPosition = nullptr;
    QTimer FHideTimer;
};
