#pragma once
// The start page (PanelWelcome) that the main window shows while no project
// is open: welcome line and version, the buttons for a new and another
// project, the tests of a new project, and the lists of recent and example
// projects. The lists are filled by their owners; the page only lays them out.
#include <QWidget>
#include <vector>

#include "app/mru_list.h"

class QCheckBox;
class QCommandLinkButton;
class QLabel;
class QListWidget;

class TStartPage : public QWidget {
    Q_OBJECT
public:
    explicit TStartPage(QWidget *parent = nullptr);

    void SetVersionText(const QString &text);
    // Shows or hides the example list and names the other choice on the link.
    void SetExamplesVisible(bool visible);
    bool ExamplesVisible() const;
    // Fills the lists: recent files newest first, examples in list order;
    // each entry shows its caption over its path.
    void SetRecentFiles(const TFileInfolist &files);
    void SetExampleFiles(const TFileInfolist &files);

    QLabel *LblWelcome;
    QLabel *LblVersion;
    QCommandLinkButton *BtnCreateNewProject;
    QCommandLinkButton *BtnOpenOtherProject;
    QCommandLinkButton *BtnVisitWebsite;
    QCheckBox *CBoxCreatePT;
    QCheckBox *CboxCreateST;
    QCheckBox *CBoxCreateLT;
    QListWidget *FilesPolyList;
    QListWidget *ExamplesPolyList;
    QLabel *LblExampleslist;

signals:
    // The user asked to show or hide the example list.
    void examplesToggled(bool visible);
    // An entry of either list was double-clicked (or chosen with Enter).
    void fileActivated(const QString &fileName);

private:
    // The texts in the current language.
    void RetranslateUi();
    // Fills the recent list from FRecentFiles, captioned in the current language.
    void ShowRecentFiles();

    QWidget *FExamplesBox;
    QLabel *FNewTests, *FRecentHeader, *FExamplesHeader;
    // The recent entries shown, newest first.
    std::vector<TFileListInfo> FRecentFiles;
};
