/*
 * Fills the geometry box of the test page with its fields, choices and sketch, and keeps them and
 * the page's flow meter controls in step with the active Lugeon test. The test holds all values: a
 * user action is checked against it, written to it, and then the Show methods read it back into
 * the widgets with signals blocked, so that a refresh is not taken for another edit. The test is
 * looked up anew in every handler, and nothing happens while there is none. Number fields share
 * one path through BindNumeric; the two check boxes that choose a radius make their checks in
 * their own handlers.
 */
#include "datapages/lugeon_groups.h"

#include "app/language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

#include "analysis/lugeon_test.h"
#include "controls/qt_prompts.h"
#include "controls/typed_number_check.h"
#include "datapages/project_test_page.h"
#include "datapages/wells_grid_view.h"
#include "model/format_float.h"
#include "model/units.h"
#include "model/project.h"
#include "model/value_rules.h"
#include "platform/prompts.h"

namespace {

// A sketch of the test: a borehole with two packers around the test section
// and the pressure gauge at the surface or the transducer in the section.
QPixmap GeometryPicture(bool surfaceGauge)
{
    // The coordinates are pixels in a picture 120 wide and 150 high, with y growing downwards and
    // the ground at y = 20. Later shapes cover earlier ones, so the order of drawing matters: the
    // packers have to come after the borehole they sit in.
    QPixmap picture(120, 150);
    // A new pixmap has undefined content, so it is cleared before anything is drawn on it.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 60), 2));
    p.drawLine(0, 20, 120, 20); // ground
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(225, 235, 245));
    p.drawRect(48, 20, 24, 125); // borehole
    p.setBrush(QColor(70, 130, 180));
    p.drawRect(50, 110, 20, 4); // section below the packers
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(48, 68, 24, 10);  // upper packer
    p.drawRect(48, 120, 24, 10); // lower packer
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(60, 5, 60, 68); // injection pipe
    p.setPen(QPen(Qt::black, 1));
    // The gauge is a circle of radius 8 around (80, 10), so its left edge is at x = 72, where the
    // line from the pipe at x = 60 ends. The transducer spans y = 90 to 102, inside the interval,
    // and its cable leaves at half height, y = 96.
    if (surfaceGauge) {
        p.setBrush(Qt::white);
        p.drawEllipse(QPoint(80, 10), 8, 8);
        p.drawLine(80, 10, 84, 6);
        p.drawLine(60, 10, 72, 10);
    } else {
        p.setBrush(QColor(255, 140, 0));
        p.drawRect(56, 90, 8, 12);
        p.drawLine(64, 96, 80, 96);
    }
    // The interval runs from the lower edge of the upper packer, 68 + 10 = 78, to the upper edge
    // of the lower packer at 120. Moving a packer means moving these lines too.
    p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    p.drawLine(30, 78, 44, 78);
    p.drawLine(30, 120, 44, 120);
    p.drawLine(34, 78, 34, 120); // the test interval
    return picture;
}

// The parent owns the edit. The object name lets the edit be found with findChild, and the width
// limit keeps the column narrow enough for the picture beside it.
QLineEdit *MakeEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaximumWidth(90);
    return edit;
}

} // namespace

// Builds the widgets, lays them out and connects them. The page is the QObject parent and so
// deletes this object. FLogic gets a function instead of a test pointer, so it follows a change of
// the project or of the active test and gets null while no project is open.
TLugeonGroups::TLugeonGroups(TProjectTestPage &page)
    : QObject(&page), FPage(page),
      FLogic([this]() -> TLugeonTest * { return FPage.Project() ? FPage.Project()->ActiveLT() : nullptr; })
{
    QGroupBox *geometry = FPage.GroupBoxLugeonGeometry;
    // Makes a caption whose text stays the same whatever the test. The text is marked with
    // QT_TR_NOOP where it is passed in, so the translation tools can collect it, and the class
    // name is given as its translation context.
    auto label = [](const char *text, QWidget *parent) {
        return Translated(new QLabel(parent), staticMetaObject.className(), text);
    };
    // Both buttons share the geometry box as parent, which makes Qt treat them as exclusive:
    // checking one unchecks the other.
    RBTransducer = new QRadioButton(geometry);
    RBGauge = new QRadioButton(geometry);
    EdtTop = MakeEdit(geometry, "EdtTop");
    EdtBottom = MakeEdit(geometry, "EdtBottom");
    EdtGW = MakeEdit(geometry, "EdtGW");
    EdtGauge = MakeEdit(geometry, "EdtGauge");
    LblTop = new QLabel(geometry);
    LblBottom = new QLabel(geometry);
    LblGW = new QLabel(geometry);
    LblGauge = new QLabel(geometry);
    LblIntervalLength = new QLabel(geometry);
    ImageWDGeometry = new QLabel(geometry);
    ImageWDGeometry->setObjectName(QStringLiteral("ImageWDGeometry"));

    GBoxRTest = new QGroupBox(geometry);
    CBoxUseBoreR = new QCheckBox(GBoxRTest);
    CBoxUseBoreR->setObjectName(QStringLiteral("CBoxUseBoreR"));
    EdtRTest = MakeEdit(GBoxRTest, "EdtRTest");
    auto *rTest = new QFormLayout(GBoxRTest);
    rTest->addRow(CBoxUseBoreR);
    rTest->addRow(label(QT_TR_NOOP("Value"), GBoxRTest), EdtRTest);
    GBoxRInfluence = new QGroupBox(geometry);
    CBoxUseLength = new QCheckBox(GBoxRInfluence);
    CBoxUseLength->setObjectName(QStringLiteral("CBoxUseLength"));
    EdtRInfluence = MakeEdit(GBoxRInfluence, "EdtRInfluence");
    auto *rInfluence = new QFormLayout(GBoxRInfluence);
    rInfluence->addRow(CBoxUseLength);
    rInfluence->addRow(label(QT_TR_NOOP("Value"), GBoxRInfluence), EdtRInfluence);

    // One narrow column: the reading's two choices under each other, the
    // values beside the picture, the interval's length under them and the
    // two radii under each other.
    auto *choices = new QVBoxLayout;
    choices->addWidget(RBTransducer);
    choices->addWidget(RBGauge);
    auto *reading = new QHBoxLayout;
    reading->addWidget(label(QT_TR_NOOP("Pressure reading:"), geometry), 0, Qt::AlignTop);
    reading->addLayout(choices);
    reading->addStretch();
    auto *values = new QFormLayout;
    values->addRow(LblTop, EdtTop);
    values->addRow(LblBottom, EdtBottom);
    values->addRow(LblGW, EdtGW);
    values->addRow(LblGauge, EdtGauge);
    auto *middle = new QHBoxLayout;
    middle->addLayout(values, 1);
    middle->addWidget(ImageWDGeometry, 0, Qt::AlignTop);
    // The box must already have a QVBoxLayout when it gets here; the cast does not check this, and
    // a layout of another class or none at all would break the calls below.
    auto *layout = static_cast<QVBoxLayout *>(geometry->layout());
    layout->addLayout(reading);
    layout->addLayout(middle);
    layout->addWidget(LblIntervalLength);
    layout->addWidget(GBoxRTest);
    layout->addWidget(GBoxRInfluence);

    // Flow meter type, lithology and the units' default link.
    connect(FPage.RBfmFlux, &QRadioButton::clicked, this, [this] {
        // The signal used is clicked, which the user's action raises but setChecked does not, so
        // showing a test never writes back to it. The test is set first, because the Show method
        // reads the choice from it.
        if (TLugeonTest *test = Test()) {
            test->SetFluxMeasurement(fmFlux);
            ShowLugeonFlowMeterType();
            Changed();
        }
    });
    connect(FPage.RBfmVol, &QRadioButton::clicked, this, [this] {
        if (TLugeonTest *test = Test()) {
            test->SetFluxMeasurement(fmVolume);
            ShowLugeonFlowMeterType();
            Changed();
        }
    });
    // The signal textEdited comes only from typing, not from setText, so filling the field from
    // the page does not count as a change.
    connect(FPage.EdtLithology, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (TLugeonTest *test = Test()) {
            test->SetLithology(text);
            Changed();
        }
    });
    connect(&FPage, &TProjectTestPage::LinkActivated, this, [this](const QString &link) {
        // Other links of the page also arrive here and are passed over.
        TLugeonTest *test = Test();
        if (link != QLatin1String("setdefault") || !test)
            return;
        // An exception must not leave a slot and run into Qt's event loop, so a failed save ends
        // as a message.
        try {
            test->SaveUnitsToReg();
        } catch (const std::exception &e) {
            ShowMessage(QString::fromUtf8(e.what()));
        }
    });
    // Geometry.
    connect(RBTransducer, &QRadioButton::clicked, this, [this] {
        if (TLugeonTest *test = Test()) {
            test->SetMeasurementPosition(mpBorehole);
            ShowLugeonGaugePosition();
            Changed();
        }
    });
    connect(RBGauge, &QRadioButton::clicked, this, [this] {
        if (TLugeonTest *test = Test()) {
            test->SetMeasurementPosition(mpSurface);
            ShowLugeonGaugePosition();
            Changed();
        }
    });
    // The interval's top lies above its bottom (both are depths below the
    // datum): a top at or below the bottom, or a bottom at or above the
    // top, would give an interval of no or negative length.
    const auto lengthText = [this](double v) {
        const TLugeonTest *test = Test();
        return test ? FloatToDisplayText(v, test->DigitsLength(), false) + QLatin1Char(' ') + test->StrLength()
                    : QString();
    };
    // Every check below asks the test's own rule of its geometry (the
    // interval is longer than 0, the radius of the test section lies inside
    // the radius of influence) with the value the user sets in place of the
    // one held; a fault the value would bring is refused.
    // While the radius of influence follows the interval's length, a length
    // not greater than the radius of the test section is refused as well.
    const auto intervalProblem = [this, lengthText](QWidget *label, const QString &text, double length) {
        // The callers have already made sure that there is a test and that the value is a number.
        // The geometry is a copy, so trying out a length leaves the test as it is.
        const TLugeonTest *test = Test();
        TLugeonTest::TGeometry changed = test->Geometry();
        changed.IntervalLength = length;
        if (test->UseLAsRadius())
            changed.RadiusOfInfluence = length;
        const unsigned faults = test->NewGeometryFaults(changed);
        // This fault is looked at first: a length of zero or less can also upset the radius that
        // follows it, and the message should then name the interval. With the bottom at 15, a top
        // of 16 gives a length of -1 and is refused here, while a top of 12 gives 3 and goes on.
        if (faults & TLugeonTest::gfIntervalLength)
            return label == LblTop
                       ? tr("%1: %2 does not lie above the bottom of the test interval (%3).")
                             .arg(FieldName(LblTop), text, lengthText(test->IntervalBottom()))
                       : tr("%1: %2 does not lie below the top of the test interval (%3).")
                             .arg(FieldName(LblBottom), text, lengthText(test->IntervalTop()));
        // The length itself is positive here, but too short as a radius. With a section radius of
        // 0.1, a top of 14.95 over a bottom of 15 gives 0.05, which fails only because the radius
        // of influence follows the length.
        if (faults != TLugeonTest::gfNone)
            return tr("%1: %2 makes the test interval %3 long; the radius of influence follows its length and must be "
                      "greater than the radius of the test section (%4).")
                .arg(FieldName(label), text, lengthText(length), lengthText(changed.SectionRadius));
        return QString();
    };
    // The problem function runs before the value is stored, so the test still holds the old top
    // and the unchanged bottom. NaN passes without a message, as no length can be worked out from
    // it. Once the value is stored, the length caption is refreshed, and with it a radius that
    // follows the length.
    BindNumeric(EdtTop, LblTop, &TLugeonTest::SetIntervalTop, &TLugeonTest::IntervalTop,
                &TLugeonGroups::ShowLugeonIntervalLength, [this, intervalProblem](double v) {
                    const TLugeonTest *test = Test();
                    if (!test || std::isnan(v))
                        return QString();
                    return intervalProblem(LblTop, EdtTop->text(), test->IntervalBottom() - v);
                });
    // The mirror of the top: here the length is the new bottom less the top held, so with the top
    // at 10 a bottom of 9 gives -1 and is refused.
    BindNumeric(EdtBottom, LblBottom, &TLugeonTest::SetIntervalBottom, &TLugeonTest::IntervalBottom,
                &TLugeonGroups::ShowLugeonIntervalLength, [this, intervalProblem](double v) {
                    const TLugeonTest *test = Test();
                    if (!test || std::isnan(v))
                        return QString();
                    return intervalProblem(LblBottom, EdtBottom->text(), v - test->IntervalTop());
                });
    // The depth to groundwater and the gauge position are not checked against another field here,
    // and no other widget is refreshed after them, hence the null in place of a Show method.
    BindNumeric(EdtGW, LblGW, &TLugeonTest::SetDepthToGW, &TLugeonTest::DepthToGW, nullptr);
    BindNumeric(EdtGauge, LblGauge, &TLugeonTest::SetGaugePosition, &TLugeonTest::GaugePosition, nullptr);
    // Both radii are positive, and the radius of influence lies beyond the
    // radius of the test section: the conductivity takes the logarithm of
    // their ratio, which would be negative or zero otherwise.
    BindNumeric(
        EdtRTest, GBoxRTest, &TLugeonTest::SetRadiusTestSection, &TLugeonTest::RadiusTestSection, nullptr,
        [this, lengthText](double v) {
            const TLugeonTest *test = Test();
            if (!test || std::isnan(v))
                return QString();
            TLugeonTest::TGeometry changed = test->Geometry();
            changed.SectionRadius = v;
            // Only the relation between the two radii is judged here; the limits of the value
            // itself go along as the range in the last argument. Equal radii count as a fault: 5
            // against 5 has the ratio 1, whose logarithm is 0.
            if (!(test->NewGeometryFaults(changed) & TLugeonTest::gfSectionNotInside))
                return QString();
            return tr("%1: %2 is not less than the radius of influence (%3).")
                .arg(FieldName(GBoxRTest), EdtRTest->text(), lengthText(test->RadiusOfInfluence()));
        },
        ValueRule("lugeon.sectionRadius").Range);
    BindNumeric(
        EdtRInfluence, GBoxRInfluence, &TLugeonTest::SetRadiusOfInfluence, &TLugeonTest::RadiusOfInfluence, nullptr,
        [this, lengthText](double v) {
            const TLugeonTest *test = Test();
            if (!test || std::isnan(v))
                return QString();
            TLugeonTest::TGeometry changed = test->Geometry();
            changed.RadiusOfInfluence = v;
            if (!(test->NewGeometryFaults(changed) & TLugeonTest::gfSectionNotInside))
                return QString();
            return tr("%1: %2 is not greater than the radius of the test section (%3).")
                .arg(FieldName(GBoxRInfluence), EdtRInfluence->text(), lengthText(test->RadiusTestSection()));
        },
        ValueRule("lugeon.radiusOfInfluence").Range);
    // Top and bottom share one rule, because what is limited is the length between them and not
    // either depth alone.
    SetFieldRule(EdtTop, "lugeon.intervalLength");
    SetFieldRule(EdtBottom, "lugeon.intervalLength");
    SetFieldRule(EdtRTest, "lugeon.sectionRadius");
    SetFieldRule(EdtRInfluence, "lugeon.radiusOfInfluence");
    SetFieldRule(EdtGW, "lugeon.depthToWater");
    SetFieldRule(EdtGauge, "lugeon.gaugePosition");
    // Unticking a box hands the radius over to the Value field. A test that
    // holds no radius of its own starts from the one in use (the borehole's
    // radius, the interval's length), so the conductivity stays as it was
    // instead of vanishing; a radius held already is kept.
    // Ticking or unticking a box is refused when the radius it brings in
    // would not keep the radius of influence beyond the radius of the test
    // section.
    const auto refuseBox = [](QCheckBox *box, const QString &message) {
        const TMessageOwner owner(box);
        Prompts().MessageDlg(message, TMsgDlgType::mtError, mbOK);
    };
    // When clicked arrives the box has already changed, and "on" is its new state, while the test
    // still holds the old one. The handler works out the radius the new state would bring, checks
    // it, and only then changes the test.
    connect(CBoxUseBoreR, &QCheckBox::clicked, this, [this, lengthText, refuseBox](bool on) {
        TLugeonTest *test = Test();
        if (!test)
            return;
        // This has to be read before the flag changes, since the getter answers with the radius
        // currently in use.
        const double inUse = test->RadiusTestSection();
        TLugeonTest::TGeometry changed = test->Geometry();
        // Unticking with no radius stored takes over the one in use: a borehole radius of 0.05
        // stays 0.05. If the one in use is NaN too, the comparison with 0 is false and the NaN is
        // kept, so the field remains empty of a value.
        changed.SectionRadius = on ? test->BoreholeSectionRadius(test->Testwell())
                                   : (std::isnan(test->StoredRadiusTestSection()) && inUse > 0
                                          ? inUse
                                          : test->StoredRadiusTestSection());
        if (const unsigned faults = test->NewGeometryFaults(changed); faults != TLugeonTest::gfNone) {
            // The test was not changed, so showing it again puts the box back to its former state.
            // This comes before the message, so the box is already right while the dialog is open.
            ShowLugeonTestRadius();
            const QString box = CBoxUseBoreR->text().remove(QLatin1Char('&'));
            // The message with both radii fits only when ticking brings that single fault, which
            // is why the faults are compared with == and not masked. Other cases use the general
            // text with the test's own description of the problem.
            refuseBox(CBoxUseBoreR,
                      on && faults == TLugeonTest::gfSectionNotInside
                          ? tr("%1: the radius of the borehole (%2) is not less than the radius of influence (%3).")
                                .arg(box, lengthText(changed.SectionRadius), lengthText(changed.RadiusOfInfluence))
                          : (on ? tr("%1 cannot be ticked: %2.") : tr("%1 cannot be unticked: %2."))
                                .arg(box, test->GeometryProblem(changed)));
            return;
        }
        // The flag goes first: with it cleared, the getter gives the test's own radius, and NaN
        // then shows that none is held and the former one has to be stored. Asked earlier, it
        // would still give the borehole's radius.
        test->SetUseBoreholeRadius(on);
        if (!on && std::isnan(test->RadiusTestSection()) && inUse > 0)
            test->SetRadiusTestSection(inUse);
        ShowLugeonTestRadius();
        Changed();
    });
    // Works like the box for the borehole radius, with the interval's length as the value that
    // ticking brings in.
    connect(CBoxUseLength, &QCheckBox::clicked, this, [this, lengthText, refuseBox](bool on) {
        TLugeonTest *test = Test();
        if (!test)
            return;
        const double inUse = test->RadiusOfInfluence();
        TLugeonTest::TGeometry changed = test->Geometry();
        // Unticking with an interval of 5 and no radius stored keeps 5 as the test's own radius.
        // From then on, a change of top or bottom no longer moves it.
        changed.RadiusOfInfluence = on ? test->IntervalLength()
                                       : (std::isnan(test->StoredRadiusOfInfluence()) && inUse > 0
                                              ? inUse
                                              : test->StoredRadiusOfInfluence());
        // As above, a refusal first restores the box from the unchanged test and then tells the
        // reason.
        if (const unsigned faults = test->NewGeometryFaults(changed); faults != TLugeonTest::gfNone) {
            ShowLugeonRadiusOfInfluence();
            const QString box = CBoxUseLength->text().remove(QLatin1Char('&'));
            refuseBox(CBoxUseLength,
                      on && faults == TLugeonTest::gfSectionNotInside
                          ? tr("%1: the length of the test interval (%2) is not greater than the radius of the test "
                               "section (%3).")
                                .arg(box, lengthText(changed.RadiusOfInfluence), lengthText(changed.SectionRadius))
                          : (on ? tr("%1 cannot be ticked: %2.") : tr("%1 cannot be unticked: %2."))
                                .arg(box, test->GeometryProblem(changed)));
            return;
        }
        // Again the flag comes before the question whether a radius is held, because the answer
        // depends on it.
        test->SetUseLAsRadius(on);
        if (!on && std::isnan(test->RadiusOfInfluence()) && inUse > 0)
            test->SetRadiusOfInfluence(inUse);
        ShowLugeonRadiusOfInfluence();
        Changed();
    });
    connect(&FPage, &TProjectTestPage::TestShown, this, [this] { ShowLugeonGroups(); });
    // The captions and values in the length unit now in force.
    connect(&FPage, &TProjectTestPage::UnitsChanged, this, [this] { ShowLugeonGroups(); });
    // A borehole radius typed into the wells grid is the section radius the
    // test uses while "Use Borehole Radius" is ticked.
    connect(FPage.WellsView, &TWellsGridView::Changed, this, [this] { ShowLugeonTestRadius(); });
    // The radio buttons, check boxes and captions with units were created without text;
    // RetranslateUi gives them their text in the language in force.
    OnLanguageSwitch(this, [this] { RetranslateUi(); });
}

void TLugeonGroups::RetranslateUi()
{
    const QString belowDatum = QLatin1Char('\n') + tr("(below datum)");
    RBTransducer->setText(tr("Borehole Transducer"));
    RBTransducer->setToolTip(tr("Pressure is measured in the borehole"));
    RBGauge->setText(tr("Surface Gauge"));
    RBGauge->setToolTip(tr("Pressure is measured on surface"));
    EdtTop->setToolTip(tr("Top of Test Interval") + belowDatum);
    EdtBottom->setToolTip(tr("Bottom of Test Interval") + belowDatum);
    EdtGW->setToolTip(tr("Depth to Groundwater") + belowDatum);
    CBoxUseBoreR->setText(tr("Use Borehole Radius"));
    CBoxUseBoreR->setToolTip(tr("use the B value from the table below"));
    CBoxUseLength->setText(tr("Use Test Interval Length"));
    CBoxUseLength->setToolTip(tr("use test section length as radius of influence"));
    // An empty radius says why the conductivity is missing.
    for (QLineEdit *radius : {EdtRTest, EdtRInfluence}) {
        radius->setPlaceholderText(tr("missing"));
        radius->setToolTip(tr("needed for the conductivity"));
    }
    // The captions with units come from the test shown.
    ShowLugeonGroups();
}

// Gives a field's name for messages from the caption next to it, in the language and unit shown at
// that moment, such as "Top [m]". The "&" that marks a keyboard shortcut is taken out. A widget
// that is neither a label nor a group box gives an empty name.
QString TLugeonGroups::FieldName(const QWidget *label)
{
    if (const auto *text = qobject_cast<const QLabel *>(label))
        return text->text().remove(QLatin1Char('&'));
    if (const auto *group = qobject_cast<const QGroupBox *>(label))
        return group->title().remove(QLatin1Char('&'));
    return {};
}

// Ties an edit to one value of the test through a pair of member pointers. The functions handed
// over look up the test on each call, so one binding made in the constructor serves every test
// shown later. "then" names the Show method for widgets that depend on the value and may be null.
void TLugeonGroups::BindNumeric(QLineEdit *edit, const QWidget *label, void (TLugeonTest::*setter)(double),
                                double (TLugeonTest::*getter)() const, void (TLugeonGroups::*then)(),
                                std::function<QString(double)> problem, TNumberRange range)
{
    // The functions are matched to the members of TNumberField by position, so their order must
    // not change: name, value held, storing, display text, problem. With no test the value is
    // nullopt, which differs from the NaN of a test that holds no value.
    TNumberField field{[label] { return FieldName(label); },
                           [this, getter]() -> std::optional<double> {
                               const TLugeonTest *test = Test();
                               if (!test)
                                   return std::nullopt;
                               return (test->*getter)();
                           },
                           [this, setter, then](double v) {
                               TLugeonTest *test = Test();
                               if (!test)
                                   return;
                               (test->*setter)(v);
                               // This follows the setter, because the Show method reads the new
                               // value from the test, and it precedes Changed, so listeners find
                               // these widgets already up to date.
                               if (then)
                                   (this->*then)();
                               Changed();
                           },
                           [this](double v) {
                               const TLugeonTest *test = Test();
                               return test ? FloatToDisplayText(v, test->DigitsLength(), false) : QString();
                           },
                           std::move(problem)};
    // The range must be set before the field is moved into the binding on the next line.
    field.Range = range;
    BindNumberField(edit, std::move(field));
    // A value taken shows in the field's own format once the edit finishes,
    // as the page shows it when it is shown again.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, getter] {
        const TLugeonTest *test = Test();
        if (!test)
            return;
        // The text is rewritten only if it reads as exactly the value held. With 3 held, "3.0" is
        // put into the display format, but a text that does not read, or a 99 that was not taken,
        // is left as typed instead of being silently replaced.
        const double held = (test->*getter)();
        double typed = 0;
        if (std::isnan(held) || !TryStrToFloat(edit->text(), typed, FormatSettings()) || typed != held)
            return;
        // Without the block, the rewritten text, which may show fewer digits than the value held,
        // could be taken for a new entry.
        const QSignalBlocker block(edit);
        edit->setText(FloatToDisplayText(held, test->DigitsLength(), false));
    });
}

// The signal is the page's own, so whoever listens to the page hears of changes made in these
// groups as well.
void TLugeonGroups::Changed() { emit FPage.Changed(); }

// Brings all widgets in line with the test after a change of test, unit or language. The captions
// are rebuilt here because they contain the unit. The gauge's caption and text are left to
// ShowLugeonGaugePosition, which sets them only when they are visible.
void TLugeonGroups::ShowLugeonGroups()
{
    const TLugeonTest *test = Test();
    if (!test)
        return;
    const QString unit = test->StrLength();
    LblTop->setText(tr("Top [%1]").arg(unit));
    LblBottom->setText(tr("Bottom [%1]").arg(unit));
    LblGW->setText(tr("Depth to GW [%1]").arg(unit));
    GBoxRTest->setTitle(tr("Radius of Test Section [%1]").arg(unit));
    GBoxRInfluence->setTitle(tr("Radius of Influence [%1]").arg(unit));
    const int digits = test->DigitsLength();
    // These blocks last to the end of the method and cover the three edits filled here; the
    // methods called below block the widgets they fill themselves.
    const QSignalBlocker b1(EdtTop), b2(EdtBottom), b3(EdtGW);
    EdtTop->setText(FloatToDisplayText(test->IntervalTop(), digits, false));
    EdtBottom->setText(FloatToDisplayText(test->IntervalBottom(), digits, false));
    EdtGW->setText(FloatToDisplayText(test->DepthToGW(), digits, false));
    ShowLugeonFlowMeterType();
    ShowLugeonGaugePosition();
    ShowLugeonTestRadius();
    ShowLugeonRadiusOfInfluence();
    ShowLugeonIntervalLength();
}

// Shows the unit choice for either volume or discharge, never both, according to what the flow
// meter measures.
void TLugeonGroups::ShowLugeonFlowMeterType()
{
    const TLugeonTest *test = Test();
    if (!test)
        return;
    const bool volume = test->FluxMeasurement() == fmVolume;
    // Both buttons are blocked, because checking one can uncheck the other and each would report
    // it.
    const QSignalBlocker b1(FPage.RBfmFlux), b2(FPage.RBfmVol);
    FPage.RBfmVol->setChecked(volume);
    FPage.RBfmFlux->setChecked(!volume);
    FPage.LblUnitVolume->setVisible(volume);
    FPage.ComboBoxVolume->setVisible(volume);
    FPage.LblUnitsDischarge->setVisible(!volume);
    FPage.ComboBoxDischarge->setVisible(!volume);
}

void TLugeonGroups::ShowLugeonGaugePosition()
{
    const TLugeonTest *test = Test();
    if (!test)
        return;
    const bool surface = test->MeasurementPosition() == mpSurface;
    const QSignalBlocker b1(RBGauge), b2(RBTransducer), b3(EdtGauge);
    RBGauge->setChecked(surface);
    RBTransducer->setChecked(!surface);
    // For the transducer the old text stays in the hidden field. That does no harm, as choosing
    // the gauge again comes through here and refreshes it before it is seen.
    if (surface) {
        EdtGauge->setText(FLogic.GaugePositionText());
        LblGauge->setText(tr("Gauge Position [%1]").arg(test->StrLength()));
    }
    EdtGauge->setVisible(surface);
    LblGauge->setVisible(surface);
    ImageWDGeometry->setPixmap(GeometryPicture(surface));
}

// While the borehole's radius is used the field is locked but still shows a text, so the user can
// see which radius counts.
void TLugeonGroups::ShowLugeonTestRadius()
{
    const TLugeonTest *test = Test();
    if (!test)
        return;
    const QSignalBlocker b1(CBoxUseBoreR), b2(EdtRTest);
    CBoxUseBoreR->setChecked(test->UseBoreholeRadius());
    EdtRTest->setEnabled(!test->UseBoreholeRadius());
    EdtRTest->setText(FLogic.TestRadiusText());
}

// Also serves to undo a refused click on the box, since it takes the tick from the test and not
// from the widget.
void TLugeonGroups::ShowLugeonRadiusOfInfluence()
{
    const TLugeonTest *test = Test();
    if (!test)
        return;
    const QSignalBlocker b1(CBoxUseLength), b2(EdtRInfluence);
    CBoxUseLength->setChecked(test->UseLAsRadius());
    EdtRInfluence->setEnabled(!test->UseLAsRadius());
    EdtRInfluence->setText(FLogic.RadiusOfInfluenceText());
}

void TLugeonGroups::ShowLugeonIntervalLength()
{
    const TLugeonTest *test = Test();
    if (!test)
        return;
    LblIntervalLength->setText(FLogic.IntervalLengthCaption());
    // A radius that follows the length changes with every new top or bottom. With the bottom at
    // 15, moving the top from 10 to 12 turns the length from 5 into 3, and the radius field has to
    // show the same.
    if (test->UseLAsRadius()) {
        const QSignalBlocker block(EdtRInfluence);
        EdtRInfluence->setText(FLogic.RadiusOfInfluenceText());
    }
}
