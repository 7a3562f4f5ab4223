#pragma once
// Prompts shown as Qt message, input, font and file dialogs and the data
// dialogs of series, corrections and filters; installed by the program at
// start-up.
#include "platform/prompts.h"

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
