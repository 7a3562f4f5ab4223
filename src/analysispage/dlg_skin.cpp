#include "analysispage/dlg_skin.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>
#include <cmath>

#include "analysispage/analysis_dialog_logic.h"
#include "app/language.h"
#include "controls/gui_helpers.h"
#include "controls/typed_number_check.h"

namespace {

// A symbol with a subscript, such as r with c, its left edge at x and its
// baseline at y.
void DrawSymbol(QPainter &p, double x, double y, const QString &symbol, const QString &subscript)
{
    QFont font = p.font();
    p.drawText(QPointF(x, y), symbol);
    const double width = QFontMetricsF(font).horizontalAdvance(symbol);
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.75);
    p.setFont(small);
    p.drawText(QPointF(x + width, y + QFontMetricsF(font).descent()), subscript);
    p.setFont(font);
}

// A section through the pumped well and the aquifer around it: casing
// radius rc above the aquifer, screen radius rw in it, the skin zone around
// the screen, and the water levels: the static level, the cone of
// depression, and the extra drawdown Δs of the skin between the cone
// carried on to the screen (dotted) and the level in the well.
QPixmap SkinPicture()
{
    constexpr int w = 360, h = 176;
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPointSizeF(9);
    p.setFont(font);

    constexpr double ground = 14, aquiferTop = 86, aquiferBottom = 150, bottom = 166;
    constexpr double axis = 42, rc = 14, rw = 10, skin = 30;
    // Layers: confining beds above and below, the aquifer between.
    p.fillRect(QRectF(0, ground, w, aquiferTop - ground), QColor(222, 222, 216));
    p.fillRect(QRectF(0, aquiferTop, w, aquiferBottom - aquiferTop), QColor(250, 236, 185));
    p.fillRect(QRectF(0, aquiferBottom, w, bottom - aquiferBottom), QColor(222, 222, 216));
    p.setPen(QPen(QColor(110, 80, 40), 1.5));
    p.drawLine(QPointF(0, ground), QPointF(w, ground));
    // The skin zone: a hatched ring around the screen.
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(QColor(150, 90, 40), Qt::BDiagPattern));
    p.drawRect(QRectF(axis - skin, aquiferTop, skin - rw, aquiferBottom - aquiferTop));
    p.drawRect(QRectF(axis + rw, aquiferTop, skin - rw, aquiferBottom - aquiferTop));
    // The well: casing down to the aquifer, the slotted screen in it.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(axis - rc, ground - 6, 2 * rc, aquiferTop - ground + 6));
    p.drawRect(QRectF(axis - rw, aquiferTop, 2 * rw, aquiferBottom - aquiferTop));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1.5));
    for (double x : {axis - rc, axis + rc})
        p.drawLine(QPointF(x, ground - 6), QPointF(x, aquiferTop));
    p.drawLine(QPointF(axis - rc, aquiferTop), QPointF(axis - rw, aquiferTop));
    p.drawLine(QPointF(axis + rw, aquiferTop), QPointF(axis + rc, aquiferTop));
    p.setPen(QPen(Qt::black, 1.5, Qt::DashLine));
    for (double x : {axis - rw, axis + rw})
        p.drawLine(QPointF(x, aquiferTop), QPointF(x, aquiferBottom));
    p.setPen(QPen(Qt::gray, 1, Qt::DashDotLine));
    p.drawLine(QPointF(axis, ground - 8), QPointF(axis, bottom));

    // Water levels: static, the cone outside the skin (logarithmic in r),
    // the steep fall across the skin and the level in the well.
    constexpr double level = 34, cone = 10, far = w - 6, inWell = 76;
    const auto coneAt = [&](double x) { return level + cone * std::log(far / (x - axis)) / std::log(far / skin); };
    const double atScreen = coneAt(axis + rw);
    const QColor water(0, 70, 200);
    p.setPen(QPen(water, 1, Qt::DashLine));
    p.drawLine(QPointF(axis + rc, level), QPointF(far, level));
    QPainterPath path;
    path.moveTo(far, level);
    for (double x = far; x > axis + skin; x -= 4)
        path.lineTo(x, coneAt(x));
    path.lineTo(axis + skin, coneAt(axis + skin));
    path.lineTo(axis + rw, inWell);
    p.setPen(QPen(water, 2));
    p.drawPath(path);
    p.drawLine(QPointF(axis - rc + 2, inWell), QPointF(axis + rc - 2, inWell));
    p.setPen(QPen(water, 1.2, Qt::DotLine));
    QPainterPath carried;
    carried.moveTo(axis + skin, coneAt(axis + skin));
    for (double x = axis + skin; x >= axis + rw; x -= 2)
        carried.lineTo(x, coneAt(x));
    p.drawPath(carried);

    // Δs right of the skin zone, with leaders from the well face.
    p.setPen(QPen(Qt::black, 1));
    const double dsX = axis + skin + 14;
    p.setPen(QPen(Qt::black, 0.8, Qt::DotLine));
    p.drawLine(QPointF(axis + rw, atScreen), QPointF(dsX + 4, atScreen));
    p.drawLine(QPointF(axis + rw, inWell), QPointF(dsX + 4, inWell));
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(dsX, atScreen), QPointF(dsX, inWell));
    p.drawText(QPointF(dsX + 7, (atScreen + inWell) / 2 + 4), QStringLiteral("Δs"));
    // rc in the casing, rw in the screen, from the well's axis.
    const double rcY = ground + 14, rwY = aquiferBottom - 12;
    p.drawLine(QPointF(axis, rcY), QPointF(axis + rc, rcY));
    DrawSymbol(p, axis + rc + 5, rcY + 4, QStringLiteral("r"), QStringLiteral("c"));
    p.drawLine(QPointF(axis, rwY), QPointF(axis + rw, rwY));
    p.setPen(QPen(Qt::black, 0.8, Qt::DotLine));
    p.drawLine(QPointF(axis + rw, rwY), QPointF(axis + skin + 4, rwY));
    p.setPen(QPen(Qt::black, 1));
    DrawSymbol(p, axis + skin + 7, rwY + 4, QStringLiteral("r"), QStringLiteral("w"));
    p.setPen(QPen(QColor(180, 180, 180), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);
    return pixmap;
}

} // namespace

TSkinDlg::TSkinDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SkinDlg"));
    auto *layout = new QVBoxLayout(this);
    InfoPanel = NewInfoPanel(QString(), QString(), this);
    layout->addWidget(InfoPanel);
    Picture = new QLabel(this);
    Picture->setObjectName(QStringLiteral("ImageSkin"));
    Picture->setPixmap(SkinPicture());
    Picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(Picture);

    LblPapaCD = new QLabel(this);
    layout->addWidget(LblPapaCD);
    RadioButton1 = new QRadioButton(this);
    RadioButton2 = new QRadioButton(this);
    RadioButton3 = new QRadioButton(this);
    layout->addWidget(RadioButton1);
    layout->addWidget(RadioButton2);
    layout->addWidget(RadioButton3);

    auto *grid = new QGridLayout;
    EditCD = new QLineEdit(this);
    EditCD->setObjectName(QStringLiteral("EditCD"));
    EditSF = new QLineEdit(this);
    EditSF->setObjectName(QStringLiteral("EditSF"));
    SetFieldRule(EditCD, "skin.wellboreStorage");
    SetFieldRule(EditSF, "skin.factor");
    LblCDA = new QLabel(this);
    LblSF = new QLabel(this);
    LblCDA->setBuddy(EditCD);
    LblSF->setBuddy(EditSF);
    LblSkinFactor = new QLabel(this);
    LblCD = new QLabel(this);
    grid->addWidget(LblCDA, 0, 0);
    grid->addWidget(EditCD, 1, 0);
    grid->addWidget(LblSkinFactor, 2, 0);
    grid->addWidget(LblSF, 0, 1);
    grid->addWidget(EditSF, 1, 1);
    grid->addWidget(LblCD, 2, 1);
    for (QLabel **problem : {&LblCDProblem, &LblSFProblem}) {
        *problem = new QLabel(this);
        (*problem)->setWordWrap(true);
        (*problem)->setStyleSheet(QStringLiteral("color: #b00000;"));
        (*problem)->hide();
    }
    LblCDProblem->setObjectName(QStringLiteral("LblCDProblem"));
    LblSFProblem->setObjectName(QStringLiteral("LblSFProblem"));
    grid->addWidget(LblCDProblem, 3, 0);
    grid->addWidget(LblSFProblem, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(16);
    layout->addLayout(grid);

    CBoxShowinReport = new QCheckBox(this);
    layout->addWidget(CBoxShowinReport);
    layout->addStretch();
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, this, &TSkinDlg::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &TSkinDlg::reject);
    connect(EditCD, &QLineEdit::textChanged, this, &TSkinDlg::EditCDChange);
    connect(EditSF, &QLineEdit::textChanged, this, &TSkinDlg::EditSFChange);
    RadioButton1->setChecked(true);
    // The dialog lives as long as the program: its texts follow the
    // language.
    OnLanguageSwitch(this, [this] { RetranslateUi(); });
    // The wrapped heading's height depends on the width, which the layout's
    // minimum does not follow: keep the edits from being squashed.
    setMinimumHeight(sizeHint().height());
}

void TSkinDlg::RetranslateUi()
{
    setWindowTitle(tr("Considering skin factor"));
    InfoPanel->setText(QStringLiteral("<b>%1</b><br>%2")
                           .arg(tr("Splitting CD into skin factor and wellbore storage").toHtmlEscaped(),
                                tr("The parameter CD can be split into skin factor σ and wellbore storage.")
                                    .toHtmlEscaped()));
    RadioButton1->setText(tr("Wellbore storage only, no skin effect"));
    RadioButton2->setText(tr("Calculate skin factor"));
    RadioButton3->setText(tr("Calculate Wellbore Storage"));
    LblCDA->setText(tr("Dimensionless Wellbore Storage CD(A)"));
    LblSF->setText(tr("Skin factor (-5 - 20)"));
    CBoxShowinReport->setText(tr("Show in Report"));
    // The results and the reasons follow the language too.
    if (EditCD && EditSF && LblCDProblem) {
        EditCDChange();
        EditSFChange();
    }
}

void TSkinDlg::Load(const TSkinEdit &Edit)
{
    FGetSigmaValue = Edit.GetSigmaValue;
    FGetCDValue = Edit.GetCDValue;
    LblPapaCD->setText(Edit.PapaCDLabel);
    (Edit.Calculate == pcCalcSkin       ? RadioButton2
     : Edit.Calculate == pcCalcWellbore ? RadioButton3
                                        : RadioButton1)
        ->setChecked(true);
    EditCD->setText(Edit.CD);
    EditSF->setText(Edit.SF);
    CBoxShowinReport->setChecked(Edit.ShowInReport);
    // Both results follow the values just loaded and the handlers now bound.
    EditSFChange();
    EditCDChange();
}

void TSkinDlg::Store(TSkinEdit &Edit) const
{
    Edit.Calculate = RadioButton2->isChecked()   ? pcCalcSkin
                     : RadioButton3->isChecked() ? pcCalcWellbore
                                                 : pcWellboreOnly;
    Edit.CD = EditCD->text();
    Edit.SF = EditSF->text();
    Edit.ShowInReport = CBoxShowinReport->isChecked();
}

bool TSkinDlg::Execute(TSkinEdit &Edit)
{
    Load(Edit);
    const bool ok = exec() == QDialog::Accepted;
    if (ok)
        Store(Edit);
    // The handlers belong to the analysis of this opening.
    FGetSigmaValue = nullptr;
    FGetCDValue = nullptr;
    return ok;
}

void TSkinDlg::accept()
{
    if (CheckDialogNumbers({CDNumber(), SFNumber()}))
        QDialog::accept();
}

TDialogNumber TSkinDlg::CDNumber() const
{
    TDialogNumber cd{EditCD, LblCDA->text()};
    cd.Range = SkinCDRange();
    return cd;
}

TDialogNumber TSkinDlg::SFNumber() const
{
    TDialogNumber sf{EditSF, LblSF->text()};
    sf.Range = SkinFactorRange();
    return sf;
}

namespace {

// Shows beside a field why its number gives no result; an empty field
// needs no reason.
void ShowFieldProblem(QLabel *label, const TDialogNumber &number)
{
    const QString text = number.Edit->text();
    const QString problem = text.trimmed().isEmpty() ? QString() : DialogNumberProblem(number, text);
    label->setText(problem);
    label->setVisible(!problem.isEmpty());
}

} // namespace

void TSkinDlg::EditCDChange()
{
    LblSkinFactor->setText(SkinFactorLabel(FGetSigmaValue, EditCD->text()));
    ShowFieldProblem(LblCDProblem, CDNumber());
}

void TSkinDlg::EditSFChange()
{
    LblCD->setText(CDLabel(FGetCDValue, EditSF->text()));
    ShowFieldProblem(LblSFProblem, SFNumber());
}
