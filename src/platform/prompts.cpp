#include "platform/prompts.h"

#include <QTextStream>

namespace {

class TConsolePrompts : public TPrompts {
public:
    int MessageDlg(const QString &text, TMsgDlgType, TMsgDlgButtons buttons, const QString &caption) override
    {
        QTextStream err(stderr);
        if (!caption.isEmpty())
            err << caption << ": ";
        err << text << '\n';
        if (buttons & mbCancel)
            return mrCancel;
        if (buttons & mbNo)
            return mrNo;
        return mrOk;
    }

    bool InputQuery(const QString &, const QString &, QString &) override { return false; }
};

TConsolePrompts gConsolePrompts;
TPrompts *gPrompts = nullptr;

} // namespace

TPrompts &Prompts() { return gPrompts ? *gPrompts : gConsolePrompts; }

void SetPrompts(TPrompts *prompts) { gPrompts = prompts; }

void ShowMessage(const QString &text) { Prompts().MessageDlg(text, TMsgDlgType::mtInformation, mbOK); }
