#pragma once
// The check of a number the user typed into an edit.
#include <QString>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "model/value_rules.h"

class QLineEdit;
class QWidget;
class QSpinBox;
class QDoubleSpinBox;

// A number typed into the field `field`: true with the value when the text
// is a number the computations can use (UsableTypedNumber), or is empty
// while `emptyAllowed` (the value is then NaN). Otherwise a message naming
// the field and the text is shown and the result is false.
bool CheckTypedNumber(const QString &field, const QString &text, double &value, bool emptyAllowed);
// The message that refuses a text typed into the field `field`: empty,
// not a number, or too large; empty when the text is a usable number.
QString TypedNumberProblem(const QString &field, const QString &text);
// When the user finishes the edit (Enter, or the focus leaving it) with a
// text that is not empty and no usable number, a message names field() and
// the text (TypedNumberProblem), and the edit shows shown(), the value its
// field holds. An empty text means a missing value and passes.
void CheckNumberOnFinish(QLineEdit *edit, std::function<QString()> field, std::function<QString()> shown);

// The range of a number field is the rule of the value it sets
// (model/value_rules.h): every ranged field refuses a number outside it by
// the same rule, with a message naming the field and the range, and shows
// the stored value again.
using TNumberRange = TValueRange;

// A single-value number field bound to a value of the model.
struct TNumberField {
    // The field's name in messages.
    std::function<QString()> Field;
    // The stored value in the field's terms (NaN when missing); nullopt when
    // there is nothing to edit (no test or series shown).
    std::function<std::optional<double>()> Value;
    // Stores a value the field took (NaN for an emptied field).
    std::function<void(double)> Store;
    // How the field shows a value.
    std::function<QString(double)> Text;
    // Why a usable number cannot be taken (an order the values must keep);
    // empty when it can. May be left unset.
    std::function<QString(double)> Problem;
    // Whether an emptied field stores a missing value; otherwise it is
    // refused as no number.
    bool EmptyAllowed = true;
    // The range of the field; a number outside it is refused (RangeProblem).
    TNumberRange Range{};
    // The rule of the value the field sets (an Id of ValueRules()): the
    // field names it (SetFieldRule) and refuses what lies outside its range
    // too. May be left empty where Range alone holds the field.
    std::string_view Rule{};
};
// Binds the edit to its field: what the user types is stored key by key as
// long as it reads as a usable number (and passes Problem); an empty text
// stores a missing value. When the edit finishes (Enter, or the focus
// leaving it) with a text that cannot be taken, the value from before the
// typing is stored again, the edit shows it, and a message names the field
// and the text. So a refused text never stores anything, not even the part
// of it that read as a number.
void BindNumberField(QLineEdit *edit, TNumberField field);
// The text the number field bound to edit shows for the value it holds,
// in the units now in force; nullopt when edit is no bound field or has
// nothing to show.
std::optional<QString> HeldNumberText(const QLineEdit *edit);
// Every bound number field under root shows the value it holds, in the
// units now in force; a field being typed keeps the user's text. Run after
// every unit change.
void ShowHeldNumbers(QWidget *root);

// Names the rule (an Id of ValueRules()) of the value a number field sets:
// the field is refused by that rule on every path, and a walk over the
// windows finds by it which fields hold a value without one.
void SetFieldRule(QWidget *field, std::string_view rule);
// The rule SetFieldRule named for the field; empty when none.
QString FieldRule(const QWidget *field);
// Names the rule of the numbers of a grid's column (a grid holds values of
// several kinds, one kind a column); ColumnRule gives it, else the rule
// SetFieldRule named for the whole grid, empty when none.
void SetColumnRule(QWidget *grid, int column, std::string_view rule);
QString ColumnRule(const QWidget *grid, int column);
// A spin box takes the range of its value's rule (held in the rule's units,
// shown divided by `scale`) and names the rule.
void SetSpinRule(QSpinBox *spin, std::string_view rule, int scale = 1);
void SetSpinRule(QDoubleSpinBox *spin, std::string_view rule);

// A number field of a dialog, checked when the dialog is confirmed.
struct TDialogNumber {
    QLineEdit *Edit = nullptr;
    // The field's name in messages (its label).
    QString Field;
    // The range of the field, refused by the same rule as every ranged
    // field (RangeProblem).
    TNumberRange Range{};
    // A count: only whole numbers.
    bool Whole = false;
};
// Why text, typed into the field number describes, cannot be taken: empty,
// no usable number, no whole number where a count is asked, or outside the
// field's range; empty when it can.
QString DialogNumberProblem(const TDialogNumber &number, const QString &text);
// Checks the fields in order. At the first one that cannot be taken a
// message names the field and the text, the field gets the focus with its
// text selected, and the result is false; true when every field reads.
// Dialogs that take numbers call it on OK and stay open while it fails.
bool CheckDialogNumbers(const std::vector<TDialogNumber> &numbers);
