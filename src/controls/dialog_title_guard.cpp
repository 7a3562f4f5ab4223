/*
 * An event filter on the application object catches the show and title-change events of top-level
 * dialogs and hands those with a title, message boxes apart, to Widen. Widen takes the needed
 * width from TitleWidth and enforces it through the dialog's layout. The spacer that does this is
 * remembered in a dynamic property of the dialog, so a later title resizes it instead of adding
 * another row.
 */
#include "controls/dialog_title_guard.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QSpacerItem>
#include <QVariant>
#include <QMessageBox>
#include <QStyle>
#include <algorithm>

namespace {

class TDialogTitleGuard : public QObject {
public:
    using QObject::QObject;

private:
    // A row of the title's width in the dialog's own layout: the layout's
    // least size holds the title and everything else it holds, as its
    // texts are measured when they are drawn. A dialog without a layout
    // gets the width as its minimum.
    static void Widen(QDialog *dialog)
    {
        const int need = TitleWidth(dialog);
        QLayout *layout = dialog->layout();
        if (!layout) {
            if (dialog->minimumWidth() < need)
                dialog->setMinimumWidth(std::min(need, dialog->maximumWidth()));
            return;
        }
        auto *spacer = static_cast<QSpacerItem *>(dialog->property(SpacerProperty).value<void *>());
        if (!spacer) {
            spacer = new QSpacerItem(need, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
            // The spacer takes a new last row across all columns, so no single column has to carry
            // the whole width.
            if (auto *grid = qobject_cast<QGridLayout *>(layout))
                grid->addItem(spacer, grid->rowCount(), 0, 1, std::max(grid->columnCount(), 1));
            else
                layout->addItem(spacer);
            dialog->setProperty(SpacerProperty, QVariant::fromValue<void *>(spacer));
        } else if (spacer->sizeHint().width() != need) {
            spacer->changeSize(need, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
            // A layout does not notice a changed spacer by itself; without this it would keep
            // using its cached sizes.
            layout->invalidate();
        }
    }

    static constexpr const char *SpacerProperty = "ravelinTitleSpacer";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sees the events of every object in the application's main thread, so the
        // cheap type test comes first.
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) && watched->isWidgetType()) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isWindow() && !qobject_cast<QMessageBox *>(dialog) &&
                !dialog->windowTitle().isEmpty())
                Widen(dialog);
        }
        return false;
    }
};

} // namespace

int TitleWidth(const QWidget *dialog)
{
    QFont font = dialog->font();
    font.setBold(true);
    // A bar of 30 pixels adds 150 to the text's width; one of 18 counts as 24 and adds 120.
    const int titleBar = dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog);
    return QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) + 5 * std::max(titleBar, 24);
}

void InstallDialogTitleGuard()
{
    static TDialogTitleGuard *guard = nullptr;
    // Without an application object nothing is stored, so a later call can still install the
    // guard.
    if (guard || !qApp)
        return;
    guard = new TDialogTitleGuard(qApp);
    qApp->installEventFilter(guard);
}
