/*
 * Shows the program's questions and messages as modal Qt dialogs and turns the outcome back into
 * the caller's own result codes and structures. Each prompt fills a dialog, runs it and reads the
 * answer; text, font and file choices are written back only when the user accepts. Message boxes
 * take their parent from TMessageOwner, a scope around a shared pointer to the field concerned,
 * while the other dialogs built here use the active window.
 */
#include "controls/qt_prompts.h"

#include <QPushButton>
#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>
#include <QFileInfo>
#include <QGridLayout>
#include <QSpacerItem>
#include <QStyle>
#include <algorithm>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "controls/dlg_font.h"
#include "datapages/dlg_data_correction.h"
#include "datapages/dlg_filter.h"
#include "datapages/dlg_series_data.h"

namespace {

struct ButtonMap {
    TMsgDlgBtn Ours;
    QMessageBox::StandardButton Qt;
    TModalResult Result;
};

// mbAll and mbYesToAll share one Qt button, so a Qt button alone does not tell the result; the
// caller's flags must be checked too.
constexpr ButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},           {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},              {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},     {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},  {mbAll, QMessageBox::YesToAll, mrAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll}, {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
    {mbHelp, QMessageBox::Help, mrNone},
};

// A QPointer turns null when its widget is destroyed, so a field deleted while its scope is open
// leaves no dangling parent.
QPointer<QWidget> gMessageOwner;

} // namespace

// Keeping the former owner lets scopes nest; they must end in reverse order.
TMessageOwner::TMessageOwner(QWidget *field) : FBefore(gMessageOwner) { gMessageOwner = field; }

TMessageOwner::~TMessageOwner() { gMessageOwner = FBefore; }

QWidget *TMessageOwner::Window()
{
    if (gMessageOwner && gMessageOwner->window()->isVisible())
        return gMessageOwner->window();
    // This may be null, and the box then has no parent.
    return QApplication::activeWindow();
}

// Makes a message box wide enough for its title. The box sizes itself from its layout, so the
// width is forced from inside the layout; without a grid layout or a title nothing changes.
void WidenForTitle(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid || box.windowTitle().isEmpty())
        return;
    QFont font = box.font();
    font.setBold(true);
    const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    // The title is measured in bold, and the extra room for icon and buttons follows the title
    // bar: a height of 30 adds 150 pixels, one of 20 adds 120, as 24 is the least counted.
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 5 * std::max(titleBar, 24);
    // The spacer has no height and spans all columns of a new last row, so it widens the box
    // without moving the contents. The layout owns it.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

int TQtPrompts::MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title = caption;
    switch (type) {
    case TMsgDlgType::mtWarning:
        icon = QMessageBox::Warning;
        if (title.isEmpty())
            title = QObject::tr("Warning");
        break;
    case TMsgDlgType::mtError:
        icon = QMessageBox::Critical;
        if (title.isEmpty())
            title = QObject::tr("Error");
        break;
    case TMsgDlgType::mtInformation:
        icon = QMessageBox::Information;
        if (title.isEmpty())
            title = QObject::tr("Information");
        break;
    case TMsgDlgType::mtConfirmation:
        icon = QMessageBox::Question;
        if (title.isEmpty())
            title = QObject::tr("Confirm");
        break;
    case TMsgDlgType::mtCustom:
        if (title.isEmpty())
            title = QApplication::applicationName();
        break;
    }
    QMessageBox::StandardButtons qtButtons;
    for (const ButtonMap &b : kButtons)
        if (buttons & b.Ours)
            qtButtons |= b.Qt;
    // With no button asked for, the box still gets an Ok button, and pressing it returns mrNone
    // because no flag matches below.
    if (!qtButtons)
        qtButtons = QMessageBox::Ok;
    QMessageBox box(icon, title, text, qtButtons, TMessageOwner::Window());
    WidenForTitle(box);
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    // Both tests are needed: when only mbYesToAll was asked for, the mbAll row has the same Qt
    // button but is passed over, and the result is mrYesToAll.
    for (const ButtonMap &b : kButtons)
        if (b.Qt == chosen && (buttons & b.Ours))
            return b.Result;
    return (buttons & mbCancel) ? mrCancel : mrNone;
}

bool TQtPrompts::InputQuery(const QString &caption, const QString &prompt, QString &value)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    // A short prompt makes a narrow box whose title bar cuts a long title:
    // the field is at least as wide as the title with room for the frame's
    // icon and buttons. (The box takes its minimum size from its layout.)
    if (auto *field = dialog.findChild<QLineEdit *>())
        field->setMinimumWidth(dialog.fontMetrics().horizontalAdvance(caption) + 120);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

bool TQtPrompts::EditDataCorrection(TDataCorrectionEdit &edit) { return ShowDataCorrectionDialog(edit); }

bool TQtPrompts::EditDataFilter(TDataFilterEdit &edit) { return ShowDataFilterDialog(edit); }

bool TQtPrompts::EditSeriesData(TSeriesDataEdit &edit) { return ShowSeriesDataDialog(edit); }

bool TQtPrompts::EditTrend(TTrendEdit &edit) { return ShowTrendDialog(edit); }

bool TQtPrompts::ChooseFont(QFont &font, TColor &color)
{
    TDlgFont dialog(QApplication::activeWindow());
    // The caller's font and colour are the starting choice; they are overwritten only after
    // acceptance.
    dialog.Load(font, color);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.ChosenFont();
    color = dialog.ChosenColor();
    return true;
}

bool TQtPrompts::ChooseFile(TFileChoice &choice)
{
    QFileDialog dialog(QApplication::activeWindow(), choice.Caption, QString(), choice.Filter);
    dialog.setAcceptMode(choice.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(choice.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The position in this list is what FilterIndex means, on the way in and out.
    const QStringList filters = choice.Filter.split(QStringLiteral(";;"));
    // A name typed without an extension takes the extension of the file type
    // chosen in the list, so that the type chosen decides what is written
    // (a contour shapefile chosen is not written as a bitmap).
    const auto suffixFor = [&choice](const QString &filter) {
        // Takes the first extension in the closing parentheses: "Images (*.png *.jpg)" gives png,
        // while "All files (*)" does not match and falls back to the default suffix.
        static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.(\\w+)[^()]*\\)\\s*$"));
        const QRegularExpressionMatch match = pattern.match(filter);
        if (!match.hasMatch())
            return choice.DefaultSuffix;
        const QString suffix = match.captured(1);
        // An extension equal to the default but for case keeps the default's spelling; others are
        // lowered, so BMP becomes bmp.
        return suffix.compare(choice.DefaultSuffix, Qt::CaseInsensitive) == 0 ? choice.DefaultSuffix
                                                                              : suffix.toLower();
    };
    dialog.setDefaultSuffix(choice.DefaultSuffix);
    if (choice.Save && filters.size() > 1) {
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, suffixFor](const QString &filter) { dialog.setDefaultSuffix(suffixFor(filter)); });
        // The signal reports only later changes, so the suffix for the initial filter is set here.
        // An index past the end yields an empty filter and thus the default suffix.
        dialog.setDefaultSuffix(suffixFor(filters.value(std::max(0, choice.FilterIndex))));
    }
    // Index 0 needs no call, as the dialog starts on its first filter.
    if (choice.FilterIndex > 0 && choice.FilterIndex < filters.size())
        dialog.selectNameFilter(filters[choice.FilterIndex]);
    const QFileInfo proposed(choice.FileName);
    // An existing folder is opened with no name proposed; any other path is split into its folder
    // and the proposed name.
    if (!choice.FileName.isEmpty() && proposed.isDir()) {
        dialog.setDirectory(choice.FileName);
    } else if (!choice.FileName.isEmpty()) {
        dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    choice.FileName = dialog.selectedFiles().constFirst();
    // A filter not found in the list gives -1, which is stored as 0.
    choice.FilterIndex = std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    return true;
}

int TQtPrompts::TaskDialog(const TTaskDialogEdit &edit)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(edit.Caption);
    box.setIcon(QMessageBox::Question);
    box.setText(edit.Title);
    box.setInformativeText(edit.Text);
    std::vector<std::pair<QAbstractButton *, int>> buttons;
    // All buttons have the same role, so the role cannot tell them apart; each is kept beside its
    // result and found again by pointer.
    for (const auto &[caption, result] : edit.Buttons)
        buttons.emplace_back(box.addButton(caption, QMessageBox::AcceptRole), result);
    box.exec();
    for (const auto &[button, result] : buttons)
        if (box.clickedButton() == button)
            return result;
    // Reached when the box was closed without one of the caller's buttons, so a button whose
    // result is 0 cannot be told from that.
    return 0;
}
