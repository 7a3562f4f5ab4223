#include "controls/gui_helpers.h"
#include "controls/typed_number_check.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <cstdint>
#include <cstdlib>

#include <QCoreApplication>

#include "model/format_float.h"
#include "platform/numeric_guards.h"
#include "platform/typed_limits.h"

int MulDivRound(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t num = static_cast<std::int64_t>(a) * b;
    const std::int64_t den = c;
    std::int64_t q = num / den;
    const std::int64_t r = num % den;
    // Round the remainder half away from zero.
    if (2 * std::llabs(r) >= std::llabs(den))
        q += ((num < 0) != (den < 0)) ? -1 : 1;
    return static_cast<int>(q);
}

int ScaleByPPI(int length, int ppi)
{
    return MulDivRound(length, ppi, 96);
}

int ScaleByScreenPPI(int length)
{
    return ScaleByPPI(length, LogicalScreenPPI);
}

TMyCursor::TMyCursor() = default;

TMyCursor::TMyCursor(Qt::CursorShape shape)
{
    SetCursor(shape);
}

TMyCursor::~TMyCursor()
{
    if (FPushed)
        QGuiApplication::restoreOverrideCursor();
}

void TMyCursor::SetCursor(Qt::CursorShape shape)
{
    if (FPushed) {
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shape));
        FPushed = true;
    }
}

QString MessageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

Qt::CursorShape ScreenCursor()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c != nullptr ? c->shape() : Qt::ArrowCursor;
}

void ShowToolButtonDropDown(QToolButton *button)
{
    if (button == nullptr || qobject_cast<QToolBar *>(button->parentWidget()) == nullptr)
        return;
    // A button cut off the bar was run from the bar's overflow menu: its
    // menu opens where that entry was clicked.
    if (button->isHidden() && button->menu() != nullptr) {
        button->menu()->exec(QCursor::pos());
        return;
    }
    button->showMenu();
}

QLabel *NewInfoPanel(const QString &Heading, const QString &Text, QWidget *Parent)
{
    auto *panel = new QLabel(QStringLiteral("<b>%1</b><br>%2").arg(Heading.toHtmlEscaped(), Text.toHtmlEscaped()),
                             Parent);
    panel->setObjectName(QStringLiteral("InfoPanel"));
    panel->setTextFormat(Qt::RichText);
    panel->setWordWrap(true);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setMargin(6);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Base);
    return panel;
}

bool CheckTypedNumber(const QString &field, const QString &text, double &value, bool emptyAllowed)
{
    if (text.trimmed().isEmpty()) {
        if (emptyAllowed) {
            value = NaN;
            return true;
        }
        Prompts().MessageDlg(QCoreApplication::translate("TypedNumber", "%1: please enter a number.").arg(field), TMsgDlgType::mtError, mbOK);
        return false;
    }
    double v = 0;
    if (!TryStrToFloat(text, v, FormatSettings()) || std::isnan(v)) {
        Prompts().MessageDlg(QCoreApplication::translate("TypedNumber", "%1: \"%2\" is not a valid number.").arg(field, text), TMsgDlgType::mtError, mbOK);
        return false;
    }
    if (!UsableTypedNumber(v)) {
        Prompts().MessageDlg(QCoreApplication::translate("TypedNumber", "%1: %2 is too large to compute with.").arg(field, text), TMsgDlgType::mtError,
                             mbOK);
        return false;
    }
    value = v;
    return true;
}
