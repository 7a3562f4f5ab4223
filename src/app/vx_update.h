#pragma once
// The update dialog "Internet-Update" and the Help menu's Webupdate command.
// The dialog shows the state of a TWebUpdate (platform/web_update.h) and
// forwards the user's clicks to it: the download of the setup file, Cancel,
// and a news item that opens in the browser.
#include <QDialog>

#include "platform/web_update.h"

class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TVXUpdateDlg : public QDialog {
    Q_OBJECT
public:
    // update must outlive the dialog.
    explicit TVXUpdateDlg(TWebUpdate &update, QWidget *parent = nullptr);

    // The folder the setup file goes to: the user's Downloads folder.
    QString DownloadFolder;

    QLabel *Label2 = nullptr;
    QLabel *LblThisVersion = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *LblServerVersion = nullptr;
    QPushButton *BtnDownloadUpdate = nullptr;
    QPlainTextEdit *MemoUpdate = nullptr;
    QProgressBar *ProgressBarDownload = nullptr;
    QLabel *LblSpeed = nullptr;
    QPushButton *BtnCancel = nullptr;
    QFrame *PanelNews = nullptr;
    QLabel *ImageNews = nullptr;
    QLabel *LblNews = nullptr;
    QListWidget *ListBoxNews = nullptr;
    QPushButton *BtnClose = nullptr;

    // Closing (Close, Esc, the window's close box) stops a running download
    // and deletes its partial file first.
    void done(int result) override;

private:
    void Refresh();
    void DownloadFinished(TDownloadOutcome outcome);

    TWebUpdate &FUpdate;
};

// The Help menu's Webupdate command: checks the update feed at the address of
// the settings and, when a newer release is offered, shows the update dialog
// modally over parent. Every other outcome ends with its message box.
void ShowWebUpdate(QWidget *parent);
