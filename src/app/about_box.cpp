/*
 * Builds the about box as one picture label that fills the dialog, with the text labels laid out
 * on top of it. The texts let mouse events through, so a left click on them reaches the picture,
 * which accepts the dialog. The constructor does all the work; texts, picture and label colour
 * come from the application info.
 */
#include "app/about_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "app/app_info.h"
#include "canvas/canvas.h"

// The picture sits in the program's resources, which a static library must register.
static void InitAboutResources() { Q_INIT_RESOURCE(ravelin); }

namespace {

constexpr QSize AboutSize(350, 250);

// The picture, stretched to the box; clicks on it (and on the labels above
// it, which pass them on) close the box.
class TAboutImage : public QLabel {
public:
    TAboutImage(const QString &picture, QDialog *box) : QLabel(box), FBox(box)
    {
        QPixmap pixmap;
        QSvgRenderer svg(picture);
        if (svg.isValid()) {
            // The drawing is rendered at the screen's real resolution: at a ratio of 2 the pixmap
            // has 700 × 500 pixels but still counts as 350 × 250, the units the painter uses
            // below.
            pixmap = QPixmap(AboutSize * devicePixelRatioF());
            pixmap.setDevicePixelRatio(devicePixelRatioF());
            // A new pixmap's content is undefined, so it is filled first; transparent parts of the
            // drawing come out black.
            pixmap.fill(Qt::black);
            QPainter painter(&pixmap);
            svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(AboutSize)));
        } else {
            // Whatever does not load as SVG is tried as an ordinary image, which setScaledContents
            // stretches to the box.
            pixmap = QPixmap(picture);
        }
        setPixmap(pixmap);
        setScaledContents(true);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            FBox->accept();
    }

private:
    QDialog *FBox;
};

} // namespace

TBmpAboutForm::TBmpAboutForm(const TVXAppInfo &info, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Must precede the picture label, whose constructor already reads the picture from the
    // resources.
    InitAboutResources();
    setFixedSize(AboutSize);

    Image1 = new TAboutImage(info.ScreenPicture, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Image1);

    Label1 = new QLabel(info.Publisher);
    Label3 = new QLabel(info.Website);
    LblVersion = new QLabel(info.VersionCaption());
    LblVersion->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    // Label1's palette and font serve as the base for all three notice labels, with the font
    // reduced to nine tenths.
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, ColorToQColor(info.LabelsColor));
    QFont font = Label1->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    for (QLabel *label : {Label1, Label3, LblVersion}) {
        label->setPalette(palette);
        label->setFont(font);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // The subtitle lies under the picture's title, in the language shown.
    LblSubtitle = new QLabel(tr("Hydraulic tests of aquifers and wells"));
    QFont subtitleFont = LblSubtitle->font();
    subtitleFont.setPixelSize(10);
    LblSubtitle->setFont(subtitleFont);
    QPalette subtitlePalette = LblSubtitle->palette();
    subtitlePalette.setColor(QPalette::WindowText, QColor(0xcf, 0xe6, 0xf5));
    LblSubtitle->setPalette(subtitlePalette);
    LblSubtitle->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The other texts lie on the picture, along its bottom edge.
    auto *notice = new QVBoxLayout;
    notice->setSpacing(2);
    notice->addWidget(Label1);
    notice->addWidget(Label3);
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(notice);
    bottom->addStretch();
    bottom->addWidget(LblVersion, 0, Qt::AlignBottom);
    // This layout belongs to the picture, not the dialog. The labels were made without a parent
    // and become the picture's children through it, so they are drawn over it and deleted with it.
    auto *onPicture = new QVBoxLayout(Image1);
    onPicture->setContentsMargins(10, 8, 10, 8);
    // Together with the top margin of 8 this keeps the subtitle at least 47 pixels below the
    // picture's upper edge.
    onPicture->addSpacing(39);
    onPicture->addWidget(LblSubtitle);
    LblSubtitle->setContentsMargins(12, 0, 0, 0);
    // Takes up the spare height and so pushes the notice and version to the bottom.
    onPicture->addStretch();
    onPicture->addLayout(bottom);
}
