#pragma once
// The font dialog of every font choice in Ravelin: face, style, size,
// underline, strike-out and the text colour, with a sample drawn as chosen.
// The state and its checks live in TFontDialogLogic.
#include <QDialog>

#include "controls/font_dialog_logic.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TVXColorBox;

class TDlgFont : public QDialog {
    Q_OBJECT
public:
    // Offers the scalable faces of the font database.
    explicit TDlgFont(QWidget *parent = nullptr);

    void Load(const QFont &font, TColor color);
    QFont ChosenFont() const { return FLogic.Font(); }
    TColor ChosenColor() const { return FLogic.Color; }

    void accept() override;

    QLineEdit *EditFamily = nullptr;
    QListWidget *ListFamily = nullptr;
    QListWidget *ListStyle = nullptr;
    QLineEdit *EditSize = nullptr;
    QListWidget *ListSize = nullptr;
    QCheckBox *CBoxUnderline = nullptr;
    QCheckBox *CBoxStrikeOut = nullptr;
    TVXColorBox *ColorBoxFont = nullptr;
    QLabel *LabelSample = nullptr;
    QDialogButtonBox *Buttons = nullptr;

private:
    // Shows the logic's state in the controls; FShowing keeps the controls'
    // change signals from writing back meanwhile.
    void ShowState();
    void ShowSample();
    void FamilyTyped(const QString &text);

    TFontDialogLogic FLogic;
    bool FShowing = false;
};
