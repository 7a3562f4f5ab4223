#include "analysispage/param_frame.h"
#include "controls/finish_editor.h"
#include "controls/qt_prompts.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/language.h"
#include "controls/gui_helpers.h"
#include "controls/typed_number_check.h"
#include "model/analysis_value_rules.h"
#include "model/format_float.h"
#include "platform/prompts.h"
#include "platform/typed_limits.h"
#include "solutions/method_param.h"

// ---------------------------------------------------------------------------
// TDoubleSlider

TDoubleSlider::TDoubleSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent) { setRange(0, Steps); }

void TDoubleSlider::SetRangeF(double Min, double Max)
{
    if (!std::isfinite(Min) || !std::isfinite(Max) || !(Max > Min))
        return;
    const double position = PositionF();
    FMin = Min;
    FMax = Max;
    SetPositionF(position);
}

double TDoubleSlider::PositionF() const { return FMin + (FMax - FMin) * value() / Steps; }

void TDoubleSlider::SetPositionF(double Position)
{
    if (!std::isfinite(Position))
        return;
    const double t = std::clamp((Position - FMin) / (FMax - FMin), 0.0, 1.0);
    setValue(static_cast<int>(std::lround(t * Steps)));
}

// ---------------------------------------------------------------------------
// TFrameParam

namespace {
constexpr const char *Context = "TFrameParam";

QToolButton *SpinButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFixedSize(18, 11);
    return button;
}

// A padlock, closed or open, drawn in the text colour.
QIcon LockIcon(const QColor &color)
{
    QIcon icon;
    for (bool closed : {false, true}) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, 1.6));
        // The shackle stands in the body when closed and is lifted aside
        // when open.
        painter.drawArc(QRectF(closed ? 4.5 : 8.5, 1.5, 7, 8), 0, 180 * 16);
        painter.drawLine(QPointF(closed ? 4.5 : 8.5, 5.5), QPointF(closed ? 4.5 : 8.5, 8));
        if (closed)
            painter.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 8));
        painter.fillRect(QRectF(2.5, 8, 11, 7), color);
        icon.addPixmap(pixmap, QIcon::Normal, closed ? QIcon::On : QIcon::Off);
    }
    return icon;
}

QLabel *LinkLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("color: palette(link); text-decoration: underline;"));
    return label;
}
} // namespace

TFrameParam::TFrameParam(QWidget *parent) : QFrame(parent)
{
    // Design size 232 × 143 at 96 dpi.
    setFixedSize(232, 143);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    RzGroupBox = new QGroupBox(this);
    outer->addWidget(RzGroupBox);
    auto *grid = new QGridLayout(RzGroupBox);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(4);

    NumericEdit = new QLineEdit(RzGroupBox);
    NumericEdit->installEventFilter(this);
    SpinUp = SpinButton(Qt::UpArrow, RzGroupBox);
    SpinDown = SpinButton(Qt::DownArrow, RzGroupBox);
    auto *spins = new QVBoxLayout;
    spins->setSpacing(0);
    spins->addWidget(SpinUp);
    spins->addWidget(SpinDown);
    BtnLock = new QToolButton(RzGroupBox);
    BtnLock->setCheckable(true);
    BtnLock->setAutoRaise(true);
    auto *editRow = new QHBoxLayout;
    editRow->setSpacing(1);
    editRow->addWidget(NumericEdit, 1);
    editRow->addLayout(spins);
    editRow->addSpacing(6);
    editRow->addWidget(BtnLock);
    grid->addLayout(editRow, 0, 0, 1, 2);

    TrackBar = new TDoubleSlider(RzGroupBox);
    TrackBar->SetRangeF(-8, 6);
    grid->addWidget(TrackBar, 1, 0, 1, 2);

    Label1 = LinkLabel(RzGroupBox);
    Label2 = LinkLabel(RzGroupBox);
    Label1->installEventFilter(this);
    Label2->installEventFilter(this);
    grid->addWidget(Label1, 2, 0, Qt::AlignLeft);
    grid->addWidget(Label2, 2, 1, Qt::AlignRight);

    connect(NumericEdit, &QLineEdit::textChanged, this, [this] {
        if (!FUpdating)
            Guarded([this] { NumericEditChange(); });
    });
    // Leaving the edit with a text that is no usable number says so and
    // shows the value in force again.
    connect(NumericEdit, &QLineEdit::editingFinished, this, [this] {
        // The message takes the focus, which finishes the edit once more.
        static bool busy = false;
        if (busy || LeftForAMenu(NumericEdit))
            return;
        busy = true;
        Guarded([this] {
            // A message about the edit stands above the window holding it.
            const TMessageOwner owner(NumericEdit);
            const std::optional<double> before = std::exchange(FBeforeTyping, std::nullopt);
            double value = 0;
            const QString text = NumericEdit->text();
            if (text == FormatFloat(FDisplayFormat, FModel.NumValue()))
                return;
            const QString field = FModel.Item() ? ParamCaption(*FModel.Item()) : RzGroupBox->title();
            // A refused text stores nothing, not even the part of it that
            // read as a number while it was typed.
            const auto restore = [this, &before] {
                if (before && *before != FModel.NumValue()) {
                    FModel.SetTypedValue(*before);
                    ShowTrackBar();
                    Changed();
                }
                ShowEdit();
            };
            if (!CheckTypedNumber(field, text, value, false)) {
                restore();
                return;
            }
            // A number outside the parameter's range was not taken: the
            // value from before the typing holds again and shows, and a
            // message names the range.
            // A number taken shows as the value held, in its format, as
            // every refill of the window shows it.
            if (!FModel.Item()) {
                ShowEdit();
                return;
            }
            const QString problem = RangeProblem(field, text, value, ParamRange(*FModel.Item()));
            if (problem.isEmpty()) {
                ShowEdit();
                return;
            }
            restore();
            Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
        });
        busy = false;
    });
    connect(SpinUp, &QToolButton::clicked, this, [this] { Guarded([this] { RzSpinButtonsUpRightClick(); }); });
    connect(SpinDown, &QToolButton::clicked, this, [this] { Guarded([this] { RzSpinButtonsDownLeftClick(); }); });
    // Moving and letting go both set the value.
    connect(TrackBar, &QSlider::valueChanged, this, [this] {
        if (FUpdating)
            return;
        Guarded([this] { TrackBarPositionChanging(); });
        if (TrackBar->isSliderDown())
            QToolTip::showText(QCursor::pos(), TrackBarGetToolTipText(), TrackBar);
    });
    connect(BtnLock, &QToolButton::clicked, this, [this] { Guarded([this] { SpeedBtnLockClick(); }); });
    BtnLock->setIcon(LockIcon(palette().color(QPalette::WindowText)));
    OnLanguageSwitch(this, [this] { RetranslateUi(); });
    SetNumValue(0);
}

void TFrameParam::RetranslateUi()
{
    Label1->setText(QCoreApplication::translate(Context, "Edit range..."));
    Label2->setText(QCoreApplication::translate(Context, "Value format..."));
}

void TFrameParam::InitFrame(TMethodParam *Parameter, bool IsLog)
{
    FModel.InitFrame(Parameter, IsLog);
    ShowTrackRange();
    ++FUpdating;
    BtnLock->setChecked(Parameter && Parameter->Locked());
    --FUpdating;
    if (Parameter) {
        FDisplayFormat = Parameter->DisplayMask();
        SetFieldRule(NumericEdit, MethodParamFieldRule(Parameter->ShortName()));
    }
    ShowEdit();
    ShowTrackBar();
}

void TFrameParam::SetNumValue(double X)
{
    if (!FModel.SetNumValue(X))
        return;
    ShowEdit();
    ShowTrackBar();
}

void TFrameParam::SetDisplayFormat(const QString &Mask)
{
    FDisplayFormat = Mask;
    ShowEdit();
}

void TFrameParam::ShowEdit()
{
    FBeforeTyping.reset();
    ++FUpdating;
    NumericEdit->setText(FormatFloat(FDisplayFormat, FModel.NumValue()));
    --FUpdating;
}

void TFrameParam::ShowTrackBar()
{
    ++FUpdating;
    TrackBar->SetPositionF(FModel.TrackPosition());
    --FUpdating;
}

void TFrameParam::ShowTrackRange()
{
    ++FUpdating;
    TrackBar->SetRangeF(FModel.TrackMin(), FModel.TrackMax());
    --FUpdating;
}

void TFrameParam::Changed()
{
    if (ParamChanged)
        ParamChanged(this);
}

void TFrameParam::NumericEditChange()
{
    // A text that is no number leaves the value; the owner hears of the
    // change all the same.
    if (!FBeforeTyping)
        FBeforeTyping = FModel.NumValue();
    // A number outside the parameter's range is not taken (leaving the
    // edit refuses it).
    double value = 0;
    if (TryStrToFloat(NumericEdit->text(), value) && UsableTypedNumber(value) &&
        (!FModel.Item() || ParamRange(*FModel.Item()).Contains(value)) && FModel.SetTypedValue(value))
        ShowTrackBar();
    Changed();
}

void TFrameParam::RzSpinButtonsUpRightClick()
{
    FModel.SpinUp();
    ShowEdit();
    ShowTrackBar();
    Changed();
}

void TFrameParam::RzSpinButtonsDownLeftClick()
{
    FModel.SpinDown();
    ShowEdit();
    ShowTrackBar();
    Changed();
}

void TFrameParam::TrackBarPositionChanging()
{
    FModel.SetTrackPosition(TrackBar->PositionF());
    ShowEdit();
    Changed();
}

QString TFrameParam::TrackBarGetToolTipText() const { return FModel.TrackToolTip(TrackBar->PositionF()); }

void TFrameParam::SpeedBtnLockClick() { Changed(); }

void TFrameParam::Label1Click()
{
    TMethodParam *P = FModel.Item();
    if (!P)
        return;
    const double before = P->Value();
    if (!P->EditRange())
        return;
    // A range that now reaches zero or below cannot stay logarithmic.
    FModel.SetLog(FModel.Log() && UseLogScale(*P));
    FModel.ResetRange();
    ShowTrackRange();
    ShowTrackBar();
    // A range that left the value out moved it inside: the frame shows the
    // value in force, and the owner redraws with it.
    if (const double after = P->Value(); after != before && !std::isnan(after)) {
        SetNumValue(after);
        Changed();
    }
}

void TFrameParam::Label2Click()
{
    TMethodParam *P = FModel.Item();
    if (!P || !P->EditDisplayMask())
        return;
    SetDisplayFormat(P->DisplayMask());
    // The parameter's rows in the side bar show the new format at once.
    Changed();
}

bool TFrameParam::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == NumericEdit && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Guarded([this, key] {
                if (key == Qt::Key_Up)
                    RzSpinButtonsUpRightClick();
                else
                    RzSpinButtonsDownLeftClick();
            });
            return true;
        }
    } else if (Event->type() == QEvent::MouseButtonRelease && (Watched == Label1 || Watched == Label2)) {
        Guarded([this, Watched] {
            if (Watched == Label1)
                Label1Click();
            else
                Label2Click();
        });
        return true;
    }
    return QFrame::eventFilter(Watched, Event);
}
