#pragma once
// The drop zones of the water-level page: one panel per named logger import
// setting, in a column at the page's right edge. A logger file dropped on a
// panel is imported with that panel's setting, without the wizard.
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QStringList>

#include "model/mrv_types.h"

class QVBoxLayout;

// The names of the import settings kept in the logger settings file, in
// the file's order; none when the file does not exist.
QStringList LoggerSettingNames(const QString &iniFile);

// The caption of the drop-zone column: where drop-zone imports start
// counting time. hasTest false: no project or no active test.
QString DropzoneCaption(bool useTestTime, bool hasTest, TDateTime testStart);

// One panel: the logger icon and the setting's name; it takes dropped files.
class TDropZonePanel : public QLabel {
    Q_OBJECT
public:
    TDropZonePanel(const QString &setting, QWidget *parent = nullptr);
    // The name of the setting the panel imports with.
    const QString &Caption() const { return FSetting; }

signals:
    // Files were dropped on the panel (local paths; any number).
    void FilesDropped(const QStringList &files);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QString FSetting;
};

// The column of panels under a caption bar.
class TDropZoneGroup : public QFrame {
    Q_OBJECT
public:
    explicit TDropZoneGroup(QWidget *parent = nullptr);
    // Removes every panel and adds one per name, in order.
    void BuildPanels(const QStringList &names);
    QList<TDropZonePanel *> Panels() const;
    // The caption bar's rich text.
    void SetCaption(const QString &html);
    QLabel *CaptionBar;

signals:
    // Files were dropped on panel.
    void LoggerFileDropped(TDropZonePanel *panel, const QStringList &files);

private:
    QVBoxLayout *FPanels;
};
