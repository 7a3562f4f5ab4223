#pragma once
// TGeoRefDlg: the dialog in which the user types the map coordinates of the
// map image's lower-left and upper-right corners, with the image between
// them. The close check of OK is CheckGeoRef; the dialog only shows its
// message and focuses the edit it names.
#include <QDialog>

#include "maps/georef.h"

class QLabel;
class QLineEdit;
class TFrameOKCancel;

class TGeoRefDlg : public QDialog {
    Q_OBJECT
public:
    explicit TGeoRefDlg(QWidget *parent = nullptr);

    // Fills the dialog from the edit.
    void Load(const TGeoRefEdit &edit);
    // The edit texts as they stand.
    void Store(TGeoRefEdit &edit) const;

    QLabel *LblImageSize = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *LblLLX = nullptr;
    QLabel *LblLLY = nullptr;
    QLabel *LblURX = nullptr;
    QLabel *LblURY = nullptr;
    QLineEdit *edtllx = nullptr;
    QLineEdit *edtlly = nullptr;
    QLineEdit *edturx = nullptr;
    QLineEdit *edtury = nullptr;
    TFrameOKCancel *FrameOKCancel1 = nullptr;

public slots:
    // OK closes only when the close check passes.
    void accept() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The image scaled into the picture's room.
    void ShowImage();
    QLineEdit *EditOf(TGeoRefField field) const;
    QImage FImage;
};
