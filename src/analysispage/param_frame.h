#pragma once
#include <optional>
// TFrameParam: the value editor frame of one method parameter in the
// parameters window: a numeric edit with spin buttons, a track bar on a
// log10 or linear scale, a lock button and the links to the range and
// value-format dialogs. The frame never writes the model's value: every
// change goes to ParamChanged, whose owner reads NumValue and the lock.
#include <QFrame>
#include <QSlider>
#include <functional>

#include "analysispage/param_frame_logic.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

// A horizontal slider over a double range, in 1000 steps.
class TDoubleSlider : public QSlider {
    Q_OBJECT
public:
    static constexpr int Steps = 1000;
    explicit TDoubleSlider(QWidget *parent = nullptr);
    double MinimumF() const { return FMin; }
    double MaximumF() const { return FMax; }
    // An empty or non-finite range is not taken.
    void SetRangeF(double Min, double Max);
    double PositionF() const;
    // Clamped into the range; a non-finite position is not taken.
    void SetPositionF(double Position);

private:
    double FMin = -8, FMax = 6;
};

class TFrameParam : public QFrame {
    Q_OBJECT
public:
    explicit TFrameParam(QWidget *parent = nullptr);

    void InitFrame(TMethodParam *Parameter, bool IsLog);

    double NumValue() const { return FModel.NumValue(); }
    // Shows X in the edit and on the track bar without raising ParamChanged;
    // ignored for X ≤ 0 on a log scale.
    void SetNumValue(double X);
    TMethodParam *Item() const { return FModel.Item(); }
    bool Log() const { return FModel.Log(); }
    double Min() const { return FModel.Min(); }
    double Max() const { return FModel.Max(); }
    void SetDisplayFormat(const QString &Mask);
    const QString &DisplayFormat() const { return FDisplayFormat; }

    std::function<void(QObject *Sender)> ParamChanged;

    // Handlers.
    void NumericEditChange();
    void RzSpinButtonsUpRightClick();
    void RzSpinButtonsDownLeftClick();
    void TrackBarPositionChanging();
    QString TrackBarGetToolTipText() const;
    void SpeedBtnLockClick();
    void Label1Click();
    void Label2Click();

    QGroupBox *RzGroupBox = nullptr;
    QLineEdit *NumericEdit = nullptr;
    QToolButton *SpinUp = nullptr, *SpinDown = nullptr;
    TDoubleSlider *TrackBar = nullptr;
    QToolButton *BtnLock = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void RetranslateUi();
    void ShowEdit();
    void ShowTrackBar();
    void ShowTrackRange();
    void Changed();

    TParamFrameModel FModel;
    QString FDisplayFormat = QStringLiteral("0.00####E-00");
    int FUpdating = 0; // controls written by the frame raise nothing
    // The value before the user began typing into the edit; none while
    // the edit shows the value.
    std::optional<double> FBeforeTyping;
};
