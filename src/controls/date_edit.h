#pragma once
// A date edit whose every part can be typed: a click selects the part (day,
// month, year) under the mouse, so that the digits typed replace it, as in
// a date picker; without that they were put beside the part's digits and
// refused. A whole date typed in the edit's format ("31.02.2020"), or as
// year-month-day ("2024-05-14"), is read as typed when the edit finishes
// (Enter, Tab, or the focus leaving it); one that does not exist, or any
// text the edit cannot take, is refused with a message, and the edit shows
// its date from before the typing again.
#include <QDate>
#include <QDateEdit>
#include <QTimeEdit>

// A click into a date or time edit selects the part (day, hour, ...) under
// the mouse, unless the mouse selected text itself, so that the digits
// typed next replace that part.
void SelectPartOnClick(QDateTimeEdit *edit);

class TDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Tab and Shift+Tab move between the parts before they leave the edit:
    // a date typed before them is finished there.
    bool focusNextPrevChild(bool next) override;

private:
    // Checks what was typed before the edit finishes (runs base) and takes
    // or refuses it afterwards.
    template <class Base> void Finish(Base base);
    // The edit's text when it is no date the edit takes; a null string when
    // it is one.
    QString RefusedText() const;
    // Shows the refusal of text once the edit shows its date again.
    void Refuse(const QString &text);

    QString FTyped; // the keys typed since the edit took the focus or finished
    QDate FStart;   // the date before that typing
    bool FInKey = false; // within the handling of a typed key
};

// A time edit that reads a text of more than one part typed into it
// ("7:30:15", or "30:15" after a click into the minutes) as the parts from
// the one the typing began in when the edit finishes (Enter, Tab, or the
// focus leaving it); a text that makes no time of day ("2024-05-14",
// "31.02.2020") is refused with a message, and the edit shows its time
// from before the typing again instead of the parts it took on the way.
// Digits typed into a single part are taken as the edit takes them.
class TTimeEdit : public QTimeEdit {
    Q_OBJECT
public:
    explicit TTimeEdit(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    template <class Base> void Finish(Base base);

    QString FTyped; // the keys typed since the edit took the focus or finished
    QTime FStart;   // the time before that typing
    int FFirstSection = 0; // the part (0 hours, 1 minutes, 2 seconds) the typing began in
    bool FInKey = false;
};
