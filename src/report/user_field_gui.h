#pragma once
// Binds a report user field to the controls that edit its value: the edit
// shows when the field is visible, the label shows the field's caption.
class QLabel;
class QWidget;
class TUserField;

// The edit's visibility becomes the field's, and the label's visibility and
// text the field's visibility and caption; either control may be null. For
// an edit with its own label, pass only that label.
void SetUserFieldGUI(const TUserField &field, QWidget *edit, QLabel *label);
