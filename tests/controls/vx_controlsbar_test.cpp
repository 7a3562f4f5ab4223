#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>

#include "app/language.h"
#include "controls/caption_label.h"
#include "controls/dlg_edit_text.h"
#include "controls/vx_buttoned_edit.h"
#include "controls/vx_controlsbar.h"
#include "model/preferences.h"
#include "platform/ini_file.h"

namespace {

void SendKey(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(w, &release);
}

void Click(QWidget *w)
{
    const QPointF p(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

struct BarFixture {
    TVXControlsbar bar;
    TVXControlsPanel *panel;
    BarFixture()
    {
        bar.resize(300, 600);
        panel = bar.Panels().Add();
    }
    TVXCtrlRow *Row() { return panel->CtrlRows().Add(); }
};

} // namespace

TEST(VXControlsbar, RowsOfEachTypeSetUpAndReadBack)
{
    BarFixture f;
    const QStringList units{QStringLiteral("m"), QStringLiteral("ft"), QStringLiteral("cm")};

    TVXCtrlRow *check = f.Row();
    check->SetupRow(TControlType::ctCheckBox, QStringLiteral("Show"), QStringLiteral("hint"), true);
    EXPECT_TRUE(check->AsBoolean());
    EXPECT_NE(qobject_cast<QCheckBox *>(check->Control()), nullptr);
    EXPECT_EQ(check->CtrlLabel()->text(), QStringLiteral("Show"));
    EXPECT_EQ(check->Control()->toolTip(), QStringLiteral("hint"));
    EXPECT_EQ(check->CtrlLabel()->toolTip(), QStringLiteral("hint"));

    // Texts: the control kind decides where the text goes.
    struct TextCase {
        TControlType type;
        QString readBack; // what AsString gives
    };
    for (const TextCase &c : {TextCase{TControlType::ctEdit, QStringLiteral("12.5")},
                              TextCase{TControlType::ctEditReturn, QStringLiteral("12.5")},
                              TextCase{TControlType::ctButtonedEdit, QStringLiteral("12.5")},
                              TextCase{TControlType::ctTextButton, QStringLiteral("12.5")},
                              TextCase{TControlType::ctCombo, QStringLiteral("12.5")},
                              TextCase{TControlType::ctButton, QString()}}) {
        TVXCtrlRow *row = f.Row();
        row->SetupRow(c.type, QStringLiteral("Value"), QString(), "12.5"); // a literal is text, not a Boolean
        EXPECT_EQ(row->AsString(), c.readBack) << int(c.type);
        EXPECT_FALSE(row->AsBoolean());
        EXPECT_EQ(row->AsColor(), clNone);
        if (c.type == TControlType::ctButton) {
            EXPECT_EQ(qobject_cast<QPushButton *>(row->Control())->text(), QStringLiteral("12.5"));
        }
    }

    TVXCtrlRow *color = f.Row();
    color->SetupRow(TControlType::ctColorBox, QStringLiteral("Colour"), QString(), TColor(RGB(173, 216, 230)));
    EXPECT_EQ(color->AsColor(), RGB(173, 216, 230)); // LightBlue
    EXPECT_EQ(color->AsItemIndex(), -1);
    EXPECT_EQ(color->AsString(), QString());
    color->SetAsColor(RGB(1, 2, 3)); // not a named colour: still reads back
    EXPECT_EQ(color->AsColor(), RGB(1, 2, 3));

    // Drop-down lists select by text; a text that is not an item leaves -1.
    struct ListCase {
        QString text;
        int index;
    };
    for (const ListCase &c : {ListCase{QStringLiteral("ft"), 1}, ListCase{QStringLiteral("km"), -1}}) {
        TVXCtrlRow *list = f.Row();
        list->SetupRow(TControlType::ctCombolist, QStringLiteral("Unit"), QString(), c.text, &units);
        EXPECT_EQ(list->AsItemIndex(), c.index) << c.text.toStdString();
        TVXCtrlRow *array = f.Row();
        array->SetupRow(TControlType::ctCombolist, QStringLiteral("Unit"), QString(), c.text,
                        std::vector<QString>{QStringLiteral("m"), QStringLiteral("ft")});
        EXPECT_EQ(array->AsItemIndex(), c.index) << c.text.toStdString();
    }
    TVXCtrlRow *list = f.Row();
    list->SetupRow(TControlType::ctCombolist, QStringLiteral("Unit"), QString(), QStringLiteral("cm"), &units);
    EXPECT_EQ(list->AsString(), QStringLiteral("cm"));
    list->SetAsString(QStringLiteral("m"));
    EXPECT_EQ(list->AsItemIndex(), 0);
    // The text form leaves a drop-down list's selection alone; without a
    // list the text is looked up in the items it has.
    list->SetupRow(TControlType::ctCombolist, QStringLiteral("Unit"), QString(), QStringLiteral("ft"));
    EXPECT_EQ(list->AsItemIndex(), 0);
    list->SetupRow(TControlType::ctCombolist, QStringLiteral("Unit"), QString(), QStringLiteral("ft"), nullptr);
    EXPECT_EQ(list->AsItemIndex(), 1);

    TVXCtrlRow *combo = f.Row();
    combo->SetupRow(TControlType::ctCombo, QStringLiteral("Unit"), QString(), QStringLiteral("yards"), &units);
    EXPECT_EQ(combo->AsString(), QStringLiteral("yards"));
    EXPECT_EQ(qobject_cast<QComboBox *>(combo->Control())->count(), 3);

    // Writes to a control of another kind are ignored.
    check->SetAsString(QStringLiteral("x"));
    check->SetAsColor(clRed);
    check->SetAsItemIndex(2);
    EXPECT_TRUE(check->AsBoolean());
    EXPECT_EQ(check->AsString(), QString());
}

TEST(VXControlsbar, ChangingTheControlTypeKeepsOnlyAFittingControl)
{
    BarFixture f;
    TVXCtrlRow *row = f.Row();
    row->SetControlType(TControlType::ctEdit);
    QPointer<QWidget> edit = row->Control();
    row->SetControlType(TControlType::ctEditReturn);
    EXPECT_TRUE(edit.isNull());
    EXPECT_NE(qobject_cast<TVXEnterEdit *>(row->Control()), nullptr);

    row->SetupRow(TControlType::ctButtonedEdit, QStringLiteral("Title"), QString(), QStringLiteral("text"));
    auto *buttoned = qobject_cast<TVXButtonedEdit *>(row->Control());
    ASSERT_NE(buttoned, nullptr);
    EXPECT_FALSE(buttoned->RightButtonVisible());
    row->SetControlType(TControlType::ctTextButton);
    EXPECT_EQ(row->Control(), buttoned);
    EXPECT_TRUE(buttoned->RightButtonVisible());
    EXPECT_TRUE(bool(buttoned->OnRightButtonClick));
    EXPECT_EQ(row->AsString(), QStringLiteral("text"));
    row->SetControlType(TControlType::ctButtonedEdit);
    EXPECT_EQ(row->Control(), buttoned);
    EXPECT_FALSE(buttoned->RightButtonVisible());
    EXPECT_FALSE(bool(buttoned->OnRightButtonClick));
}

TEST(VXControlsbar, EventsCarryTheRowsObjectAndTag)
{
    BarFixture f;
    int model = 0;
    std::vector<std::pair<TVXControlsPanel *, TItemObject>> changes;
    std::vector<std::pair<TItemObject, int>> clicks;
    f.panel->OnValueChanged = [&](TVXControlsPanel *p, TItemObject o) { changes.emplace_back(p, o); };
    f.panel->OnButtonClicked = [&](TItemObject o, int tag) { clicks.emplace_back(o, tag); };

    TVXCtrlRow *edit = f.Row();
    edit->SetupRow(TControlType::ctEdit, QStringLiteral("A"), QString(), QStringLiteral("1"));
    TVXCtrlRow *enter = f.Row();
    enter->SetupRow(TControlType::ctEditReturn, QStringLiteral("B"), QString(), QStringLiteral("2"));
    TVXCtrlRow *button = f.Row();
    button->SetupRow(TControlType::ctButton, QStringLiteral("C"), QString(), QStringLiteral("Edit..."));
    button->Tag = 42;
    EXPECT_TRUE(changes.empty()); // values set by the owner raise nothing

    // Without an object: no value event, but the button still reports.
    qobject_cast<QLineEdit *>(edit->Control())->insert(QStringLiteral("5"));
    EXPECT_TRUE(changes.empty());
    qobject_cast<QPushButton *>(button->Control())->click();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], std::make_pair(TItemObject(nullptr), 42));

    f.panel->ConnectToObject(&model);
    SendKey(edit->Control(), Qt::Key_6, Qt::NoModifier, QStringLiteral("6"));
    EXPECT_TRUE(changes.empty()); // handed over on Return, not key by key
    SendKey(edit->Control(), Qt::Key_Return);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(f.panel, TItemObject(&model)));

    // The enter edit reports on Return, not while typing.
    changes.clear();
    SendKey(enter->Control(), Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    EXPECT_TRUE(changes.empty());
    SendKey(enter->Control(), Qt::Key_Return);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(enter->AsString(), QStringLiteral("23"));

    qobject_cast<QPushButton *>(button->Control())->click();
    EXPECT_EQ(clicks.back(), std::make_pair(TItemObject(&model), 42));
}

// A row the user passes through, or the owner writes, hands nothing over
// when it is left or Return is pressed: the rounded text it shows must not
// overwrite the value. A typed text is handed over once.
TEST(VXControlsbar, AnEnterEditHandsOverOnlyATextTheUserChanged)
{
    BarFixture f;
    int model = 0;
    int changes = 0;
    f.panel->OnValueChanged = [&](TVXControlsPanel *, TItemObject) { ++changes; };
    TVXCtrlRow *row = f.Row();
    row->SetupRow(TControlType::ctEditReturn, QStringLiteral("T"), QString(), QStringLiteral("4.00E-3"));
    f.panel->ConnectToObject(&model);
    const auto leave = [&] {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(row->Control(), &out);
        QApplication::processEvents();
    };
    leave();
    SendKey(row->Control(), Qt::Key_Return);
    EXPECT_EQ(changes, 0) << "a row passed through handed its text over";
    row->SetAsString(QStringLiteral("3.99E-3"));
    leave();
    EXPECT_EQ(changes, 0) << "a text the owner wrote was handed back";

    SendKey(row->Control(), Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    EXPECT_EQ(changes, 0);
    leave();
    EXPECT_EQ(changes, 1);
    leave();
    SendKey(row->Control(), Qt::Key_Return);
    EXPECT_EQ(changes, 1) << "a typed text is handed over once";
}

TEST(VXControlsbar, ArrowKeysMoveBetweenRows)
{
    BarFixture f;
    TVXCtrlRow *a = f.Row();
    a->SetupRow(TControlType::ctEdit, QStringLiteral("A"), QString(), QStringLiteral("a"));
    TVXCtrlRow *hidden = f.Row();
    hidden->SetupRow(TControlType::ctEdit, QStringLiteral("H"), QString(), QStringLiteral("h"));
    TVXCtrlRow *list = f.Row();
    list->SetupRow(TControlType::ctCombolist, QStringLiteral("B"), QString(), QStringLiteral("y"),
                   std::vector<QString>{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    TVXCtrlRow *fileRow = f.Row();
    fileRow->SetupRow(TControlType::ctButtonedEdit, QStringLiteral("C"), QString(), QStringLiteral("c"));
    hidden->SetVisible(false);
    f.panel->SortControls();
    f.bar.show();
    QApplication::setActiveWindow(&f.bar);

    a->Control()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), a->Control());
    SendKey(a->Control(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), list->Control()); // the hidden row is skipped
    SendKey(list->Control(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), fileRow->Control());
    EXPECT_EQ(list->AsItemIndex(), 1); // the closed list did not change its item
    SendKey(fileRow->Control(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), list->Control());
    SendKey(list->Control(), Qt::Key_Down, Qt::ShiftModifier); // with Shift the list takes the key
    EXPECT_EQ(QApplication::focusWidget(), list->Control());

    // With its list open the combo box keeps the arrows.
    auto *combo = qobject_cast<QComboBox *>(list->Control());
    combo->showPopup();
    ASSERT_TRUE(combo->view()->isVisible());
    SendKey(combo, Qt::Key_Up);
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_NE(QApplication::focusWidget(), a->Control());
    combo->hidePopup();

    // F4 clicks the buttoned edit's right button.
    int f4 = 0;
    auto *buttoned = qobject_cast<TVXButtonedEdit *>(fileRow->Control());
    buttoned->OnRightButtonClick = [&](QObject *sender) {
        EXPECT_EQ(sender, buttoned);
        ++f4;
    };
    SendKey(buttoned, Qt::Key_F4);
    EXPECT_EQ(f4, 1);
}

// An owner that writes every row again after each change, as the site
// map's page does: the row being typed into keeps the typed text and its
// cursor and hands nothing over while it is typed into; leaving it or
// Return hands the whole text over once and shows the owner's value. Rows
// of each kind that take typed text.
TEST(VXControlsbar, ARowBeingTypedIntoKeepsWhatIsTypedUntilItIsLeft)
{
    const struct {
        TControlType Type;
        Qt::Key Leave;
    } cases[] = {{TControlType::ctEdit, Qt::Key_Tab},          {TControlType::ctEdit, Qt::Key_Return},
                 {TControlType::ctCombo, Qt::Key_Tab},         {TControlType::ctCombo, Qt::Key_Return},
                 {TControlType::ctButtonedEdit, Qt::Key_Tab},  {TControlType::ctButtonedEdit, Qt::Key_Return},
                 {TControlType::ctTextButton, Qt::Key_Return}, {TControlType::ctEditReturn, Qt::Key_Return},
                 {TControlType::ctEditReturn, Qt::Key_Tab}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(int(c.Type)) + (c.Leave == Qt::Key_Tab ? " Tab" : " Return"));
        BarFixture f;
        TVXCtrlRow *row = f.Row();
        row->SetupRow(c.Type, QStringLiteral("Row"), QString(), QStringLiteral("Map data"));
        TVXCtrlRow *other = f.Row();
        other->SetupRow(TControlType::ctEdit, QStringLiteral("Other"), QString(), QStringLiteral("1"));
        f.panel->SortControls();
        int object = 0;
        f.panel->ConnectToObject(&object);
        // The owner takes the row's text, then writes both rows again: the
        // stored text, and a count in the other row.
        QString stored = QStringLiteral("Map data");
        int changes = 0;
        f.panel->OnValueChanged = [&](TVXControlsPanel *, TItemObject) {
            stored = row->AsString().remove(QLatin1Char('!'));
            ++changes;
            row->SetupRow(c.Type, QStringLiteral("Row"), QString(), stored);
            other->SetAsString(QString::number(changes));
        };
        f.bar.show();
        QApplication::setActiveWindow(&f.bar);
        row->Control()->setFocus();
        ASSERT_TRUE(row->Control()->hasFocus());
        SendKey(row->Control(), Qt::Key_Home);
        for (int i = 0; i < 3; ++i)
            SendKey(row->Control(), Qt::Key_Right);
        for (const char *key : {"X", "!", "Y"}) {
            SendKey(row->Control(), QChar::fromLatin1(key[0]).unicode(), Qt::NoModifier, QString::fromLatin1(key));
            QApplication::processEvents();
        }
        EXPECT_EQ(row->AsString(), QStringLiteral("MapX!Y data")) << "the typed text in the middle stays";
        EXPECT_TRUE(row->Typing());
        EXPECT_EQ(changes, 0) << "a part of the text was handed over while it was typed";
        EXPECT_EQ(stored, QStringLiteral("Map data"));
        SendKey(row->Control(), c.Leave);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_FALSE(row->Typing());
        EXPECT_EQ(changes, 1) << "the typed text is handed over once";
        EXPECT_EQ(stored, QStringLiteral("MapXY data"));
        EXPECT_EQ(row->AsString(), stored) << "once left the row shows what the owner took";
        EXPECT_EQ(other->AsString(), QString::number(changes)) << "the other rows show the owner's values";
    }
}

TEST(VXControlsbar, TextButtonEditsTheTextInADialog)
{
    BarFixture f;
    TVXCtrlRow *row = f.Row();
    row->SetupRow(TControlType::ctTextButton, QStringLiteral("Comment"), QString(), QStringLiteral("old"));
    int model = 0;
    int changes = 0;
    f.panel->OnValueChanged = [&](TVXControlsPanel *, TItemObject) { ++changes; };
    f.panel->ConnectToObject(&model);
    for (const bool ok : {false, true}) {
        QString shown;
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<TDlgEditText *>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Enter Text"));
            shown = dlg->MemoText->toPlainText();
            dlg->MemoText->setPlainText(QStringLiteral("line 1\nline 2"));
            if (ok)
                dlg->accept();
            else
                dlg->reject();
        });
        qobject_cast<TVXButtonedEdit *>(row->Control())->ClickRightButton();
        EXPECT_EQ(shown, QStringLiteral("old"));
        EXPECT_EQ(row->AsString(), ok ? QStringLiteral("line 1\r\nline 2") : QStringLiteral("old"));
        // The owner hears of the dialog's value as of a typed one.
        EXPECT_EQ(changes, ok ? 1 : 0);
    }
}

TEST(VXControlsbar, LookupsSkipHiddenRowsAndPanels)
{
    TVXControlsbar bar;
    int a = 0, b = 0;
    TVXControlsPanel *p1 = bar.Panels().Add();
    TVXControlsPanel *p2 = bar.Panels().Add();
    p2->Tag = 5;
    for (TVXControlsPanel *p : {p1, p2})
        for (int i = 0; i < 3; ++i)
            p->CtrlRows().Add()->SetupRow(TControlType::ctEdit, QStringLiteral("r"), QString(), QString());
    p1->CtrlRows().GetItem(2)->ItemObject = &a;
    p2->CtrlRows().GetItem(0)->ItemObject = &a;
    p2->CtrlRows().GetItem(1)->ItemObject = &b;

    EXPECT_EQ(bar.GetRowOfObject(&a), p1->CtrlRows().GetItem(2));
    p1->CtrlRows().HideAfter(1);
    EXPECT_FALSE(p1->CtrlRows().GetItem(1)->Visible());
    EXPECT_TRUE(p1->CtrlRows().GetItem(0)->Visible());
    EXPECT_EQ(bar.GetRowOfObject(&a), p2->CtrlRows().GetItem(0));
    EXPECT_EQ(bar.GetRowOfControl(p2->CtrlRows().GetItem(1)->Control()), p2->CtrlRows().GetItem(1));
    EXPECT_EQ(bar.GetTaggedPanel(5), p2);
    EXPECT_EQ(bar.GetTaggedPanel(6), nullptr);

    bar.HideShowPanels(1);
    EXPECT_TRUE(p1->Visible());
    EXPECT_FALSE(p2->Visible());
    EXPECT_EQ(bar.GetRowOfObject(&a), nullptr);
    EXPECT_EQ(bar.GetRowOfObject(&b), nullptr);

    bar.ConnectToObject(&b);
    bar.HideShowPanels(2);
    EXPECT_EQ(bar.GetRowOfObject(&b), p1->CtrlRows().GetItem(0));
}

TEST(VXControlsbar, CollapseStateStoredAndRestored)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    SetUserSettingsFile(file);
    const QString section = QStringLiteral("PanelsAnalysis");

    {
        TVXControlsbar bar;
        for (int tag : {7, 0, 3})
            bar.Panels().Add()->Tag = tag;
        bar.Panels().GetItem(0)->SortControls();
        // A click on the header collapses the panel to its header.
        Click(bar.Panels().GetItem(0)->Header());
        EXPECT_FALSE(bar.Panels().GetItem(0)->Expanded());
        EXPECT_FALSE(bar.Panels().GetItem(0)->Splitter()->isVisibleTo(bar.Panels().GetItem(0)->PanelBar()));
        bar.Panels().GetItem(1)->SetExpanded(false);
        bar.SaveToReg(section);
    }
    const TIniFile saved(file);
    EXPECT_EQ(saved.ReadSection(section), (QStringList{QStringLiteral("7"), QStringLiteral("3")}));
    EXPECT_EQ(saved.ReadString(section, QStringLiteral("7"), QString()), QStringLiteral("0"));
    EXPECT_EQ(saved.ReadString(section, QStringLiteral("3"), QString()), QStringLiteral("1"));

    TVXControlsbar bar;
    for (int tag : {7, 3, 2, 9, 4})
        bar.Panels().Add()->Tag = tag;
    for (int i = 0; i < bar.Panels().Count(); ++i)
        bar.Panels().GetItem(i)->SortControls();
    bar.Panels().GetItem(4)->SetExpanded(false);
    TIniFile ini(file);
    ini.WriteString(section, QStringLiteral("2"), QStringLiteral("2"));   // hand-edited: not 1, so collapsed
    ini.WriteString(section, QStringLiteral("9"), QStringLiteral("yes")); // not an integer: ignored
    bar.ReadFromReg(ini, section);
    struct Case {
        int index;
        bool expanded;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, true}, Case{4, false}})
        EXPECT_EQ(bar.Panels().GetItem(c.index)->Expanded(), c.expanded) << c.index;

    // The state survives a read from the user settings file too.
    TVXControlsbar again;
    again.Panels().Add()->Tag = 7;
    again.ReadFromReg(section);
    EXPECT_FALSE(again.Panels().GetItem(0)->Expanded());
    SetUserSettingsFile(QString());
}

TEST(VXControlsbar, PanelHeightFollowsTheRows)
{
    BarFixture f;
    for (int i = 0; i < 3; ++i)
        f.Row()->SetupRow(TControlType::ctButton, QStringLiteral("r"), QString(), QStringLiteral("b"));
    f.panel->SortControls();
    const int header = f.panel->Header()->sizeHint().height();
    const int label = f.panel->CtrlRows().GetItem(0)->CtrlLabel()->sizeHint().height();
    const int rowHeight = std::max(21, label);
    const int spacing = f.bar.ControlSpacing;
    EXPECT_EQ(f.panel->ExpandedSize(), spacing + 3 * (rowHeight + spacing) + header + 3 + 6 + spacing);
    EXPECT_EQ(f.panel->PanelBar()->height(), f.panel->ExpandedSize());
    EXPECT_EQ(f.panel->CtrlRows().GetItem(1)->Control()->y(), spacing + rowHeight + spacing);
    f.panel->SetExpanded(false);
    EXPECT_EQ(f.panel->PanelBar()->height(), header + 6);
    f.panel->SetExpanded(true);
    EXPECT_EQ(f.panel->PanelBar()->height(), f.panel->ExpandedSize());
}

TEST(VXControlsbarLogic, LayoutRows)
{
    // Spacing 2, header 15 at top 3 with margins 6.
    const std::vector<TRowGeometryIn> rows = {
        {true, true, 13, 21},  // control taller: label centred, d = 8
        {false, true, 13, 21}, // hidden: no room
        {true, true, 20, 15},  // label taller (wrapped): the control is centred on it
        {true, false, 13, 0},  // label only
    };
    const TPanelLayout l = LayoutRows(rows, 2, 15, 3, 6);
    ASSERT_EQ(l.Rows.size(), 4u);
    EXPECT_EQ(l.Rows[0].ControlTop, 2);
    EXPECT_EQ(l.Rows[0].LabelTop, 6);
    EXPECT_EQ(l.Rows[2].ControlTop, 27);
    EXPECT_EQ(l.Rows[2].LabelTop, 25);
    EXPECT_EQ(l.Rows[3].LabelTop, 47);
    EXPECT_EQ(l.Rows[1].TabOrder, 1);
    EXPECT_EQ(l.ExpandedSize, 62 + 15 + 3 + 6 + 2);

    // Stacked: each control under its caption, the row as high as both.
    const TPanelLayout s = LayoutRows(rows, 2, 15, 3, 6, true);
    EXPECT_EQ(s.Rows[0].LabelTop, 2);
    EXPECT_EQ(s.Rows[0].ControlTop, 15);
    EXPECT_EQ(s.Rows[2].LabelTop, 38);
    EXPECT_EQ(s.Rows[2].ControlTop, 58);
    EXPECT_EQ(s.Rows[3].LabelTop, 75);
    EXPECT_EQ(s.ExpandedSize, 90 + 15 + 3 + 6 + 2);
}

TEST(VXControlsbarLogic, ColourLists)
{
    const auto &standard = StandardColorList();
    ASSERT_EQ(standard.size(), 20u);
    EXPECT_EQ(standard.front().Name, QStringLiteral("Black"));
    EXPECT_EQ(standard[9].Color, clRed);
    EXPECT_EQ(standard.back().Name, QStringLiteral("MedGray"));

    // The web colours against Qt's SVG colour table, in alphabetical order.
    const auto &web = WebColorList();
    EXPECT_EQ(web.size(), 140u);
    for (size_t i = 0; i < web.size(); ++i) {
        const QColor q = QColor::fromString(web[i].Name.toLower());
        ASSERT_TRUE(q.isValid()) << web[i].Name.toStdString();
        EXPECT_EQ(web[i].Color, RGB(q.red(), q.green(), q.blue())) << web[i].Name.toStdString();
        if (i > 0) {
            EXPECT_LT(web[i - 1].Name.toLower(), web[i].Name.toLower());
        }
        EXPECT_FALSE(web[i].Name.contains(QStringLiteral("grey"), Qt::CaseInsensitive));
    }
    TVXColorBox box;
    EXPECT_EQ(box.count(), 160);
    EXPECT_EQ(box.itemText(20), QStringLiteral("AliceBlue"));

    // The names show in the language of the user interface as soon as the
    // switch returns, in a box made before it as in one made after; the
    // colours stay.
    Languages().SetFolders({QStringLiteral(RAVELIN_QM_DIR)});
    box.SetSelected(clRed);
    ASSERT_TRUE(Languages().Switch(QStringLiteral("de")));
    TVXColorBox german;
    for (const TVXColorBox *shown : {&box, &german}) {
        EXPECT_EQ(shown->itemText(0).toStdString(), "Schwarz");
        EXPECT_EQ(shown->itemText(20).toStdString(), "Aliceblau");
    }
    EXPECT_EQ(box.currentText().toStdString(), "Rot");
    EXPECT_EQ(box.Selected(), clRed);
    Languages().Switch(QStringLiteral("en"));
    Languages().SetFolders({});
    EXPECT_EQ(box.itemText(0), QStringLiteral("Black"));
    EXPECT_EQ(box.Selected(), clRed);
}

TEST(VXControlsbarLogic, RowKeysAndMemoText)
{
    struct Case {
        int key;
        bool shift, ctrl, alt, listOpen, buttoned;
        TRowKeyAction action;
    };
    for (const Case c : {Case{Qt::Key_Down, false, false, false, false, false, TRowKeyAction::FocusNext},
                         Case{Qt::Key_Up, false, false, false, false, true, TRowKeyAction::FocusPrevious},
                         Case{Qt::Key_Up, false, true, false, false, false, TRowKeyAction::None},
                         Case{Qt::Key_Down, false, false, true, false, false, TRowKeyAction::None},
                         Case{Qt::Key_Down, false, false, false, true, false, TRowKeyAction::None},
                         Case{Qt::Key_F4, false, false, false, false, true, TRowKeyAction::ClickRightButton},
                         Case{Qt::Key_F4, false, false, false, false, false, TRowKeyAction::None}})
        EXPECT_EQ(RowKeyAction(c.key, c.shift, c.ctrl, c.alt, c.listOpen, c.buttoned), c.action) << c.key;

    EXPECT_EQ(MemoTextToRowText(QStringLiteral("a\nb\r\nc")), QStringLiteral("a\r\nb\r\nc"));
}

// A caption longer than its column wraps onto more lines: its row grows to
// hold them and the rows below move down; in a wider bar the caption is
// back on one line and the rows close up.
TEST(VXControlsbar, ALongCaptionWrapsAndItsRowGrows)
{
    BarFixture f;
    const QString caption = QStringLiteral("Hydraulische Leitfähigkeit des Grundwasserleiters [m/s]");
    TVXCtrlRow *before = f.Row();
    before->SetupRow(TControlType::ctEdit, QStringLiteral("T"), QString(), QStringLiteral("0"));
    TVXCtrlRow *longRow = f.Row();
    longRow->SetupRow(TControlType::ctEdit, caption, QString(), QStringLiteral("1"));
    TVXCtrlRow *next = f.Row();
    next->SetupRow(TControlType::ctEdit, QStringLiteral("S"), QString(), QStringLiteral("2"));
    f.bar.show();
    const auto settle = [&](int width) {
        f.bar.resize(width, 600);
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    };
    for (const int width : {220, 900, 220}) {
        SCOPED_TRACE(width);
        settle(width);
        QLabel *label = longRow->CtrlLabel();
        const int oneLine = label->fontMetrics().height();
        const QRect need = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap,
                                                             caption);
        // The text keeps its words whole and is all in sight.
        EXPECT_EQ(label->text(), caption);
        EXPECT_GE(label->height(), need.height());
        EXPECT_LE(label->x() + need.width(), f.panel->PanelLabels()->width());
        if (width == 220)
            EXPECT_GE(label->height(), 2 * oneLine);
        else
            EXPECT_LT(label->height(), 2 * oneLine);
        // The caption stays in its own row: below the row before it, and the
        // next row starts below its last line.
        EXPECT_GE(label->y(), before->Control()->y() + before->Control()->height());
        EXPECT_GE(next->Control()->y(), label->y() + label->height());
        EXPECT_GE(f.panel->PanelBar()->height(), next->Control()->y() + next->Control()->height());
    }
}

// Captions wrap between words; a word wider than the column breaks after a
// hyphen of its own, else within with a hyphen added, leaving at least two
// letters for the next line. Every character is 10 px wide here.
TEST(VXControlsbarLogic, WrapCaptionBreaksAWordTooLongForItsColumn)
{
    const auto advance = [](const QString &text) { return 10 * static_cast<int>(text.size()); };
    struct TCase {
        QString Text;
        int Width;
        QStringList Lines;
    };
    const std::vector<TCase> cases = {
        {QStringLiteral("Top [m]"), 100, {QStringLiteral("Top [m]")}},
        {QStringLiteral("Lower margin [mm]"), 130, {QStringLiteral("Lower margin"), QStringLiteral("[mm]")}},
        {QStringLiteral("Grundwasserleiter"), 60,
         {QStringLiteral("Grund-"), QStringLiteral("wasse-"), QStringLiteral("rleit-"), QStringLiteral("er")}},
        {QStringLiteral("Wasser-Spiegel Höhe"), 80,
         {QStringLiteral("Wasser-"), QStringLiteral("Spiegel"), QStringLiteral("Höhe")}},
        {QStringLiteral("a\nb c"), 1000, {QStringLiteral("a"), QStringLiteral("b c")}},
        // Narrower than a letter: one letter a line, nothing lost.
        {QStringLiteral("ab"), 5, {QStringLiteral("a-"), QStringLiteral("b")}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(WrapCaption(c.Text, c.Width, advance), c.Lines);
    }
}

// In a column narrower than a word of its caption the caption breaks the
// word and its row grows: every line it draws fits the label, and the
// label is as high as its lines.
TEST(VXControlsbar, AWordLongerThanItsColumnBreaksAndItsRowGrows)
{
    BarFixture f;
    const QString caption = QStringLiteral("Grundwasserleitermächtigkeit");
    TVXCtrlRow *row = f.Row();
    row->SetupRow(TControlType::ctEdit, caption, QString(), QStringLiteral("1"));
    TVXCtrlRow *next = f.Row();
    next->SetupRow(TControlType::ctEdit, QStringLiteral("S"), QString(), QStringLiteral("2"));
    f.bar.show();
    f.bar.resize(200, 600);
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    auto *label = qobject_cast<TVXCaptionLabel *>(row->CtrlLabel());
    ASSERT_NE(label, nullptr);
    ASSERT_LT(label->width(), label->fontMetrics().horizontalAdvance(caption)) << "the column holds the word";
    const QStringList lines = label->Lines(label->contentsRect().width());
    ASSERT_GE(lines.size(), 2);
    QString joined;
    for (const QString &line : lines) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->width()) << line.toStdString();
        joined += line.endsWith(QLatin1Char('-')) ? line.chopped(1) : line;
    }
    EXPECT_EQ(joined, caption);
    EXPECT_GE(label->height(), label->fontMetrics().height() * static_cast<int>(lines.size()));
    EXPECT_GE(next->Control()->y(), label->y() + label->height());
}
