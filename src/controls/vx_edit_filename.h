#pragma once
// A file-name edit with a browse button at its right end and its own open
// dialog.
#include <QObject>
#include <QString>
#include <functional>

#include "controls/vx_buttoned_edit.h"

// Filters are written "Description|*.a;*.b|Description|*.c"; Qt's file
// dialog wants "Description (*.a *.b);;Description (*.c)".
QString FileFilterToQt(const QString &filter);

// An open-file dialog that keeps its settings between uses.
class TOpenDialog : public QObject {
    Q_OBJECT
public:
    enum TOption : unsigned {
        ofHideReadOnly = 1u << 0,
        ofFileMustExist = 1u << 1,
        ofEnableSizing = 1u << 2,
    };

    explicit TOpenDialog(QObject *parent = nullptr) : QObject(parent) {}

    QString FileName;
    QString Filter;
    QString Title;
    unsigned Options = ofHideReadOnly | ofEnableSizing;

    // Replaces the modal file dialog when set (scripted runs, tests); it
    // may change FileName and returns whether the dialog was confirmed.
    std::function<bool(TOpenDialog &)> ExecuteHook;

    // Shows the dialog with FileName chosen; on OK FileName becomes the
    // chosen file and the result is true.
    bool Execute(QWidget *parentWidget = nullptr);
};

class TVXEditFilename : public TVXButtonedEdit {
    Q_OBJECT
public:
    explicit TVXEditFilename(QWidget *parent = nullptr);

    // Owned; named "OpenDlg", the file must exist.
    TOpenDialog *OpenDialog = nullptr;
    // Called with the edit as sender after a file was chosen.
    std::function<void(QObject *sender)> AfterFileSelected;

    // The right button's handler: browses for a file.
    void Browse();
};
