/*
 * Copies a field's state into its controls once, so a later change of the field needs another
 * call.
 */
#include "report/user_field_gui.h"

#include <QLabel>

#include "model/user_fields.h"

void SetUserFieldGUI(const TUserField &field, QWidget *edit, QLabel *label)
{
    if (edit != nullptr)
        edit->setVisible(field.Visible());
    if (label != nullptr) {
        label->setVisible(field.Visible());
        label->setText(field.Caption());
    }
}
