/*
 * Decides who answers when code asks for a message or a dialog. Prompts() chooses anew at each
 * call: the scoped object while a TNoModalScope is active on this thread, else the installed
 * object, else the console one. A reference should therefore not be kept across a change of scope
 * or a SetPrompts call.
 */
#include "platform/prompts.h"

#include <QTextStream>

#include "platform/modal_guard.h"

namespace {

class TConsolePrompts : public TPrompts {
public:
    int MessageDlg(const QString &text, TMsgDlgType, TMsgDlgButtons buttons, const QString &caption) override
    {
        QTextStream err(stderr);
        if (!caption.isEmpty())
            err << caption << ": ";
        err << text << '\n';
        // Cancel goes before No: Yes, No and Cancel together give mrCancel, Yes and No give mrNo.
        if (buttons & mbCancel)
            return mrCancel;
        if (buttons & mbNo)
            return mrNo;
        return mrOk;
    }

    bool InputQuery(const QString &, const QString &, QString &) override { return false; }
};

TConsolePrompts gConsolePrompts;
// Must be reset through SetPrompts before the installed object is destroyed, as Prompts()
// dereferences it.
TPrompts *gPrompts = nullptr;

// The prompts inside a TNoModalScope: no window opens. A notice with OK
// alone is shown after the event; a question or a dialog is answered as
// cancelled. Each call is reported.
class TScopedPrompts : public TPrompts {
public:
    int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption) override
    {
        ReportModalInScope(QStringLiteral("The message \"%1\"").arg(text));
        // Masks out OK and looks for anything left: OK alone leaves 0 and counts as a notice, OK
        // with Cancel leaves 8 and counts as a question.
        if ((buttons & ~TMsgDlgButtons(mbOK)) == 0) {
            NoticeAfterEvent(text, type);
            // The caller goes on as if OK had been pressed, without waiting for the box.
            return mrOk;
        }
        if (buttons & mbCancel)
            return mrCancel;
        if (buttons & mbNo)
            return mrNo;
        (void)caption;
        // Buttons without Cancel or No, such as Abort and Retry, get mrNone, which stands for none
        // of them.
        return mrNone;
    }
    bool InputQuery(const QString &caption, const QString &, QString &) override
    {
        ReportModalInScope(QStringLiteral("The input box \"%1\"").arg(caption));
        return false;
    }
    bool EditSeriesData(TSeriesDataEdit &) override { return Refused("A series data dialog"); }
    bool EditDataCorrection(TDataCorrectionEdit &) override { return Refused("The data correction dialog"); }
    bool EditTrend(TTrendEdit &) override { return Refused("The trend dialog"); }
    bool EditDataFilter(TDataFilterEdit &) override { return Refused("The data filter dialog"); }
    bool ChooseFont(QFont &, TColor &) override { return Refused("The font dialog"); }
    bool ChooseFile(TFileChoice &choice) override
    {
        ReportModalInScope(QStringLiteral("The file dialog \"%1\"").arg(choice.Caption));
        return false;
    }
    int TaskDialog(const TTaskDialogEdit &edit) override
    {
        ReportModalInScope(QStringLiteral("The task dialog \"%1\"").arg(edit.Title));
        return 0;
    }

private:
    static bool Refused(const char *what)
    {
        ReportModalInScope(QString::fromLatin1(what));
        return false;
    }
};

TScopedPrompts gScopedPrompts;

} // namespace

TPrompts &Prompts()
{
    // Tested first, so that an installed implementation is not reached inside a scope.
    if (NoModalScope())
        return gScopedPrompts;
    return gPrompts ? *gPrompts : gConsolePrompts;
}

void SetPrompts(TPrompts *prompts) { gPrompts = prompts; }

void ShowMessage(const QString &text) { Prompts().MessageDlg(text, TMsgDlgType::mtInformation, mbOK); }
