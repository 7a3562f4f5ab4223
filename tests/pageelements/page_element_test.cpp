/*
 * Checks the text helpers and the page, test and map headers by what they draw. Each drawing test
 * sets a header's fields, lets it fit or measure its height where rows may grow, draws it on a
 * recording canvas, and then searches the recorded calls for texts, lines, rectangles and images.
 * Expected places are worked out from the header's left, top, width and height and from the
 * canvas's fixed character size. Tests with PrintedFontMetrics on check bounds, font sizes and
 * whole texts instead of exact text positions. Report settings such as ReportFontSize, LogoStyle
 * and UserFields are globals, so they are set up before the drawing that depends on them.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>

#include "canvas/recording_canvas.h"
#include "model/stream_font.h"
#include "model/user_fields.h"
#include "pageelements/page_header.h"
#include "pageelements/test_headers.h"
#include "pageelements/text_helpers.h"
#include "support/temp_settings.h"
#include "support/recorded_drawing.h"

// The recording canvas measures a text as |font height| high and half of
// that (rounded up) wide per character: the report font of 9 pt is 32 units
// high, 16 wide per character.

namespace {

// The distinct y of the horizontal lines spanning the block's full width.
QList<int> FullWidthRows(const TRecordingCanvas &c, int L, int W)
{
    QList<int> ys;
    for (const TCanvasCall &call : c.CallsOf(TCanvasOp::Line)) {
        const QPoint a = call.Points[0], b = call.Points[1];
        // A line counts whichever end it was drawn from, and a y met twice is listed once, so the
        // result can be compared with a plain ascending list of row edges.
        if (a.y() == b.y() && std::min(a.x(), b.x()) == L && std::max(a.x(), b.x()) == L + W && !ys.contains(a.y()))
            ys << a.y();
    }
    std::sort(ys.begin(), ys.end());
    return ys;
}

} // namespace

TEST(TextHelpers, SplitTextLinesKeepsEveryPiece)
{
    struct Case {
        QString text, delimiter;
        QStringList pieces;
    };
    // A text with n delimiters gives n + 1 pieces, empty ones included: "ab;" gives "ab" and "",
    // and an empty text gives one empty piece. An empty delimiter splits nothing and gives the
    // text back as a single piece.
    const Case cases[] = {
        {"a;;b", ";", {"a", "", "b"}},
        {"", ";", {""}},
        {"ab;", ";", {"ab", ""}},
        {";a", ";", {"", "a"}},
        {"a<>b<>c", "<>", {"a", "b", "c"}},
        {"a;b", "", {"a;b"}},
    };
    for (const Case &c : cases) {
        // The list starts with an entry of its own because SplitTextLines() appends to what is
        // there; a caller that wants just the pieces has to pass an empty list.
        QStringList list{"kept"};
        SplitTextLines(c.text, c.delimiter, list);
        EXPECT_EQ(list, QStringList{"kept"} + c.pieces) << c.text.toStdString();
    }
}

TEST(TextHelpers, ReplaceAllTextAndToggleSquaredUnit)
{
    EXPECT_EQ(ReplaceAllText("COOPER && JACOB && X", "&&", "&"), "COOPER & JACOB & X");
    EXPECT_EQ(ReplaceAllText("no match", "&&", "&"), "no match");
    EXPECT_EQ(ReplaceAllText("a-b-c", "-", ""), "abc");

    // A squared sign anywhere in the unit is taken out, as in the middle of "[m²/s]". Without one
    // it is put in before the closing bracket, or at the end when there is no bracket, so the
    // empty unit becomes a lone "²".
    const QPair<QString, QString> units[] = {
        {"[m]", "[m\u00B2]"}, {"[m\u00B2/s]", "[m/s]"}, {"", "\u00B2"}, {"[ft\u00B2/d]", "[ft/d]"}};
    for (const auto &[from, to] : units)
        EXPECT_EQ(ToggleSquaredUnit(from), to) << from.toStdString();
}

TEST(TextHelpers, ScientificNumberRaisesTheExponent)
{
    TRecordingCanvas c;
    c.Font.Height = -30; // 30 high, 15 per character; the raised part is 20 high, 10 per character
    const int w = DrawScientificNumber(c, 100, 200, 0.000123, "0.00E-0");
    ASSERT_EQ(c.Texts(), (QStringList{"1.23 \u00D7 10", "-4"}));
    const auto texts = c.CallsOf(TCanvasOp::Text);
    EXPECT_EQ(texts[0].Points[0], QPoint(100, 200));
    // "1.23 × 10" has 9 characters of 15, so the exponent starts 135 to the right. It is raised by
    // 20 / 3 = 6 in whole numbers, which puts it at y 194.
    EXPECT_EQ(texts[1].Points[0], QPoint(100 + 9 * 15, 200 - 20 / 3));
    EXPECT_EQ(texts[1].Font.Height, -20);
    // The return value is the width of both parts, 135 + 20 = 155, so a caller can go on drawing
    // behind the number or align it.
    EXPECT_EQ(w, 9 * 15 + 2 * 10);
    EXPECT_EQ(c.Font.Height, -30);

    c.Clear();
    // A format without an exponent gives one text at full size: "12.50" has 5 characters and is 75
    // wide.
    EXPECT_EQ(DrawScientificNumber(c, 5, 6, 12.5, "0.00"), 5 * 15);
    EXPECT_EQ(c.Texts(), QStringList{"12.50"});
}

TEST(TextHelpers, RaisedTextFromTheFirstCharacterAndLowered)
{
    TRecordingCanvas c;
    c.Font.Height = -30;
    // Character positions count from 1, so 1, 1 raises just the "2". The sum 10 + 15 is the width
    // of the small "2" plus the full-size "x"; the first 10 is not the start x, as the end of the
    // text would be at 35.
    EXPECT_EQ(DrawRaisedText(c, 10, 50, "2x", 1, 1, false), 10 + 15);
    auto texts = c.CallsOf(TCanvasOp::Text);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].Points[0], QPoint(10, 50 - 6));
    EXPECT_EQ(texts[1].Points[0], QPoint(20, 50));

    c.Clear();
    DrawRaisedText(c, 0, 50, "Q1", 2, 1, true);
    texts = c.CallsOf(TCanvasOp::Text);
    // With the last argument true the part goes down instead of up: the "1" starts after the 15
    // wide "Q" and 15 below the text's y, where a raised one stands 6 above it.
    EXPECT_EQ(texts[1].Points[0], QPoint(15, 50 + 15));
}

TEST(PageElement, FreshElementHasTheDefaults)
{
    TempSettings settings;
    // Differs from the usual 9 pt, so the last check shows that the element's font size comes from
    // this setting.
    ReportFontSize = 11;
    const TAbstractHeader e;
    EXPECT_TRUE(e.Visible());
    EXPECT_EQ(e.Left(), 0);
    EXPECT_EQ(e.Top(), 0);
    EXPECT_EQ(e.Width(), 1800);
    EXPECT_EQ(e.Height(), 250);
    EXPECT_EQ(e.tx, 15);
    EXPECT_EQ(e.ty, 10);
    EXPECT_EQ(e.DefaultFont().Size(), 11);
}

// Holds one header and one canvas for a test. With the default width of 1800 and the left edge at
// 200, the box ends at x 2000 and its halves meet at 1100, the numbers the tests below count from.
class PageHeaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        header.SetLeft(200);
        header.SetTop(100);
        header.SetTitle("Drawdown");
        header.SetProject("Well field");
    }
    // A PNG logo of the given size in the temporary folder.
    QString Logo(int w, int h)
    {
        // The size is part of the file name, so a test can keep several logos side by side without
        // one overwriting another.
        const QString path = settings.Dir.filePath(QStringLiteral("logo%1x%2.png").arg(w).arg(h));
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        // A picture that could not be written would look like a missing logo later on, so the
        // failure is reported here, where it arises.
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // The settings are globals which the header takes over in ApplyReportSettings(), so they must
    // be assigned before that call. Drawing afterwards shows the new logo and company lines.
    void Apply(int style, const QString &file)
    {
        LogoStyle = style;
        LogoFile = file;
        CompanyLines = QStringList{"Line one", "Line two"};
        header.ApplyReportSettings();
    }
    QList<TRect> Images() const
    {
        QList<TRect> result;
        for (const TCanvasCall &call : canvas.CallsOf(TCanvasOp::Image))
            result << call.Rect;
        return result;
    }

    // Declared first, so the temporary settings are in place before the header is constructed and
    // outlive it on destruction.
    TempSettings settings;
    TPageHeader header;
    TRecordingCanvas canvas;
};

TEST_F(PageHeaderTest, BoxRowsAndTexts)
{
    header.SetEnclosure("Encl. 3");
    header.SetPageText("Page 1 of 2");
    EXPECT_EQ(header.Draw(canvas), 250);
    const int L = 200, T = 100, M = 1100, R = 2000;
    ASSERT_EQ(canvas.CallsOf(TCanvasOp::Rectangle).size(), 1);
    EXPECT_EQ(canvas.CallsOf(TCanvasOp::Rectangle)[0].Rect, (TRect{L, T, R, T + 250}));
    EXPECT_EQ(canvas.CallsOf(TCanvasOp::Rectangle)[0].Pen.Width, 4);
    EXPECT_TRUE(HasLine(canvas, {M, T}, {M, T + 250}));
    // The 250 high box has four rows of 62.5. The edges are rounded with halves to even: 62.5
    // gives 62 and 187.5 gives 188.
    for (const int y : {T + 62, T + 125, T + 188})
        EXPECT_TRUE(HasLine(canvas, {M, y}, {R, y})) << y;
    // Title font: 8 pt bold, 28 high: d = round((62.5 - 28) / 2) = 17.
    EXPECT_EQ(TextAt(canvas, "Drawdown"), QPoint(M + 15, T + 17));
    // Default font 9 pt, 32 high: e = round((62.5 - 32) / 2) = 15 (halves to even).
    const QString right = "Encl. 3 Page 1 of 2";
    // Enclosure and page text are one string, joined by a space and set against the right edge
    // less the margin of 15. Its 19 characters are 304 wide, so it starts at 2000 - 15 - 304 =
    // 1681.
    EXPECT_EQ(TextAt(canvas, right), QPoint(R - 15 - right.size() * 16, T + 15));
    // The widest label is "Project:" (8 characters).
    EXPECT_EQ(TextAt(canvas, "Project:"), QPoint(M + 15, T + 62 + 15));
    // The values share one column, 10 behind the widest label, whatever their own label's width:
    // 1100 + 15 + 128 + 10 = 1253.
    EXPECT_EQ(TextAt(canvas, "Well field"), QPoint(M + 15 + 8 * 16 + 10, T + 62 + 15));
    // Texts step down by whole rows of 62, so the fourth row's text counts from 3 × 62 = 186,
    // while the line above that row is at 188.
    EXPECT_EQ(TextAt(canvas, "Client:"), QPoint(M + 15, T + 3 * 62 + 15));

    // The hlVeltrix layout draws nothing but still answers its height.
    canvas.Clear();
    header.SetLayout(hlVeltrix);
    EXPECT_EQ(header.Draw(canvas), 250);
    EXPECT_TRUE(canvas.Calls.isEmpty());
}

TEST_F(PageHeaderTest, EnclosureAndPageTextAtTheRightEnd)
{
    struct Case {
        QString enclosure, page, drawn;
    };
    // The joining space stays when the enclosure is empty, which makes " Page 2 of 3" 12
    // characters long and lets it start at 2000 - 15 - 192 = 1793. An enclosure alone gets no
    // space behind it, and with both empty nothing is drawn.
    const Case cases[] = {{"", "", ""}, {"", "Page 2 of 3", " Page 2 of 3"}, {"A1", "", "A1"}};
    for (const Case &c : cases) {
        canvas.Clear();
        header.SetEnclosure(c.enclosure);
        header.SetPageText(c.page);
        header.Draw(canvas);
        const QStringList texts = canvas.Texts();
        const bool found = std::any_of(texts.begin(), texts.end(), [&](const QString &t) {
            return t.contains("Page") || t == "A1";
        });
        EXPECT_EQ(found, !c.drawn.isEmpty());
        if (!c.drawn.isEmpty()) {
            EXPECT_EQ(TextAt(canvas, c.drawn).x(), 2000 - 15 - c.drawn.size() * 16);
        }
    }
}

TEST_F(PageHeaderTest, LogoStylesPlaceLogoAndCompanyLines)
{
    const int L = 200, T = 100;
    struct Case {
        int style;
        QString file;
        QList<TRect> images;
        int companyX; // -1: no company lines
    };
    const QString square = Logo(40, 40), wide = Logo(80, 40);
    // The logo gets a square of 245, the height of 250 less the margins. A picture twice as wide
    // as high fills its width and is centred between y 63 and 186. Style 0 leaves the logo out
    // even when a file is set. Style 1 keeps the company lines at 265 even if the file is missing.
    // Style 2 centres the logo in the left half, (900 - 245) / 2 = 327 in whole numbers, and drops
    // the company lines.
    const Case cases[] = {
        {0, square, {}, L + 15},
        {1, square, {TRect{L + 2, T + 2, L + 247, T + 247}}, L + 265},
        {1, settings.Dir.filePath("missing.png"), {}, L + 265},
        {1, wide, {TRect{L + 2, T + 63, L + 247, T + 186}}, L + 265},
        {2, square, {TRect{L + 327, T + 2, L + 572, T + 247}}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        canvas.Clear();
        Apply(c.style, c.file);
        header.Draw(canvas);
        EXPECT_EQ(Images(), c.images);
        const QPoint first = TextAt(canvas, "Line one"), second = TextAt(canvas, "Line two");
        if (c.companyX < 0) {
            // TextAt() answers (-1, -1) for a text that was not drawn.
            EXPECT_EQ(first, QPoint(-1, -1));
        } else {
            // Company font 8 pt: 28 high.
            EXPECT_EQ(first, QPoint(c.companyX, T + 10));
            EXPECT_EQ(second, QPoint(c.companyX, T + 10 + 28));
        }
    }
    // An empty file name drops a loaded logo.
    Apply(1, QString());
    EXPECT_FALSE(header.HasLogoBitmap());
}

// A title too long for its row at 6 pt and more, on paper as narrow as A5
// portrait and beside a page count, grows the title row: every text stays
// at 6 pt or more (21 units, 0.1 mm) inside its row, the rows below keep
// their height, and fitting again to a short title gives the set height
// back.
// A project and a client too long for their rows at 6 pt on A5 at the
// smaller report fonts grow their rows: every text at 6 pt or more, each
// value printed whole inside the box, no two texts over each other; a
// second fit keeps the height.
TEST_F(PageHeaderTest, ALongProjectAndClientGrowTheirRowsAndKeepSixPoints)
{
    constexpr int SixPoints = 21;
    const QString project = "Groundwater development for the public water supply of the eastern district";
    const QString client =
        "Municipal Water Works and Drainage Association of the Lower Valley, Department of Hydrogeology";
    canvas.PrintedFontMetrics = true;
    header.SetWidth(1180);
    header.SetProject(project);
    header.SetClient(client);
    // Both sizes use the same header, so the second round starts from the height the first one has
    // grown to. Fitting has to work from the set height and not add to the present one.
    for (const int size : {7, 9}) {
        SCOPED_TRACE(size);
        header.DefaultFont().SetSize(size);
        header.FitHeight(canvas.Mapping());
        const int height = header.Height();
        EXPECT_GT(height, 250);
        header.FitHeight(canvas.Mapping());
        EXPECT_EQ(header.Height(), height) << "fitting again changes the height";
        canvas.Clear();
        EXPECT_EQ(header.Draw(canvas), height);
        const QList<TCanvasCall> texts = canvas.CallsOf(TCanvasOp::Text);
        QString projectLines, clientLines;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const TCanvasCall &call = texts[i];
            EXPECT_GE(std::abs(call.Font.Height), SixPoints) << call.Text.toStdString();
            EXPECT_GE(call.DeviceBox.Top, 100) << call.Text.toStdString();
            EXPECT_LE(call.DeviceBox.Bottom, 100 + height) << call.Text.toStdString();
            // Starting at i + 1 compares each pair once and no text with itself. The comparisons
            // are strict, so boxes that just touch, as lines set one below the other may, do not
            // count as overlapping.
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                const TRect &a = call.DeviceBox, &b = texts[j].DeviceBox;
                EXPECT_FALSE(a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom)
                    << call.Text.toStdString() << " / " << texts[j].Text.toStdString();
            }
            // Puts the values together again from their lines in drawing order, so a lost, cut or
            // repeated piece makes the result differ. The project is asked first: a line found in
            // both values would be counted to it. The labels match neither value, as their colon
            // occurs in neither.
            const QString text = call.Text.trimmed();
            if (project.contains(text))
                projectLines += (projectLines.isEmpty() ? "" : " ") + text;
            else if (client.contains(text))
                clientLines += (clientLines.isEmpty() ? "" : " ") + text;
        }
        EXPECT_EQ(projectLines, project);
        EXPECT_EQ(clientLines, client);
    }
}

TEST_F(PageHeaderTest, ATitleTooLongForItsRowGrowsTheRowAndKeepsSixPoints)
{
    constexpr int SixPoints = 21;
    const QString long110 = "Long custom report title of one hundred and ten characters, as a client asked for "
                            "it on each one page of ours.";
    struct Case {
        const char *name;
        QString title, page;
        int width;
        bool grows;
    };
    // The cases share one header and run in this order, so the last one also shows a grown height
    // coming back down: the same long title fits its row at 6 pt or more once the right half is
    // 1385 wide instead of 590.
    const Case cases[] = {
        {"short title", "Drawdown", "Page 1 of 2", 1180, false},
        {"a title beside the page count", "Pumpversuch - Wasserstandsdaten", "Seite 10 von 12", 1180, false},
        {"110 characters", long110, "", 1180, true},
        {"110 characters on wide paper", long110, "", 2770, false},
    };
    canvas.PrintedFontMetrics = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        header.SetWidth(c.width);
        header.SetTitle(c.title);
        header.SetPageText(c.page);
        header.FitHeight(canvas.Mapping());
        const int height = header.Height();
        EXPECT_EQ(height > 250, c.grows) << height;
        header.FitHeight(canvas.Mapping());
        EXPECT_EQ(header.Height(), height) << "fitting again changes the height";
        canvas.Clear();
        EXPECT_EQ(header.Draw(canvas), height);
        // G is what the title row has gained over the set height of 250. The growth is put in
        // above the other rows, so all their edges move down by G. For the width 1180 the middle M
        // is 790 and the right edge R is 1380.
        const int T = 100, M = 200 + c.width / 2, R = 200 + c.width, G = height - 250;
        // The rows below the title keep their places under the grown row.
        for (const int y : {T + G + 62, T + G + 125, T + G + 188})
            EXPECT_TRUE(HasLine(canvas, {M, y}, {R, y})) << y;
        QString title;
        for (const TCanvasCall &call : canvas.CallsOf(TCanvasOp::Text)) {
            EXPECT_GE(std::abs(call.Font.Height), SixPoints) << call.Text.toStdString();
            // The second condition takes only texts that start in the title row, so the same words
            // in a row below would not be added to the title.
            if (c.title.contains(call.Text.trimmed()) && call.DeviceBox.Top < T + G + 62) {
                title += (title.isEmpty() ? "" : " ") + call.Text.trimmed();
                EXPECT_GE(call.DeviceBox.Top, T);
                EXPECT_LE(call.DeviceBox.Bottom, T + G + 62);
            }
        }
        EXPECT_EQ(title, c.title) << "the title is printed whole in its row";
    }
    header.SetWidth(1180);
    header.SetTitle("Drawdown");
    header.SetPageText(QString());
    header.FitHeight(canvas.Mapping());
    EXPECT_EQ(header.Height(), 250);
    // BaseHeight() is the height that was set, and fitting leaves it alone; it is what Height()
    // returns to when no row needs more.
    EXPECT_EQ(header.BaseHeight(), 250);
}

TEST(PageHeader, FittingCentresTallAndWidePictures)
{
    // The picture is scaled to the largest size that fits and centred along the side left over: 50
    // × 100 keeps its size and stands from x 25 to 75. Small pictures are enlarged, so 7 × 7 fills
    // the square.
    const TRect square{0, 0, 100, 100};
    EXPECT_EQ(TPageHeader::FitToPicture(square, 50, 100), (TRect{25, 0, 75, 100}));
    EXPECT_EQ(TPageHeader::FitToPicture(square, 100, 50), (TRect{0, 25, 100, 75}));
    EXPECT_EQ(TPageHeader::FitToPicture(square, 7, 7), square);
}

// ---------------------------------------------------------------------------
// Test and map headers

class TestHeaderTest : public ::testing::Test {
protected:
    // User fields are global, so each test starts from a new set; fields shown by an earlier test
    // would add a row to the headers.
    void SetUp() override { CreateUserFields(); }
    // Shows the given fields and captions them with their index, so a drawn text such as "F1: d"
    // tells which field it came from. Fields not named stay as they are, so call
    // CreateUserFields() first to start with a clean set.
    void ShowFields(std::initializer_list<int> indices)
    {
        for (const int i : indices) {
            UserFields[static_cast<size_t>(i)]->SetVisible(true);
            UserFields[static_cast<size_t>(i)]->SetCaption(QStringLiteral("F%1").arg(i));
        }
    }

    TempSettings settings;
    TRecordingCanvas canvas;
};

TEST_F(TestHeaderTest, RowCountsWithAndWithoutUserFields)
{
    // The rows are found by the full-width lines: n rows draw them at Y(1)
    // .. Y(n), the last one being the bottom edge.
    struct Case {
        const char *name;
        int fields; // visible user fields: test field, then discharge field
        int expectedRows;
    };
    // Visible user fields add one row in total, not one each: the summary header goes from 3 rows
    // to 4 with two fields.
    const Case cases[] = {{"data", 0, 3},   {"data", 1, 4},     {"analysis", 0, 4},
                          {"analysis", 1, 5}, {"summary", 0, 3}, {"summary", 2, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.fields));
        CreateUserFields();
        if (c.fields >= 1)
            ShowFields({0});
        if (c.fields >= 2)
            ShowFields({1});
        canvas.Clear();
        TDataHeader data;
        TAnalysisHeader analysis;
        TAnalysisSumHeader summary;
        // Drawn through the base class, so one set of checks serves all three kinds of header.
        TAbstractHeader *h = std::string(c.name) == "data" ? static_cast<TAbstractHeader *>(&data)
                             : std::string(c.name) == "analysis" ? static_cast<TAbstractHeader *>(&analysis)
                                                                 : &summary;
        h->SetLeft(100);
        h->SetTop(400);
        // 240 divides evenly by 3, 4 and 5, so the expected edges need no rounding: three rows end
        // at 480, 560 and 640.
        h->SetHeight(240);
        EXPECT_EQ(h->Draw(canvas), 240);
        const QList<int> rows = FullWidthRows(canvas, 100, 1800);
        QList<int> expected;
        for (int k = 1; k <= c.expectedRows; ++k)
            expected << 400 + k * 240 / c.expectedRows;
        EXPECT_EQ(rows, expected);
    }
}

TEST_F(TestHeaderTest, DataHeaderCellsAndDividers)
{
    TDataHeader h;
    h.SetLeft(100);
    h.SetTop(300);
    h.SetHeight(200);
    h.Location = "North";
    h.Testname = "Test A";
    h.Discharge = "Q = 5";
    h.WellName = "PW1";
    h.Draw(canvas);
    const int L = 100, T = 300;
    // Rows at T + 66 and T + 133; ty = (66 - 32) div 2 = 17.
    EXPECT_EQ(h.ty, 17);
    EXPECT_EQ(FullWidthRows(canvas, L, 1800), (QList<int>{T + 66, T + 133, T + 200}));
    // The header puts the label "Location: " in front itself, while the test name, discharge and
    // well name are drawn as they were assigned.
    EXPECT_EQ(TextAt(canvas, "Location: North"), QPoint(L + 15, T + 17));
    EXPECT_EQ(TextAt(canvas, "Test A"), QPoint(L + 615, T + 17));
    EXPECT_EQ(TextAt(canvas, "Q = 5"), QPoint(L + 1215, T + 66 + 17));
    EXPECT_EQ(TextAt(canvas, "PW1"), QPoint(L + 15, T + 133 + 17));
    // Dividers at L + 600 and L + 1200; row 1 has none at L + 600.
    EXPECT_TRUE(HasLine(canvas, {L + 600, T + 66}, {L + 600, T}));
    EXPECT_TRUE(HasLine(canvas, {L + 1200, T + 66}, {L + 1200, T}));
    EXPECT_TRUE(HasLine(canvas, {L + 1200, T + 133}, {L + 1200, T + 66}));
    // The middle row has two cells, the first taking two thirds of the width, so just the divider
    // at 1200 is there.
    EXPECT_FALSE(HasLine(canvas, {L + 600, T + 133}, {L + 600, T + 66}));
    EXPECT_TRUE(HasLine(canvas, {L + 600, T + 200}, {L + 600, T + 133}));
}

// On narrow paper a data header's long texts break between words: only
// the rows whose texts need more lines grow, by what they need, the other
// rows keep their height, nothing is set below 6 pt, and fitting again
// changes nothing; short texts leave the set height.
TEST_F(TestHeaderTest, DataHeaderGrowsTheRowsItsLongTextsNeed)
{
    constexpr int SixPoints = 21;
    struct Case {
        const char *name;
        QString location, performedBy;
        QList<bool> grown; // per row
    };
    const Case cases[] = {
        {"short texts", "North", "Crew", {false, false, false}},
        {"a long location", "Example well field of the northern river plain near the old mill", "Crew",
         {true, false, false}},
        {"a long performer", "North", "Ravelin example generator of synthetic test data", {false, true, false}},
    };
    canvas.PrintedFontMetrics = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDataHeader h;
        h.SetLeft(100);
        h.SetTop(300);
        h.SetWidth(1180);
        h.SetHeight(200);
        h.Location = c.location;
        h.PerformedBy = c.performedBy;
        h.Testname = "Pumping Test: PW 1";
        h.WellName = "Observation Well: OW 1";
        // Fitting comes before drawing and changes the header's height; the value returned is the
        // new height, which Draw() must then answer as well.
        const int height = h.FitHeight(canvas);
        EXPECT_EQ(h.FitHeight(canvas), height) << "fitting again changes the height";
        canvas.Clear();
        EXPECT_EQ(h.Draw(canvas), height);
        const QList<int> rows = FullWidthRows(canvas, 100, 1180);
        // Stops here if a row edge is missing, as the loop below indexes all three.
        ASSERT_EQ(rows.size(), 3);
        int top = 300, grown = 0;
        for (int k = 0; k < 3; ++k) {
            // The set heights of the rows as whole numbers: the edges 66, 133 and 200 give rows of
            // 66, 67 and 67. Dividing 200 by 3 once for all rows would lose two units and report
            // growth where there is none.
            const int rowHeight = rows[k] - top, base = (k + 1) * 200 / 3 - k * 200 / 3;
            EXPECT_EQ(rowHeight > base, c.grown[k]) << "row " << k << " is " << rowHeight << " high";
            grown += rowHeight - base;
            top = rows[k];
        }
        // The header grows by exactly what its rows have gained, so the last row still ends on the
        // bottom edge.
        EXPECT_EQ(height, 200 + grown);
        for (const TCanvasCall &call : canvas.CallsOf(TCanvasOp::Text))
            EXPECT_GE(std::abs(call.Font.Height), SixPoints) << call.Text.toStdString();
    }
}

TEST_F(TestHeaderTest, UserFieldPositions)
{
    // Data header, 250 high with one row of user fields (4 rows, ty = 15).
    struct Case {
        std::initializer_list<int> visible;
        QList<QPair<QString, int>> expected; // field text and x
    };
    const int L = 100, T = 0;
    // The order from left to right is test, water level, discharge, that is 0, 2, 1, and not the
    // order of the indices. The cells depend on how many fields are visible: two split the width
    // of 1800 at 900, three share it in thirds of 600.
    const Case cases[] = {
        {{0}, {{"F0: t", L + 15}}},
        {{0, 1}, {{"F0: t", L + 15}, {"F1: d", L + 900}}},
        {{1, 2}, {{"F2: w", L + 15}, {"F1: d", L + 900}}},
        {{0, 1, 2}, {{"F0: t", L + 15}, {"F2: w", L + 615}, {"F1: d", L + 1215}}},
    };
    for (const Case &c : cases) {
        CreateUserFields();
        ShowFields(c.visible);
        canvas.Clear();
        TDataHeader h;
        h.SetLeft(L);
        // 248 gives four even rows of 62. The user fields are in the last one, which starts at
        // 186, so their text stands at 186 + 15 = 201.
        h.SetHeight(248);
        h.UserStrTest = "t";
        h.UserStrDischarge = "d";
        h.UserStrWaterlevel = "w";
        h.Draw(canvas);
        for (const auto &[text, x] : c.expected)
            EXPECT_EQ(TextAt(canvas, text), QPoint(x, T + 3 * 248 / 4 + 15)) << text.toStdString();
        if (c.visible.size() == 2) {
            EXPECT_TRUE(HasLine(canvas, {L + 900, T + 248}, {L + 900, T + 248 - 62}));
        }
    }
}

TEST_F(TestHeaderTest, AnalysisHeaderTexts)
{
    struct Case {
        bool prediction, lithology;
        QString thickness;
        QStringList texts;
    };
    // A prediction changes the word "Analysis" to "Scenario" in both labels. An empty thickness
    // leaves its label standing but drops the unit, so no lone "m" is printed.
    const Case cases[] = {
        {false, false, "", {"Analysis Performed by: Ann", "Analysis Date: 1/2/2020", "Aquifer Thickness:"}},
        {true, false, "12", {"Scenario Performed by: Ann", "Scenario Date: 1/2/2020", "Aquifer Thickness: 12 m"}},
        {false, true, "12", {"Lithology: Sand"}},
    };
    for (const Case &c : cases) {
        canvas.Clear();
        TAnalysisHeader h;
        h.AnalysisCreatedBy = "Ann";
        h.AnalysisDate = "1/2/2020";
        h.Thickness = c.thickness;
        h.LengthStr = "m";
        h.Lithology = "Sand";
        h.IsPrediction = c.prediction;
        h.ShowLithology = c.lithology;
        h.Draw(canvas);
        for (const QString &t : c.texts)
            EXPECT_TRUE(canvas.Texts().contains(t)) << t.toStdString();
    }
}

TEST_F(TestHeaderTest, MapHeaderScaleAndOriginAtTheRight)
{
    TMapHeader h;
    h.SetLeft(100);
    h.SetTop(20);
    h.SetHeight(50);
    h.Location = "Delta";
    h.Scale = "500";
    h.LengthMapStr = "m";
    h.X1 = "10";
    h.Y1 = "20";
    h.Draw(canvas);
    const QString s2 = "Origin [m] X: 10  Y: 20", s1 = "Scale 1:500";
    // Placed from the right edge inwards: the origin's 23 characters start at 1900 - 368 - 15 =
    // 1517, and the scale's 11 characters end 30 before that, starting at 1311. A longer origin
    // therefore pushes the scale to the left.
    const int xs2 = 100 + 1800 - s2.size() * 16 - 15, xs1 = xs2 - s1.size() * 16 - 30;
    const int y = 20 + (50 - 32) / 2;
    EXPECT_EQ(TextAt(canvas, "Location: Delta"), QPoint(115, y));
    EXPECT_EQ(TextAt(canvas, s2), QPoint(xs2, y));
    EXPECT_EQ(TextAt(canvas, s1), QPoint(xs1, y));
    // The divider stands 15 before the scale and moves along with it.
    EXPECT_TRUE(HasLine(canvas, {xs1 - 15, 70}, {xs1 - 15, 20}));
    EXPECT_EQ(canvas.CallsOf(TCanvasOp::Rectangle)[0].Rect, (TRect{100, 20, 1900, 70}));

    // The wells page: location only; with "WellImage" off no sketch.
    canvas.Clear();
    h.DrawLocationOnly = true;
    WellImage = false;
    h.Draw(canvas);
    EXPECT_EQ(canvas.Texts(), QStringList{"Location: Delta"});
    EXPECT_TRUE(canvas.CallsOf(TCanvasOp::Image).isEmpty());
}

// On A5 at the largest report font the cells of a header row are set at
// one size, whatever each would need alone, and a well's name stays with
// its number ("PW 1") when its cell breaks into lines.
TEST_F(TestHeaderTest, EachHeaderRowIsSetAtOneSize)
{
    ReportFontSize = 14;
    canvas.PrintedFontMetrics = true;
    TAnalysisHeader h;
    h.SetLeft(100);
    h.SetTop(300);
    h.SetWidth(1180);
    h.SetHeight(200);
    h.Location = "Example wellfield north of the village, between the railway embankment and the river meadows";
    h.Testname = "Pumping Test: Constant rate test";
    h.PumpwellName = "Pumping Well: PW 1";
    h.PerformedBy = "Municipal Water Works";
    h.Date = "12/05/2024";
    h.AnalysisCreatedBy = "Ann";
    h.AnalysisName = "Theis";
    h.AnalysisDate = "12/05/2024";
    h.Thickness = "20.00";
    h.LengthStr = "m";
    h.Discharge = "Discharge: variable, average rate 45 [m\u00B3/h]";
    h.Draw(canvas);
    // The cells of a row: texts under clips of the same top.
    QMap<int, QMap<int, QStringList>> sizes; // clip top -> font height -> texts
    // All cells of a row are clipped at the same top even if their texts start at different
    // heights, so the clip tells the row where the text position could not.
    for (const TCanvasCall &call : canvas.CallsOf(TCanvasOp::Text))
        if (call.Clipped)
            sizes[call.DeviceClip.Top][std::abs(call.Font.Height)] << call.Text;
    // Without this the loop below would pass on a header that drew no clipped text at all.
    ASSERT_GE(sizes.size(), 4);
    for (auto row = sizes.cbegin(); row != sizes.cend(); ++row) {
        QStringList seen;
        for (auto size = row->cbegin(); size != row->cend(); ++size)
            seen << QStringLiteral("%1: %2").arg(size.key()).arg(size->join(QStringLiteral(" | ")));
        // The inner map has one entry per font height, so a size of 1 means the whole row is set
        // alike. The list in "seen" just serves the failure message.
        EXPECT_EQ(row->size(), 1) << "the row at " << row.key() << " sets its cells at "
                                  << seen.join(QStringLiteral("; ")).toStdString();
    }
    // A line holding nothing but "1", or one that ends in " PW", is what a break inside "PW 1"
    // would leave behind.
    for (const QString &text : canvas.Texts())
        EXPECT_FALSE(text.trimmed() == QStringLiteral("1") || text.trimmed().endsWith(QStringLiteral(" PW")))
            << "\"PW 1\" broken: " << text.toStdString();
}

// A location too long for the map header's row breaks between its words
// into the lines of a higher row, beside the scale and origin, at the
// header's font and whole; the wells page's sketch stands below it.
TEST_F(TestHeaderTest, MapHeaderBreaksALongLocationIntoItsLines)
{
    ReportFontSize = 14;
    canvas.PrintedFontMetrics = true;
    const QString location =
        "Example wellfield north of the village, between the railway embankment and the river meadows";
    for (const bool locationOnly : {false, true}) {
        SCOPED_TRACE(locationOnly ? "wells page" : "site plan");
        TMapHeader h;
        h.SetLeft(100);
        h.SetTop(20);
        h.SetWidth(1180);
        h.Location = location;
        h.Scale = "2500";
        h.LengthMapStr = "m";
        h.X1 = "120.5";
        h.Y1 = "230.25";
        h.DrawLocationOnly = locationOnly;
        // The order matters: MeasureHeight() works out the location row from the texts, width and
        // font assigned above, the result becomes the height, and LocationRow can be read and the
        // header drawn after that.
        h.SetHeight(h.MeasureHeight());
        EXPECT_GT(h.LocationRow, 50);
        // On the site plan a further 50 belongs to the header below the location row; on the wells
        // page the location row is the whole height.
        EXPECT_EQ(h.Height(), locationOnly ? h.LocationRow : h.LocationRow + 50);
        canvas.Clear();
        h.Draw(canvas);
        // The header's font: that of a short location alone in its row.
        TMapHeader shortOne;
        // A second header with the same width and a location that needs one line serves as the
        // measure, so the expected font size is taken from a drawing and not written down here.
        shortOne.SetLeft(100);
        shortOne.SetTop(20);
        shortOne.SetWidth(1180);
        shortOne.SetHeight(50);
        shortOne.Scale = h.Scale;
        shortOne.LengthMapStr = h.LengthMapStr;
        shortOne.X1 = h.X1;
        shortOne.Y1 = h.Y1;
        shortOne.DrawLocationOnly = true;
        shortOne.Location = "Delta";
        EXPECT_EQ(shortOne.MeasureHeight(), 50);
        TRecordingCanvas one;
        one.PrintedFontMetrics = true;
        shortOne.Draw(one);
        ASSERT_FALSE(one.CallsOf(TCanvasOp::Text).isEmpty());
        int font = 0;
        for (const TCanvasCall &call : one.CallsOf(TCanvasOp::Text))
            font = std::max(font, std::abs(call.Font.Height));
        QStringList words;
        for (const TCanvasCall &call : canvas.CallsOf(TCanvasOp::Text)) {
            // These stand beside the location in the same row and are not part of its text.
            if (call.Text.startsWith("Scale") || call.Text.startsWith("Origin"))
                continue;
            // An ellipsis would mean that the location was cut instead of broken into lines.
            EXPECT_FALSE(call.Text.contains(QChar(0x2026))) << call.Text.toStdString();
            EXPECT_EQ(std::abs(call.Font.Height), font) << call.Text.toStdString() << " is set smaller";
            EXPECT_LE(call.DeviceBox.Bottom, 20 + h.LocationRow) << call.Text.toStdString();
            // Splitting each line at its spaces and joining all words with one space undoes the
            // line breaks, so the comparison below holds wherever the breaks fall, but fails on a
            // lost, repeated or divided word.
            words << call.Text.split(' ', Qt::SkipEmptyParts);
        }
        EXPECT_EQ(words.join(' '), "Location: " + location);
    }
}
