/*
 * Shows a column of panels, one per named import setting, and turns files dropped on them into
 * signals. LoggerSettingNames reads the names from the settings file, and BuildPanels makes a
 * panel for each. A panel narrows the drop down to local files and emits FilesDropped; the group
 * passes that on as LoggerFileDropped together with the panel, whose Caption() tells the receiver
 * which setting to use. The group keeps no list of its own: the panels are its direct child
 * widgets.
 */
#include "datapages/drop_zone.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLocale>
#include <QMimeData>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "datapages/test_page_logic.h"
#include "model/date_text.h"
#include "platform/ini_file.h"

QStringList LoggerSettingNames(const QString &iniFile)
{
    if (iniFile.isEmpty() || !QFile::exists(iniFile))
        return {};
    return TIniFile(iniFile).ReadSections();
}

QString DropzoneCaption(bool useTestTime, bool hasTest, TDateTime testStart)
{
    // Without test time the caption names the first line, whatever hasTest says; testStart is read
    // only when both flags are true.
    if (!useTestTime)
        return QStringLiteral("<FONT face=\"Segoe UI\"><B>%1</B><BR>%2<BR>%3</FONT>")
            .arg(QObject::tr("Dropzone"), QObject::tr("Importing starts at"), QObject::tr("first line"));
    if (!hasTest)
        return QStringLiteral("<FONT face=\"Segoe UI\"><B>%1</B></FONT>").arg(QObject::tr("Dropzone"));
    const QDateTime start(DateOfDateTime(testStart), TimeOfDateTime(testStart));
    return QStringLiteral("<FONT face=\"Segoe UI\"><B>%1</B><BR>%2<BR>%3</FONT>")
        .arg(QObject::tr("Dropzone"), QObject::tr("Importing starts at"),
             ShortDateTimeText(start));
}

// ---------------------------------------------------------------------------
// TDropZonePanel

TDropZonePanel::TDropZonePanel(const QString &setting, QWidget *parent) : QLabel(parent), FSetting(setting)
{
    setObjectName(QStringLiteral("DropZonePanel"));
    setAcceptDrops(true);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setTextFormat(Qt::RichText);
    // The label shows rich text, so the name is escaped: a setting called "A<B" would otherwise be
    // read as the start of a tag.
    setText(QStringLiteral("<P align=\"center\"><IMG src=\":/images/mrv/cabinet_flash_16.png\" "
                           "style=\"vertical-align: middle\"> %1</P>")
                .arg(setting.toHtmlEscaped()));
    setMinimumHeight(40);
    setStyleSheet(QStringLiteral("#DropZonePanel { background: rgb(220, 220, 220); color: black; "
                                 "border: 1px solid rgb(190, 190, 190); padding: 4px; }"));
}

namespace {

bool HasFiles(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return false;
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile())
            return true;
    return false;
}

} // namespace

void TDropZonePanel::dragEnterEvent(QDragEnterEvent *event)
{
    // Only file drops count; anything else is refused at the border.
    if (HasFiles(event->mimeData()))
        event->acceptProposedAction();
}

void TDropZonePanel::dragMoveEvent(QDragMoveEvent *event)
{
    if (HasFiles(event->mimeData()))
        event->acceptProposedAction();
}

void TDropZonePanel::dropEvent(QDropEvent *event)
{
    if (!HasFiles(event->mimeData()))
        return;
    QStringList files;
    // A mixed drop of a file and a web link passes on the file alone. HasFiles has made sure that
    // the list does not end up empty.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    // Accepted before the signal goes out: directly connected receivers run inside the emit and
    // may call BuildPanels, which takes this panel out of the group.
    event->acceptProposedAction();
    emit FilesDropped(files);
}

// ---------------------------------------------------------------------------
// TDropZoneGroup

TDropZoneGroup::TDropZoneGroup(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("DropZoneGroup"));
    setToolTip(tr("drop a logger file on a settings panel to import"));
    setStyleSheet(QStringLiteral("#DropZoneGroup { background: white; }"));
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    CaptionBar = new QLabel(this);
    CaptionBar->setTextFormat(Qt::RichText);
    CaptionBar->setAlignment(Qt::AlignCenter);
    // 36 pixels at 96 dots per inch, scaled to the screen.
    const double dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    // At 144 dots per inch this gives 36 * 144 / 96 = 54 pixels.
    CaptionBar->setMinimumHeight(qRound(36 * dpi / 96.0));
    layout->addWidget(CaptionBar);
    // The panels have a layout of their own, so that rebuilding them leaves the caption bar above
    // and the stretch below in place.
    FPanels = new QVBoxLayout;
    FPanels->setSpacing(6);
    layout->addLayout(FPanels);
    layout->addStretch(1);
    setMinimumWidth(150);
}

void TDropZoneGroup::BuildPanels(const QStringList &names)
{
    // Panels() returns a separate list, so taking panels from the group inside the loop does not
    // disturb the loop.
    for (TDropZonePanel *panel : Panels()) {
        FPanels->removeWidget(panel);
        panel->deleteLater();
        // Gone from the list at once, though deleted later: a drop handler
        // may be running on it.
        panel->setParent(nullptr);
    }
    for (const QString &name : names) {
        auto *panel = new TDropZonePanel(name, this);
        connect(panel, &TDropZonePanel::FilesDropped, this,
                [this, panel](const QStringList &files) { emit LoggerFileDropped(panel, files); });
        FPanels->addWidget(panel);
    }
}

QList<TDropZonePanel *> TDropZoneGroup::Panels() const
{
    // A panel whose parent was set to null is no longer found here, even while its deletion is
    // still pending.
    return findChildren<TDropZonePanel *>(Qt::FindDirectChildrenOnly);
}

void TDropZoneGroup::SetCaption(const QString &html) { CaptionBar->setText(html); }
