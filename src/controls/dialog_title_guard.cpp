#include "controls/dialog_title_guard.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QStyle>
#include <algorithm>

namespace {

class TDialogTitleGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) && watched->isWidgetType()) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isWindow() && !qobject_cast<QMessageBox *>(dialog) &&
                !dialog->windowTitle().isEmpty()) {
                const int need = TitleWidth(dialog);
                if (dialog->minimumWidth() < need)
                    dialog->setMinimumWidth(std::min(need, dialog->maximumWidth()));
            }
        }
        return false;
    }
};

} // namespace

int TitleWidth(const QWidget *dialog)
{
    QFont font = dialog->font();
    font.setBold(true);
    const int titleBar = dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog);
    return QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) + 5 * std::max(titleBar, 24);
}

void InstallDialogTitleGuard()
{
    static TDialogTitleGuard *guard = nullptr;
    if (guard || !qApp)
        return;
    guard = new TDialogTitleGuard(qApp);
    qApp->installEventFilter(guard);
}
