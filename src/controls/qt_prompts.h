#pragma once
// Prompts shown as Qt message, input, font and file dialogs and the data
// dialogs of series, corrections and filters; installed by the program at
// start-up.
#include <QPointer>
#include <QWidget>

#include "platform/prompts.h"

class QMessageBox;

// While an owner lives, the messages shown stand over the owner's window: a
// message about a field stands above the window that holds the field, also
// when that is a tool window kept above the main window (the parameters
// window). Without an owner a message stands over the active window.
class TMessageOwner {
public:
    explicit TMessageOwner(QWidget *field);
    ~TMessageOwner();
    TMessageOwner(const TMessageOwner &) = delete;
    TMessageOwner &operator=(const TMessageOwner &) = delete;

    // The window messages stand over now.
    static QWidget *Window();

private:
    QPointer<QWidget> FBefore;
};

// A message box sizes itself to its text and buttons; a title longer than
// those would be cut by the title bar. Makes the box wide enough for its
// title (set before) in a bold font beside the title bar's icon and buttons.
void WidenForTitle(QMessageBox &box);

class TQtPrompts : public TPrompts {
public:
    int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption) override;
    bool InputQuery(const QString &caption, const QString &prompt, QString &value) override;
    bool EditDataCorrection(TDataCorrectionEdit &edit) override;
    bool EditDataFilter(TDataFilterEdit &edit) override;
    bool EditSeriesData(TSeriesDataEdit &edit) override;
    bool EditTrend(TTrendEdit &edit) override;
    bool ChooseFont(QFont &font, TColor &color) override;
    bool ChooseFile(TFileChoice &choice) override;
    int TaskDialog(const TTaskDialogEdit &edit) override;
};
