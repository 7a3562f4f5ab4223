#pragma once
// TPageHeader: the title block at the top of every report page. A framed
// box whose left half holds the company lines or the company logo and whose
// right half holds, in four rows, the page title (with the enclosure and the
// page count at the right), the project, the project number and the client.
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "pageelements/page_element.h"

enum THeaderLayout : std::uint8_t { hlOFI = 0, hlVeltrix = 1 };

class TPageHeader : public TAbstractHeader {
public:
    TPageHeader();

    // Takes the logo file, the company lines and the logo style ("LogoStyle"
    // 0 no logo, 1 a small logo, any other a large one) from the settings.
    void ApplyReportSettings();

    // Draws the box in layout hlOFI (nothing in hlVeltrix); returns Height.
    int Draw(TCanvas &ACanvas) override;

    // Makes the title row high enough for the title with the texts as they
    // are: on one line at its font or smaller down to 6 pt, or broken
    // between words into the lines the row holds at a size down to 6 pt;
    // where neither fits the row of the set height, the row (and Height)
    // grows until the title's lines fit at two thirds of its font, not
    // below 6 pt. Measured on a canvas of the given mapping with the printed
    // fonts. So too the rows of the project, its number and the client:
    // a value that fits its row at no size down to 6 pt, on one line or
    // broken between words, grows its row until its lines fit at two thirds
    // of the font, not below 6 pt.
    void FitHeight(const TCanvasMapping &mapping);
    // The height of the box without what the title row grew by: the rows
    // of project, number and client, alike on every page, keep theirs.
    int BaseHeight() const { return FHeight - FTitleExtra; }

    const QString &Client() const { return FClient; }
    void SetClient(const QString &v) { FClient = v; }
    const QString &ProjectNo() const { return FProjectNo; }
    void SetProjectNo(const QString &v) { FProjectNo = v; }
    const QString &Project() const { return FProject; }
    void SetProject(const QString &v) { FProject = v; }
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &v) { FTitle = v; }
    TStreamFont &TitleFont() { return FTitleFont; }
    void SetTitleFont(const TStreamFont &v) { FTitleFont = v; }
    THeaderLayout Layout() const { return FLayout; }
    void SetLayout(THeaderLayout v) { FLayout = v; }
    const QString &LblClient() const { return FLblClient; }
    void SetLblClient(const QString &v) { FLblClient = v; }
    const QString &LblProjectNo() const { return FLblProjectNo; }
    void SetLblProjectNo(const QString &v) { FLblProjectNo = v; }
    const QString &LblProject() const { return FLblProject; }
    void SetLblProject(const QString &v) { FLblProject = v; }
    const QStringList &CompanyName() const { return FCompanyName; }
    void SetCompanyName(const QStringList &v) { FCompanyName = v; }
    bool UseLogo() const { return FUseLogo; }
    void SetUseLogo(bool v) { FUseLogo = v; }
    bool SmallLogo() const { return FSmallLogo; }
    void SetSmallLogo(bool v) { FSmallLogo = v; }
    const QImage &Logo() const { return FLogo; }
    // Keeps the picture; a picture with content becomes the drawn copy.
    void SetLogo(const QImage &v);
    const QString &LogoFilename() const { return FLogoFilename; }
    // Loads the logo from the file; an empty name, or a file that cannot be
    // read, leaves the header without a logo (nothing is reported).
    void SetLogoFilename(const QString &v);
    const QString &Enclosure() const { return FEnclosure; }
    void SetEnclosure(const QString &v) { FEnclosure = v; }
    const QString &PageText() const { return FPageText; }
    void SetPageText(const QString &v) { FPageText = v; }
    // True while a logo bitmap is there to be drawn.
    bool HasLogoBitmap() const { return !FLogoBMP.isNull(); }

    // The rectangle (x1, y1, x2, y2) narrowed to the aspect ratio of a
    // picture of the given size, centred in it.
    static TRect FitToPicture(const TRect &r, int graphicWidth, int graphicHeight);

protected:
    // The right end of the title in its row: left of the enclosure and the
    // page count at the default font.
    int TitleRight(TCanvas &ACanvas);
    // The box of layout hlOFI.
    virtual void DrawOFIBox(TCanvas &ACanvas);

private:
    QString FClient;
    QString FProjectNo;
    QString FProject;
    QString FTitle;
    TStreamFont FTitleFont;
    THeaderLayout FLayout = hlOFI;
    QString FLblClient;
    QString FLblProjectNo;
    QString FLblProject;
    QStringList FCompanyName;
    bool FUseLogo = false;
    bool FSmallLogo = true;
    QImage FLogo;
    QString FLogoFilename;
    QString FEnclosure;
    QString FPageText;
    QImage FLogoBMP; // null while absent
    int FTitleExtra = 0; // what FitHeight added to the title row
    int FRowExtra[3] = {0, 0, 0}; // and to the rows of project, number and client
};
