#pragma once
// The two-column data dialogs of one design: an information panel with an
// import link, a grid of x and y values, a chart of the points and a result
// line. TDlgBE fits the barometric efficiency to pressure / water-level
// pairs, TDlgAtm shows the atmospheric pressures of a barometric correction,
// TDlgTrend fits a trend to time / water-level data and tests it; the t-test
// details show in TTTestDetails. The logic lives in series_dialog_logic.h.
#include <QDialog>

#include "datapages/series_dialog_logic.h"
#include "platform/prompts.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSplitter;
class TCanvas;
class TDataGrid;
class TFrameOKCancel;
class TVXChartView;

class TDlgSeriesData : public QDialog {
    Q_OBJECT
public:
    ~TDlgSeriesData() override;

    // Header texts of columns 1 and 2 (also the axis captions).
    void SetHeaders(const QString &X, const QString &Y);
    // Reads the grid, runs the calculation, fits the axes to the data and
    // shows the result line; repaints the chart.
    void RefreshChart();
    // Asks for a file and imports it into the grid.
    void ImportData();
    // Imports the file into the grid, then updates the dialog.
    void ImportFile(const QString &FileName);
    // Headers with the units, then the update.
    virtual void FormShow();

    const TGridPoints &Points() const { return FPoints; }

    QLabel *AdvPanel1 = nullptr;
    TDataGrid *GridData = nullptr;
    TVXChartView *VXChart = nullptr;
    QLabel *AdvPanelResult = nullptr;
    TFrameOKCancel *Buttons = nullptr;
    QSplitter *Splitter = nullptr;
    // The left panel: the extra controls of a dialog in SideForm, then the grid.
    QWidget *SidePanel = nullptr;
    QFormLayout *SideForm = nullptr;

protected:
    TDlgSeriesData(QWidget *parent, const QString &Caption, const QString &InfoHtml, bool InvertLeft);
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The regression of the points read last; none by default.
    virtual void Calculate() {}
    virtual QString ResultText() const = 0;
    // Drawn over the chart after the axes.
    virtual void DrawChart(TCanvas &Canvas);
    virtual void PanelAnchorClicked(const QString &Anchor);

    TGridPoints FPoints;
};

class TDlgBE : public TDlgSeriesData {
    Q_OBJECT
public:
    explicit TDlgBE(QWidget *parent = nullptr);

    void Load(const TSeriesDataEdit &Edit);
    void Store(TSeriesDataEdit &Edit) const;
    void FormShow() override;
    // The barometric efficiency of the grid (signed); NaN when the points do
    // not define a line.
    double GetBE() const { return FFit.BE; }
    const TBEFit &Fit() const { return FFit; }

    TConvType Unit_L = Units::m;
    TConvType Unit_P = Units::Pa;

protected:
    void Calculate() override;
    QString ResultText() const override;
    void DrawChart(TCanvas &Canvas) override;

private:
    TBEFit FFit;
};

class TDlgAtm : public TDlgSeriesData {
    Q_OBJECT
public:
    explicit TDlgAtm(QWidget *parent = nullptr);

    void Load(const TSeriesDataEdit &Edit);
    void Store(TSeriesDataEdit &Edit) const;
    void FormShow() override;

    QString s_Time;
    QString s_Pressure;
    QLineEdit *LabeledEdit2 = nullptr;

protected:
    QString ResultText() const override;
};

class TDlgTrend : public TDlgSeriesData {
    Q_OBJECT
public:
    explicit TDlgTrend(QWidget *parent = nullptr);

    void Load(const TTrendEdit &Edit);
    void Store(TTrendEdit &Edit) const;
    void FormShow() override;
    // Fits the trend and tests it.
    void CalculateTrend();
    // Writes the result line.
    void ShowTrendResult();
    const TTrendFit &Fit() const { return FFit; }

    TConvType Unit_L = Units::m;
    TConvType Unit_T = Units::s;
    QComboBox *ComboWells = nullptr;
    QLineEdit *LabeledEdit1 = nullptr;

protected:
    void Calculate() override;
    QString ResultText() const override;
    void DrawChart(TCanvas &Canvas) override;
    void PanelAnchorClicked(const QString &Anchor) override;

private:
    TTrendFit FFit;
};

// "t-Test Details": the test's values in two columns of labels.
class TTTestDetails : public QDialog {
    Q_OBJECT
public:
    explicit TTTestDetails(QWidget *parent = nullptr);
    // The right-hand column from the fit at the confidence level.
    void SetValues(const TTrendFit &Fit, double Confidence);

    QLabel *Captions[5] = {};
    QLabel *Values[5] = {};
};

// The dialogs as the prompts show them; true on OK with the edit's outputs set.
bool ShowSeriesDataDialog(TSeriesDataEdit &Edit, QWidget *parent = nullptr);
bool ShowTrendDialog(TTrendEdit &Edit, QWidget *parent = nullptr);
