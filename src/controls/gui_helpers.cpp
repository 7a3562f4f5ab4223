#include "controls/gui_helpers.h"
#include "controls/finish_editor.h"
#include "controls/qt_prompts.h"
#include "controls/typed_number_check.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QMenu>
#include <QToolBar>
#include <QStringList>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

#include <QCoreApplication>

#include "model/analysis_value_rules.h"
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

QString TypedNumberProblem(const QString &field, const QString &text)
{
    // Blanks and line breaks around the number (a line ended with Enter in
    // a row's text dialog) are no part of it.
    const QString number = text.trimmed();
    if (number.isEmpty())
        return QCoreApplication::translate("TypedNumber", "%1: please enter a number.").arg(field);
    double v = 0;
    if (!TryStrToFloat(number, v, FormatSettings()) || std::isnan(v))
        return QCoreApplication::translate("TypedNumber", "%1: \"%2\" is not a valid number.").arg(field, number);
    if (!UsableTypedNumber(v))
        return QCoreApplication::translate("TypedNumber", "%1: %2 is too large to compute with.").arg(field, number);
    return {};
}

QString DialogNumberProblem(const TDialogNumber &number, const QString &text)
{
    if (QString problem = TypedNumberProblem(number.Field, text); !problem.isEmpty())
        return problem;
    double v = 0;
    TryStrToFloat(text, v, FormatSettings());
    // A count is read as an integer by the code that takes it: a whole
    // number written with an exponent ("1e9") is refused here, named with
    // its field, rather than later without it.
    int whole = 0;
    if (number.Whole && (v != std::trunc(v) || !TryStrToInt(text.trimmed(), whole)))
        return QCoreApplication::translate("TypedNumber", "%1: \"%2\" is not a whole number.").arg(number.Field, text);
    return RangeProblem(number.Field, text, v, number.Range);
}

bool CheckDialogNumbers(const std::vector<TDialogNumber> &numbers)
{
    for (const TDialogNumber &number : numbers) {
        if (!number.Edit || !number.Edit->isEnabled())
            continue;
        const QString problem = DialogNumberProblem(number, number.Edit->text());
        if (problem.isEmpty())
            continue;
        {
            const TMessageOwner owner(number.Edit);
            Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
        }
        number.Edit->setFocus(Qt::OtherFocusReason);
        number.Edit->selectAll();
        return false;
    }
    return true;
}

bool CheckTypedNumber(const QString &field, const QString &text, double &value, bool emptyAllowed)
{
    if (text.trimmed().isEmpty() && emptyAllowed) {
        value = NaN;
        return true;
    }
    const QString problem = TypedNumberProblem(field, text);
    if (!problem.isEmpty()) {
        Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
        return false;
    }
    TryStrToFloat(text, value, FormatSettings());
    return true;
}

void CheckNumberOnFinish(QLineEdit *edit, std::function<QString()> field, std::function<QString()> shown)
{
    // The edit is a number field, as a bound one is (a walk over the
    // windows finds it by this mark even while it is empty).
    (new QObject(edit))->setObjectName(QStringLiteral("NumberBinding"));
    auto busy = std::make_shared<bool>(false);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, field, shown, busy] {
        // The message takes the focus, which may finish the edit once more.
        if (*busy || edit->text().trimmed().isEmpty() || LeftForAMenu(edit))
            return;
        const QScopedValueRollback<bool> guard(*busy, true);
        const QString problem = TypedNumberProblem(field(), edit->text());
        if (problem.isEmpty())
            return;
        {
            const TMessageOwner owner(edit);
            Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
        }
        const QSignalBlocker block(edit);
        edit->setText(shown());
    });
}

namespace {

// The state of a bound number field, kept as a child of its edit, so that
// the field can show its held value again (after a unit change) and tests
// can ask what it holds.
struct TNumberBindingState {
    bool Typing = false; // keys typed since the edit last finished
    bool Busy = false;   // the refusal's message is up
    double Before = NaN; // the value before the typing
};

class TNumberBinding : public QObject {
public:
    TNumberBinding(QLineEdit *edit, std::shared_ptr<TNumberField> field, std::shared_ptr<TNumberBindingState> state)
        : QObject(edit), Field(std::move(field)), State(std::move(state))
    {
        setObjectName(QStringLiteral("NumberBinding"));
    }
    std::shared_ptr<TNumberField> Field;
    std::shared_ptr<TNumberBindingState> State;
};

const TNumberBinding *BindingOf(const QLineEdit *edit)
{
    for (QObject *child : edit->children())
        if (const auto *binding = dynamic_cast<const TNumberBinding *>(child))
            return binding;
    return nullptr;
}

} // namespace

std::optional<QString> HeldNumberText(const QLineEdit *edit)
{
    const TNumberBinding *binding = edit ? BindingOf(edit) : nullptr;
    if (!binding)
        return std::nullopt;
    const std::optional<double> held = binding->Field->Value();
    if (!held)
        return std::nullopt;
    return binding->Field->Text(*held);
}

void ShowHeldNumbers(QWidget *root)
{
    if (!root)
        return;
    for (QLineEdit *edit : root->findChildren<QLineEdit *>()) {
        const TNumberBinding *binding = BindingOf(edit);
        // A text being typed stays the user's.
        if (!binding || binding->State->Typing)
            continue;
        const std::optional<double> held = binding->Field->Value();
        if (!held)
            continue;
        const QString text = binding->Field->Text(*held);
        if (edit->text() != text) {
            const QSignalBlocker block(edit);
            edit->setText(text);
        }
    }
}

void BindNumberField(QLineEdit *edit, TNumberField f)
{
    if (!f.Rule.empty()) {
        SetFieldRule(edit, f.Rule);
        f.Range = RangeWithin(f.Range, ValueRule(f.Rule).Range);
    }
    auto state = std::make_shared<TNumberBindingState>();
    auto field = std::make_shared<TNumberField>(std::move(f));
    new TNumberBinding(edit, field, state);
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    // Why the text cannot be taken; empty when it can, with its value.
    const auto problemOf = [field](const QString &text, double &value) -> QString {
        if (text.trimmed().isEmpty() && field->EmptyAllowed) {
            value = NaN;
            return {};
        }
        QString problem = TypedNumberProblem(field->Field(), text);
        if (!problem.isEmpty())
            return problem;
        TryStrToFloat(text, value, FormatSettings());
        if (QString range = RangeProblem(field->Field(), text, value, field->Range); !range.isEmpty())
            return range;
        return field->Problem ? field->Problem(value) : QString();
    };
    QObject::connect(edit, &QLineEdit::textEdited, edit, [state, field, same, problemOf](const QString &text) {
        const std::optional<double> stored = field->Value();
        if (!stored)
            return;
        if (!state->Typing) {
            state->Typing = true;
            state->Before = *stored;
        }
        double value = NaN;
        if (problemOf(text, value).isEmpty() && !same(value, *stored))
            field->Store(value);
    });
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, state, field, same, problemOf] {
        // The message takes the focus, which may finish the edit once more.
        if (state->Busy || !state->Typing || LeftForAMenu(edit))
            return;
        state->Typing = false;
        const std::optional<double> stored = field->Value();
        if (!stored)
            return;
        double value = NaN;
        const QString problem = problemOf(edit->text(), value);
        if (problem.isEmpty())
            return;
        const QScopedValueRollback<bool> guard(state->Busy, true);
        if (!same(*stored, state->Before))
            field->Store(state->Before);
        {
            const QSignalBlocker block(edit);
            edit->setText(field->Text(*field->Value()));
        }
        const QPointer<QLineEdit> guarded(edit);
        {
            const TMessageOwner owner(edit);
            Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
        }
        // The user is back in the field the refusal names, its value
        // selected, so that the next keys type the value anew there rather
        // than into whatever the key that left the field reached.
        if (guarded && guarded->isVisible() && guarded->isEnabled()) {
            guarded->setFocus(Qt::OtherFocusReason);
            guarded->selectAll();
        }
    });
}

namespace {
// The property that holds a field's rule.
constexpr const char *FieldRuleProperty = "ravelinValueRule";
} // namespace

void SetFieldRule(QWidget *field, std::string_view rule)
{
    // The rule must exist: ValueRule stops the program on a name it lacks.
    (void)ValueRule(rule);
    field->setProperty(FieldRuleProperty, QString::fromLatin1(rule.data(), qsizetype(rule.size())));
}

QString FieldRule(const QWidget *field) { return field->property(FieldRuleProperty).toString(); }

void SetColumnRule(QWidget *grid, int column, std::string_view rule)
{
    (void)ValueRule(rule);
    grid->setProperty((QByteArray(FieldRuleProperty) + QByteArray::number(column)).constData(),
                      QString::fromLatin1(rule.data(), qsizetype(rule.size())));
}

QString ColumnRule(const QWidget *grid, int column)
{
    const QString own = grid->property((QByteArray(FieldRuleProperty) + QByteArray::number(column)).constData()).toString();
    return own.isEmpty() ? FieldRule(grid) : own;
}

void SetSpinRule(QSpinBox *spin, std::string_view rule, int scale)
{
    const TValueRange &range = ValueRule(rule).Range;
    const auto whole = [](double v) {
        return int(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
    };
    spin->setRange(whole(std::ceil(range.Min / scale)), whole(std::floor(range.Max / scale)));
    SetFieldRule(spin, rule);
}

void SetSpinRule(QDoubleSpinBox *spin, std::string_view rule)
{
    const TValueRange &range = ValueRule(rule).Range;
    spin->setRange(range.Min, range.Max);
    SetFieldRule(spin, rule);
}
