#pragma once
// TFormAnalysisParams: the stay-on-top parameters window. It shows the
// parameters of one analysis as value editor frames, either by wells (a tab
// per data set, a frame per parameter) or by parameter (a tab per
// parameter, a frame per data set). Changes go to ParamChanged; the window
// never writes the model itself.
#include <QLayout>
#include <QWidget>
#include <functional>
#include <vector>

#include "analysis/analysis.h"

class QAction;
class QMenu;
class QTabBar;
class TAnalysisDatalist;
class TFrameParam;
class TMethodParam;
class TWell;

// Lays its items out left to right and wraps them into the next line.
class TFlowLayout : public QLayout {
public:
    explicit TFlowLayout(QWidget *parent = nullptr) : QLayout(parent) {}
    ~TFlowLayout() override;
    void addItem(QLayoutItem *item) override { FItems.push_back(item); }
    int count() const override { return int(FItems.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect &rect) override;

private:
    int Arrange(const QRect &rect, bool place) const;
    std::vector<QLayoutItem *> FItems;
};

enum class TViewStyle { vsByWells = 0, vsByParams = 1 };

// Where the parameters window's frame goes when it first shows: centred on
// the screen's free area, but below the main window's menu and tool bars
// (Bars, in screen coordinates) where the centre would cover them, so that
// a click meant for a menu never lands on the window; as far inside the
// screen as that allows. Returns the frame's top-left corner.
QPoint ParamsWindowPlace(const QRect &Screen, const QSize &Frame, const QRect &Bars);

class TFormAnalysisParams : public QWidget, public TAnalysisParamsWindow {
    Q_OBJECT
public:
    // Installs itself as the analyses' parameters window.
    explicit TFormAnalysisParams(QWidget *parent = nullptr);
    ~TFormAnalysisParams() override;

    // TAnalysisParamsWindow
    bool Visible() const override { return isVisible(); }
    TAnalysis *Analysis() const override { return FAnalysis; }
    void SetAnalysis(TAnalysis *AAnalysis) override { FAnalysis = AAnalysis; }
    // The analysis shown belonged to a project that goes: no rows, tabs or
    // frames of it are kept.
    void ForgetAnalysis();
    void BuildForm() override;
    void UpdateUnits() override;
    void Show() override { show(); }
    void Hide() override { hide(); }

    // Shows a parameter's new value in its frame without a change report.
    void ValueChanged(TMethodParam *MethodParam);
    void UpdateWellName(TWell *AWell);
    void ShowDataSet(TAnalysisDatalist *DataSet);
    void ShowParameter(int Index);
    void TabControl1Change();

    TViewStyle ViewStyle() const { return FViewStyle; }
    void SetViewStyle(TViewStyle Style);
    const std::vector<TFrameParam *> &Frames() const { return FCtrlList; }

    // Every frame's change goes here.
    std::function<void(TFrameParam *)> ParamChanged;
    // The window was closed by the user.
    std::function<void()> OnClose;

    QTabBar *TabControl1 = nullptr;
    QWidget *FlowPanel1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *ViewbyWells1 = nullptr, *ViewbyParameter1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The first show places the window (ParamsWindowPlace); later shows keep
    // where the user moved it.
    void showEvent(QShowEvent *event) override;

private:
    void RetranslateUi();
    void PopupMenu1Popup();
    TFrameParam *NewFrame(const QString &Name);
    void AddTab(const QString &Caption, void *Object);
    void *TabObject(int Index) const;
    bool IsLogParam(const TAnalysisDatalist *DataSet, int Index) const;
    void SizeFor(int Columns, int Rows);

    TAnalysis *FAnalysis = nullptr;
    std::vector<TFrameParam *> FCtrlList;
    std::vector<void *> FTabObjects;
    TViewStyle FViewStyle = TViewStyle::vsByWells;
    bool FPlaced = false;
};
