#pragma once
// The about box: a frameless, stay-on-top picture of 350 × 250 pixels with
// the subtitle under its title, the maker's notice at the bottom left and the
// version at the bottom right.
// A click on the picture closes it with the result Accepted.
#include <QDialog>

class QLabel;
class TVXAppInfo;

class TBmpAboutForm : public QDialog {
    Q_OBJECT
public:
    TBmpAboutForm(const TVXAppInfo &info, QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *LblSubtitle = nullptr; // under the picture's title
    QLabel *Label1 = nullptr;  // publisher
    QLabel *Label3 = nullptr;  // web site and mail
    QLabel *LblVersion = nullptr;
};
