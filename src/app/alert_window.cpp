/*
 * Collects messages for the user and shows them one at a time in a small frame that hides itself.
 * The two free functions build message lists from the status list and the project; TAlertMessages
 * holds a list and the position in it, and TAlertWindow draws the current entry. Messages are
 * filled in first, then ShowMessages starts at the first one. Stepping and showing both end in
 * ShowCurrent, which sets the texts, fits the height, places the frame and restarts the hide
 * timer.
 */
#include "app/alert_window.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/project.h"
#include "model/status.h"
#include "model/value_rules.h"
#include "model/well.h"

void TAlertMessages::Clear()
{
    // The index must go back to 0 together with the list, because Current reads the entry at
    // FIndex without a range check.
    FMessages.clear();
    FIndex = 0;
}

void TAlertMessages::Add(const QString &message) { FMessages << message; }

QString TAlertMessages::Current() const { return FMessages.isEmpty() ? QString() : FMessages.at(FIndex); }

QString TAlertMessages::Position() const
{
    if (FMessages.isEmpty())
        return {};
    // FIndex counts from 0 and the text from 1: index 0 of three messages gives "1 of 3".
    return QCoreApplication::translate("TAlertWindow", "%1 of %2").arg(FIndex + 1).arg(FMessages.size());
}

bool TAlertMessages::Next()
{
    // The index stops at the last entry. With three messages, index 2 gives 3 >= 3, so the step is
    // refused and the position stays.
    if (FIndex + 1 >= FMessages.size())
        return false;
    ++FIndex;
    return true;
}

bool TAlertMessages::Previous()
{
    if (FIndex <= 0)
        return false;
    --FIndex;
    return true;
}

QStringList StatusAlertMessages(const TStatus *status, bool notification)
{
    if (!notification || !status || status->Count() == 0)
        return {};
    return status->Lines();
}

QStringList AnalysisStatusMessages(const TProject *project, const TStatus *status)
{
    // Well warnings come first, then status lines, then stored-value problems. A stored-value line
    // is left out when the same text is already in the list, so a problem that the status list
    // also names appears once.
    QStringList messages;
    if (project) {
        for (int i = 0; i < project->Wells()->Count(); ++i) {
            const QString warning = project->Well(i)->RW_Message();
            if (!warning.isEmpty())
                messages << warning;
        }
    }
    if (status) {
        for (const QString &line : status->Lines())
            if (!line.isEmpty())
                messages << line;
    }
    // The values the project holds that their rules refuse stay named while
    // the project holds them, after a fit has cleared the status list.
    if (project)
        for (const QString &problem : StoredValueProblems(*project))
            if (const QString line = StoredValueStatusLine(problem); !messages.contains(line))
                messages << line;
    if (messages.isEmpty())
        messages << QCoreApplication::translate("TAlertWindow", "There are currently no messages");
    return messages;
}

TAlertWindow::TAlertWindow(QWidget *parent, QWidget *anchor)
    : QFrame(parent), FAnchor(anchor ? anchor : parent)
{
    setObjectName(QStringLiteral("AdvAlertWindow1"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    resize(DesignWidth, DesignHeight);

    FText = new QLabel(this);
    FText->setWordWrap(true);
    FText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FText->setTextFormat(Qt::PlainText);
    FPosition = new QLabel(this);
    auto tool = [this](QStyle::StandardPixmap icon) {
        auto *button = new QToolButton(this);
        button->setIcon(style()->standardIcon(icon));
        button->setAutoRaise(true);
        return button;
    };
    BtnPrevious = tool(QStyle::SP_ArrowLeft);
    BtnNext = tool(QStyle::SP_ArrowRight);
    BtnClose = tool(QStyle::SP_TitleBarCloseButton);
    auto *bar = new QHBoxLayout;
    bar->addWidget(BtnPrevious);
    bar->addWidget(FPosition);
    bar->addWidget(BtnNext);
    bar->addStretch();
    bar->addWidget(BtnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 4, 4);
    layout->addWidget(FText, 1);
    layout->addLayout(bar);

    connect(BtnPrevious, &QToolButton::clicked, this, [this] {
        if (FMessages.Previous())
            ShowCurrent();
    });
    connect(BtnNext, &QToolButton::clicked, this, [this] {
        if (FMessages.Next())
            ShowCurrent();
    });
    connect(BtnClose, &QToolButton::clicked, this, &QWidget::hide);
    // Single shot, so one start hides the window once; starting it again while it runs begins the
    // full interval anew.
    FHideTimer.setSingleShot(true);
    FHideTimer.setInterval(DisplayTime);
    connect(&FHideTimer, &QTimer::timeout, this, &QWidget::hide);
    // The window keeps its corner when the main window is resized.
    FAnchor->installEventFilter(this);
    hide();
}

void TAlertWindow::ShowMessages()
{
    // An empty list returns before show(), so a window that is already visible is neither
    // refreshed nor hidden.
    if (FMessages.Count() == 0)
        return;
    FMessages.First();
    ShowCurrent();
    show();
    raise();
}

void TAlertWindow::ShowCurrent()
{
    FText->setText(FMessages.Current());
    FPosition->setText(FMessages.Position());
    BtnPrevious->setEnabled(FMessages.Index() > 0);
    BtnNext->setEnabled(FMessages.Index() + 1 < FMessages.Count());
    // A long message (a fit that names the limits it ended on) makes the
    // window taller, never lower than its design height nor taller than the
    // area it sits in, so that no line of it is cut.
    const int needed = layout()->totalHeightForWidth(width());
    // Taking the larger value keeps the upper bound at or above DesignHeight, which std::clamp
    // requires. With an anchor 600 high the limit is 598, and PlaceInParent then puts the top at
    // 599 - 598 - 1 = 0, the anchor's upper edge.
    const int room = std::max(DesignHeight, FAnchor->height() - 2);
    resize(width(), std::clamp(needed, DesignHeight, room));
    PlaceInParent();
    // Each message shown gets the whole display time.
    FHideTimer.start();
}

void TAlertWindow::KeepClearOf(QWidget *widget)
{
    // The list holds QPointers, so a widget destroyed later turns null and PlaceInParent skips it.
    FKeepClear << widget;
    widget->installEventFilter(this);
}

void TAlertWindow::PlaceInParent()
{
    // Both rectangles are mapped to the parent's coordinates, the system move() uses. mapTo needs
    // the parent to be an ancestor of the widget, so the anchor and the widgets kept clear must
    // lie inside it.
    const QRect area(FAnchor->mapTo(parentWidget(), QPoint(0, 0)), FAnchor->size());
    // QRect::right() is the last pixel inside. For an area 800 wide and a window of 300, left is
    // 799 - 300 - 1 = 498, which leaves two pixels free at the right.
    QRect place(area.right() - width() - 1, area.bottom() - height() - 1, width(), height());
    for (const QPointer<QWidget> &w : FKeepClear) {
        if (!w || !w->isVisible())
            continue;
        const QRect clear(w->mapTo(parentWidget(), QPoint(0, 0)), w->size());
        if (!place.intersects(clear))
            continue;
        // To its left, or above it when the left has no room.
        if (clear.left() - 2 - width() >= area.left())
            place.moveRight(clear.left() - 2);
        else if (clear.top() - 2 - height() >= area.top())
            place.moveBottom(clear.top() - 2);
    }
    // If the place would start left of the anchor, the window is pushed back to the anchor's left
    // edge, even where it then overlaps.
    move(std::max(place.left(), area.left()), place.top());
}

QString TAlertWindow::MessageText() const { return FText->text(); }

QString TAlertWindow::PositionText() const { return FPosition->text(); }

bool TAlertWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool clear = FKeepClear.contains(watched) &&
                       (event->type() == QEvent::Show || event->type() == QEvent::Hide || event->type() == QEvent::Move ||
                        event->type() == QEvent::Resize);
    // A hidden window is not moved here, since ShowCurrent places it again at the next message.
    // The event is passed on, so the watched widgets still handle it.
    if (((watched == FAnchor && event->type() == QEvent::Resize) || clear) && isVisible())
        PlaceInParent();
    return QFrame::eventFilter(watched, event);
}
