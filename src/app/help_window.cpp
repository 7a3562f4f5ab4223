#include "app/help_window.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>

#include "app/language.h"

namespace {
QPointer<THelpWindow> TheHelpWindow;

// Draws the contents' titles wrapped onto as many lines as the list's width
// needs, each row as high as its lines: a long title is never cut. The rows
// are laid out anew when the list's width changes.
class TWrappingTitles : public QStyledItemDelegate {
public:
    explicit TWrappingTitles(QTreeView *view) : QStyledItemDelegate(view), FView(view)
    {
        view->viewport()->installEventFilter(this);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        int depth = FView->rootIsDecorated() ? 1 : 0;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
            ++depth;
        const int width = std::max(40, FView->viewport()->width() - depth * FView->indentation());
        // The text's room: the row less the item's margins on either side.
        const int margin = FView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, FView) + 1;
        const QFontMetrics fm(option.font);
        const QRect text = fm.boundingRect(QRect(0, 0, width - 2 * margin, 100000), Qt::TextWordWrap,
                                           index.data(Qt::DisplayRole).toString());
        return {width, std::max(base.height(), text.height() + base.height() - fm.height())};
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            const auto *resize = static_cast<QResizeEvent *>(event);
            if (resize->size().width() != resize->oldSize().width())
                QMetaObject::invokeMethod(FView, [view = FView] { view->doItemsLayout(); }, Qt::QueuedConnection);
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    QTreeView *FView;
};

} // namespace

THelpWindow::THelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    FContents = new QTreeWidget(splitter);
    FContents->setObjectName(QStringLiteral("HelpContents"));
    FContents->setHeaderHidden(true);
    FContents->setMinimumWidth(180);
    // A title longer than the list is wide wraps onto more lines instead of
    // being cut: the list shows every title whole.
    FContents->setWordWrap(true);
    FContents->setTextElideMode(Qt::ElideNone);
    FContents->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FContents->setItemDelegate(new TWrappingTitles(FContents));
    FBrowser = new QTextBrowser(splitter);
    FBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    FBrowser->setOpenExternalLinks(true);
    splitter->addWidget(FContents);
    splitter->addWidget(FBrowser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 640});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(900, 640);

    connect(FContents, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        const int context = item->data(0, Qt::UserRole).toInt();
        if (const THelpTopic *topic = FindHelpTopic(FTopics, context))
            GoTo(*topic);
    });
    connect(FContents, &QTreeWidget::itemClicked, FContents, &QTreeWidget::itemActivated);
    // The manual of the new language, at the same topic.
    OnLanguageSwitch(this, [this] {
        if (FHelpFile.isEmpty())
            return;
        const QString file = HelpFilePath(Languages().Current());
        if (file != FHelpFile && QFileInfo(file).isFile())
            ShowTopic(file, FCurrent);
        else
            UpdateTitle();
    });
}

THelpWindow &THelpWindow::Instance()
{
    if (!TheHelpWindow) {
        TheHelpWindow = new THelpWindow;
        TheHelpWindow->setAttribute(Qt::WA_DeleteOnClose);
        // The program ends when its main window closes: the help window left
        // open does not keep it running, and goes with the application.
        TheHelpWindow->setAttribute(Qt::WA_QuitOnClose, false);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, TheHelpWindow.data(), &QObject::deleteLater);
    }
    return *TheHelpWindow;
}

THelpWindow *THelpWindow::Existing() { return TheHelpWindow.data(); }

bool THelpWindow::Load(const QString &helpFile)
{
    QFile file(helpFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString html = QString::fromUtf8(file.readAll());
    FTopics = ParseHelpTopics(html);
    FHelpFile = helpFile;
    // The browser reads the file itself so that relative links and images
    // resolve against its folder.
    FBrowser->setSource(QUrl::fromLocalFile(helpFile));
    FContents->clear();
    QTreeWidgetItem *parents[3] = {nullptr, nullptr, nullptr};
    for (const THelpTopic &topic : FTopics) {
        const int level = std::clamp(topic.Level, 1, 3);
        QTreeWidgetItem *owner = nullptr;
        for (int l = level - 1; l >= 1 && !owner; --l)
            owner = parents[l - 1];
        auto *item = owner ? new QTreeWidgetItem(owner) : new QTreeWidgetItem(FContents);
        item->setText(0, topic.Title);
        item->setToolTip(0, topic.Title);
        item->setData(0, Qt::UserRole, topic.Context);
        parents[level - 1] = item;
        for (int l = level; l < 3; ++l)
            parents[l] = nullptr;
    }
    FContents->expandToDepth(0);
    // The list is at least as wide as its longest word, which cannot wrap,
    // needs at the deepest level.
    int word = 0, depth = 1;
    for (QTreeWidgetItemIterator it(FContents); *it; ++it) {
        int level = 1;
        for (const QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            ++level;
        depth = std::max(depth, level);
        for (const QString &part : (*it)->text(0).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            word = std::max(word, FContents->fontMetrics().horizontalAdvance(part));
    }
    const int margins = 2 * (FContents->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, FContents) + 1) +
                        2 * FContents->frameWidth() + FContents->verticalScrollBar()->sizeHint().width();
    FContents->setMinimumWidth(std::max(180, word + depth * FContents->indentation() + margins + 4));
    return true;
}

bool THelpWindow::ShowTopic(const QString &helpFile, int context)
{
    if (helpFile != FHelpFile && !Load(helpFile))
        return false;
    // Asked for from a modal dialog (its Help button), the window belongs to
    // that dialog while it is open: it stands in front of it and takes the
    // user's input, which the dialog blocks for every other window.
    QWidget *modal = QApplication::activeModalWidget();
    const bool wasVisible = isVisible();
    FitOnScreen(modal ? modal : QApplication::activeWindow(), !wasVisible);
    // Shown first, so that the topic is scrolled to in the final layout.
    show();
    StandBy(modal);
    FitOnScreen(nullptr, false);
    raise();
    activateWindow();
    if (const THelpTopic *topic = FindHelpTopic(FTopics, context))
        GoTo(*topic);
    else
        UpdateTitle();
    return true;
}

void THelpWindow::StandBy(QWidget *dialog)
{
    QWindow *own = windowHandle();
    if (!own)
        return;
    if (FDialog && FDialog != dialog)
        FDialog->removeEventFilter(this);
    FDialog = dialog;
    if (dialog)
        dialog->installEventFilter(this);
    own->setTransientParent(dialog ? dialog->windowHandle() : nullptr);
}

bool THelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog closed: the window stays open on its own.
    if (watched == FDialog && event->type() == QEvent::Hide) {
        FDialog->removeEventFilter(this);
        FDialog = nullptr;
        if (QWindow *own = windowHandle())
            own->setTransientParent(nullptr);
    }
    return QWidget::eventFilter(watched, event);
}

void THelpWindow::FitOnScreen(const QWidget *anchor, bool place)
{
    const QScreen *where = anchor ? anchor->screen() : screen();
    if (!where)
        return;
    const QRect room = where->availableGeometry();
    // The frame the window manager adds, known once the window is shown.
    const QRect outer = frameGeometry(), inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    const QSize fits = room.size().shrunkBy(frame);
    if (width() > fits.width() || height() > fits.height())
        resize(size().boundedTo(fits));
    QRect target = frameGeometry();
    // A new window opens over the window that asked for it.
    if (place && anchor)
        target.moveCenter(anchor->window()->frameGeometry().center());
    // Then every edge inside the screen's free area.
    target.moveLeft(std::clamp(target.left(), room.left(), std::max(room.left(), room.right() - target.width() + 1)));
    target.moveTop(std::clamp(target.top(), room.top(), std::max(room.top(), room.bottom() - target.height() + 1)));
    if (target.topLeft() != outer.topLeft())
        move(target.topLeft());
}

void THelpWindow::GoTo(const THelpTopic &topic)
{
    FCurrent = topic.Context;
    FBrowser->scrollToAnchor(topic.Anchor);
    // The contents follow without reporting back.
    const QSignalBlocker block(FContents);
    for (QTreeWidgetItemIterator it(FContents); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == topic.Context) {
            FContents->setCurrentItem(*it);
            break;
        }
    UpdateTitle();
}

QString THelpWindow::CurrentTitle() const
{
    for (const THelpTopic &topic : FTopics)
        if (topic.Context == FCurrent)
            return topic.Title;
    return {};
}

void THelpWindow::UpdateTitle()
{
    const QString title = CurrentTitle();
    setWindowTitle(title.isEmpty() ? tr("Ravelin Help") : tr("Ravelin Help - %1").arg(title));
}
