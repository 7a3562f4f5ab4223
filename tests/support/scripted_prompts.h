#pragma once
// Prompts for tests: records every message and answers from a script.
#include <QFont>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

#include "platform/prompts.h"

class ScriptedPrompts : public TPrompts {
public:
    struct Message {
        QString Text;
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        QString Caption;
    };

    ScriptedPrompts() { SetPrompts(this); }
    ~ScriptedPrompts() override { SetPrompts(nullptr); }

    // Answers for the next message boxes, in order; without one a box answers
    // mrCancel when it has Cancel, mrNo when it has No, else mrOk.
    std::deque<int> MessageAnswers;
    // Answers for the next input boxes; std::nullopt means Cancel.
    std::deque<std::optional<QString>> InputAnswers;
    // Answers for the next font dialogs; std::nullopt (or none left) means Cancel.
    std::deque<std::optional<QFont>> FontAnswers;
    // The colours chosen with the next fonts answered with OK; without one
    // the colour stays as the dialog was preset.
    std::deque<TColor> FontColorAnswers;
    // Chosen files for the next file dialogs; std::nullopt (or none left) means Cancel.
    std::deque<std::optional<QString>> FileAnswers;
    // The filters chosen in the next file dialogs (positions in their Filter);
    // without one the dialog's FilterIndex stays as it was set up.
    std::deque<int> FilterAnswers;

    std::vector<Message> Messages;
    QStringList InputPrompts;
    // The fonts the font dialogs were preset with.
    std::vector<QFont> FontsOffered;
    // The colours the font dialogs were preset with.
    std::vector<TColor> FontColorsOffered;
    // The file dialogs asked for, as they were set up.
    std::vector<TFileChoice> FileChoices;
    // Results of the next task dialogs; without one a dialog answers 0.
    std::deque<int> TaskAnswers;
    // The task dialogs shown.
    std::vector<TTaskDialogEdit> TaskDialogs;

    int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption) override
    {
        Messages.push_back({text, type, buttons, caption});
        if (!MessageAnswers.empty()) {
            const int answer = MessageAnswers.front();
            MessageAnswers.pop_front();
            return answer;
        }
        if (buttons & mbCancel)
            return mrCancel;
        if (buttons & mbNo)
            return mrNo;
        return mrOk;
    }

    bool InputQuery(const QString &, const QString &prompt, QString &value) override
    {
        InputPrompts << prompt;
        return NextAnswer(InputAnswers, value);
    }

    bool ChooseFont(QFont &font, TColor &color) override
    {
        FontsOffered.push_back(font);
        FontColorsOffered.push_back(color);
        if (!NextAnswer(FontAnswers, font))
            return false;
        if (!FontColorAnswers.empty()) {
            color = FontColorAnswers.front();
            FontColorAnswers.pop_front();
        }
        return true;
    }

    bool ChooseFile(TFileChoice &choice) override
    {
        FileChoices.push_back(choice);
        if (!FilterAnswers.empty()) {
            choice.FilterIndex = FilterAnswers.front();
            FilterAnswers.pop_front();
        }
        return NextAnswer(FileAnswers, choice.FileName);
    }

    int TaskDialog(const TTaskDialogEdit &edit) override
    {
        TaskDialogs.push_back(edit);
        if (TaskAnswers.empty())
            return 0;
        const int answer = TaskAnswers.front();
        TaskAnswers.pop_front();
        return answer;
    }

private:
    // Takes the next scripted answer into value; false for Cancel (nullopt
    // or no answer left), leaving value as it is.
    template <typename T>
    static bool NextAnswer(std::deque<std::optional<T>> &answers, T &value)
    {
        if (answers.empty())
            return false;
        const std::optional<T> answer = answers.front();
        answers.pop_front();
        if (!answer)
            return false;
        value = *answer;
        return true;
    }
};
