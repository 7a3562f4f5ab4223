/*
 * Runs the interactive logger import from the choice of the file to the closing summary.
 * TLoggerImport::Execute presets the wizard from its public fields, lets the user go through it,
 * has the file read and converts the rows into the caller's table while a small window shows the
 * progress. TQtLoggerImportServices connects the model to this driver: its OpenFile and Execute
 * each make a fresh driver, so the file name found by the first reaches the second through the
 * job.
 */
#include "datapages/logger_import_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "datapages/wizard_dlg.h"
#include "model/format_float.h"
#include "platform/exceptions.h"
#include "platform/chosen_folder.h"
#include "platform/prompts.h"

TFormStatus::TFormStatus(QWidget *owner) : QDialog(owner)
{
    // The customize hint drops the default title bar buttons and the title hint brings back the
    // title alone, so the window offers no close button during the conversion.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    LblStatus = new QLabel(this);
    LblStatus->setMinimumWidth(280);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    layout->addWidget(LblStatus);
    layout->addWidget(ProgressBar1);
}

QString LoggerImportDetail(int filtered, int invalid, const QString &invalidLines)
{
    QString detail;
    // Each count adds its line only when above 0. With 3 filtered and 2 invalid rows and the
    // numbers given, the text has three lines; with both counts 0 it is empty, and Execute then
    // leaves the detail out.
    if (filtered > 0)
        detail = Format(QCoreApplication::translate("TLoggerImport", "Data points filtered out: %d"), {filtered});
    if (invalid > 0) {
        if (!detail.isEmpty())
            detail += u'\n';
        detail += Format(QCoreApplication::translate("TLoggerImport", "Lines with invalid format: %d"), {invalid});
        // Which lines, so that the user finds them in the file.
        if (!invalidLines.isEmpty())
            detail += u'\n' + Format(QCoreApplication::translate("TLoggerImport", "Lines left out: %s."), {invalidLines});
    }
    return detail;
}

double TLoggerImport::RebaseValue(double value) const
{
    // The leading :: is needed: the plain name would find this one-argument member instead of the
    // free function.
    return ::RebaseValue(value, CoordinateSystem, AmslDatum, BenchmarkDatum);
}

bool TLoggerImport::OpenFile()
{
    TFileChoice choice;
    choice.Filter = QCoreApplication::translate("TLoggerImport",
                                          "All supported files (*.txt *.asc *.lev *.mon *.TXT *.ASC *.LEV *.MON);;"
                                          "Text files (*.txt *.asc *.TXT *.ASC);;Solinst Level Logger (*.lev *.LEV);;"
                                          "Diver Datalogger, (*.mon *.MON)");
    // On cancel Filename keeps the value it had.
    if (!AskForFile(choice))
        return false;
    Filename = choice.FileName;
    return true;
}

namespace {

// Shows the conversion's progress: the bar advances by 5, the row text is
// rewritten and painted each time the bar moves (painting every row of a
// million-row file would take far longer than converting it).
class TStatusProgress final : public TImportProgress {
public:
    explicit TStatusProgress(TFormStatus &form) : FForm(form) {}
    void Advance() override
    {
        // Twenty calls fill the bar from 0 to 100; further calls leave it at 100.
        FForm.ProgressBar1->setValue(std::min(100, FForm.ProgressBar1->value() + 5));
        FPaint = true;
    }
    void Row(int k, int n) override
    {
        // The last row is shown even when the bar has not moved since the last painting, so that
        // the text ends at "n of n".
        if (!FPaint && k != n)
            return;
        FPaint = false;
        FForm.LblStatus->setText(
            Format(QCoreApplication::translate("TLoggerImport", "Insert Data point %d of %d"), {k, n}));
        // Painted at once, because a mere update() would wait for the event loop, which does not
        // run between the rows.
        FForm.repaint();
    }

private:
    TFormStatus &FForm;
    bool FPaint = true;
};

} // namespace

bool TLoggerImport::Execute(TMtx *TheData, const QString &PathToSettings)
{
    if (!TheData)
        return false;
    // Taken before the wizard opens and becomes the active window itself, so that the status
    // window gets the same owner as the wizard.
    QWidget *owner = QApplication::activeWindow();
    TWizardDlg wizard(owner, PathToSettings);
    wizard.UnitList()->clear();
    wizard.SetAmslDatum(AmslDatum);
    wizard.SetBenchmarkDatum(BenchmarkDatum);
    wizard.SetStrAltitudeUnit(StrAltitudeUnit);
    wizard.CoordinateList()->setCurrentIndex(0);
    wizard.SetTOCLabel();
    wizard.ShowCoordinateChoice(DisplayCoordinateSystem);
    wizard.ShowUnitChoice(!FUnits.isEmpty());
    for (const TConvType unit : FUnits) {
        // The unit travels as the item's data, so that the choice is read back below as a unit and
        // does not depend on the item's position.
        wizard.UnitList()->addItem(ConvTypeToDescription(unit), QVariant::fromValue(static_cast<int>(unit)));
        if (unit == Dataunit)
            wizard.UnitList()->setCurrentIndex(wizard.UnitList()->count() - 1);
    }
    wizard.Logic().UnitIndex = wizard.UnitList()->currentIndex();
    wizard.SetFilename(Filename);
    if (!DataLabel.isEmpty())
        wizard.SetDataLabel(DataLabel);
    wizard.Refresh();
    // A cancel leaves TheData and CoordinateSystem as they were. After an accept the wizard object
    // still lives, and its lists and logic are read below.
    if (wizard.exec() != QDialog::Accepted)
        return false;
    const int cs = wizard.CoordinateList()->currentIndex();
    // Index 0, and -1 for no selection, both give csDefault.
    CoordinateSystem = cs == 1 ? csSealevel : cs == 2 ? csBenchmark : csDefault;

    TFormStatus status(owner);
    status.setWindowTitle(QCoreApplication::translate("TLoggerImport", "State"));
    status.ProgressBar1->hide();
    status.LblStatus->setText(QCoreApplication::translate("TLoggerImport", "Reading File..."));
    status.show();
    // Lets the window appear before ImportNow keeps this thread busy; without it the "Reading
    // File..." text might not be seen.
    QApplication::processEvents();
    wizard.ImportNow();
    status.ProgressBar1->show();

    TRowConversion conv;
    conv.TimeUnit = Timeunit;
    if (!FUnits.isEmpty()) {
        const auto from = static_cast<TConvType>(wizard.UnitList()->currentData().toInt());
        try {
            // The factor is the size of one chosen unit in Dataunit: from centimetres to metres it
            // is 0.01. When the two do not convert into each other, the values are taken over
            // unchanged.
            conv.ValueFactor = Convert(1, from, Dataunit);
        } catch (const EConvertError &) {
            conv.ValueFactor = 1;
        }
    }
    conv.Rebase = DisplayCoordinateSystem;
    conv.CoordinateSystem = CoordinateSystem;
    conv.AmslDatum = AmslDatum;
    conv.BenchmarkDatum = BenchmarkDatum;
    TStatusProgress progress(status);
    ConvertLoggerRows(wizard.Logic().ResultList(), conv, *TheData, &progress);
    status.hide();

    const int n = static_cast<int>(wizard.Logic().ResultList().size());
    const QString detail = LoggerImportDetail(wizard.Logic().FilteredLinesCount(), wizard.Logic().InvalidLinesCount(),
                                              wizard.Logic().InvalidLines().Numbers());
    QString text = Format(QCoreApplication::translate("TLoggerImport", "%d Data points imported."), {n});
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n") + detail;
    // True tells that the wizard was accepted and the rows were converted, also when the count in
    // the message is 0.
    Prompts().MessageDlg(text, TMsgDlgType::mtInformation, mbOK);
    return true;
}

bool TQtLoggerImportServices::OpenFile(TLoggerImportJob &job)
{
    TLoggerImport driver;
    if (!driver.OpenFile())
        return false;
    job.Filename = driver.Filename;
    return true;
}

bool TQtLoggerImportServices::Execute(TLoggerImportJob &job, TMtx &TheData, const QString &PathToSettings)
{
    TLoggerImport driver;
    driver.DataLabel = job.DataLabel;
    driver.Timeunit = job.TimeUnit;
    driver.Dataunit = job.DataUnit;
    // The order of the job's units becomes the order of the wizard's unit list.
    for (const TConvType unit : job.Units)
        driver.AddUnitItem(unit);
    driver.DisplayCoordinateSystem = job.DisplayCoordinateSystem;
    driver.AmslDatum = job.AmslDatum;
    driver.BenchmarkDatum = job.BenchmarkDatum;
    driver.StrAltitudeUnit = job.StrAltitudeUnit;
    driver.Filename = job.Filename;
    if (!driver.Execute(&TheData, PathToSettings))
        return false;
    // The coordinate system is the one field copied back to the job; the rows went straight into
    // TheData.
    job.CoordinateSystem = driver.CoordinateSystem;
    return true;
}

void TQtLoggerImportServices::ReadLoggerSettings(TImportSettings &Settings, const QString &IniFilename,
                                                 const QString &Section)
{
    Settings = TWizardDlg::ReadLoggerSettings(IniFilename, Section);
}

int TQtLoggerImportServices::Import(const QString &AFilename, const TImportSettings &Settings, TMtx &ResultTable,
                                    TLinesLeftOut *leftOut)
{
    return TTimeDataImport::Import(AFilename, Settings, ResultTable, leftOut);
}
