// The name a refusal of a spin box gives its field: the caption a user reads
// beside or above the box, in each way the dialogs lay their boxes out.
#include <gtest/gtest.h>

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "controls/spin_range_guard.h"

TEST(SpinFieldName, TheCaptionBesideOrAboveTheBoxNamesIt)
{
    struct TCase {
        const char *Layout;
        // Builds the dialog and returns its box.
        std::function<QSpinBox *(QWidget &)> Build;
        const char *Name;
    };
    const TCase cases[] = {
        {"a label whose buddy it is",
         [](QWidget &w) {
             auto *layout = new QVBoxLayout(&w);
             auto *label = new QLabel(QStringLiteral("&Width"), &w);
             auto *spin = new QSpinBox(&w);
             layout->addWidget(spin);
             layout->addWidget(label);
             // The label stands below the box, so its position cannot give the name; only the
             // buddy link can. The mnemonic mark is dropped: "&Width" gives "Width".
             label->setBuddy(spin);
             return spin;
         },
         "Width"},
        {"a form's row",
         [](QWidget &w) {
             auto *form = new QFormLayout(&w);
             auto *spin = new QSpinBox(&w);
             // addRow makes the label itself from the text and sets the box as its buddy.
             form->addRow(QStringLiteral("Segments"), spin);
             return spin;
         },
         "Segments"},
        {"the label left of it in a grid",
         [](QWidget &w) {
             auto *grid = new QGridLayout(&w);
             auto *spin = new QSpinBox(&w);
             // Label and box share row 0 with no buddy set, so the name has to come from the
             // neighbouring column.
             grid->addWidget(new QLabel(QStringLiteral("Height"), &w), 0, 0);
             grid->addWidget(spin, 0, 1);
             return spin;
         },
         "Height"},
        {"the caption above it in a group's grid",
         [](QWidget &w) {
             auto *layout = new QVBoxLayout(&w);
             auto *group = new QGroupBox(QStringLiteral("Page Margins [mm]"), &w);
             layout->addWidget(group);
             auto *grid = new QGridLayout(group);
             QSpinBox *left = nullptr;
             const char *captions[] = {"Left", "Top"};
             for (int i = 0; i < 2; ++i) {
                 grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), group), 0, i);
                 auto *spin = new QSpinBox(group);
                 // Each box sits in row 1 under the caption of its own column. The box in column 0
                 // has "Left" above it and no label beside it, and "Top" in column 1 must not be
                 // taken for it. The group's title goes in front, joined by a comma.
                 grid->addWidget(spin, 1, i);
                 if (i == 0)
                     left = spin;
             }
             return left;
         },
         "Page Margins [mm], Left"},
        {"the label before it in a row",
         [](QWidget &w) {
             auto *row = new QHBoxLayout(&w);
             auto *spin = new QSpinBox(&w);
             // The box is created before its label, so the order in the layout counts here, not
             // the order of creation.
             row->addWidget(new QLabel(QStringLiteral("Decimals"), &w));
             row->addWidget(spin);
             return spin;
         },
         "Decimals"},
        {"its group alone",
         [](QWidget &w) {
             auto *layout = new QVBoxLayout(&w);
             auto *group = new QGroupBox(QStringLiteral("Line width"), &w);
             layout->addWidget(group);
             auto *inner = new QVBoxLayout(group);
             // With no label in the group, the title stands alone, without a comma or a second
             // part.
             auto *spin = new QSpinBox(group);
             inner->addWidget(spin);
             return spin;
         },
         "Line width"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Layout);
        // A fresh window for each case keeps the labels of one layout out of the next, and
        // deleting it frees the widgets built in it.
        auto window = std::make_unique<QWidget>();
        QSpinBox *spin = c.Build(*window);
        // An object name is set so that a result taken from it, instead of from the caption, fails
        // the comparison.
        spin->setObjectName(QStringLiteral("SpinInternal"));
        EXPECT_EQ(SpinFieldName(spin), QString::fromUtf8(c.Name));
    }
}
