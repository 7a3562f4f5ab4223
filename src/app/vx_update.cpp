/*
 * Checks the update feed and runs the dialog for an offered update. ShowWebUpdate keeps the
 * TWebUpdate on its stack, checks the feed, and builds the dialog only if ReportCheck returns
 * true. The dialog holds no download state: clicks go to the TWebUpdate, whose Changed signal
 * leads back to Refresh, which sets the controls from State. The end of a download arrives
 * separately in DownloadFinished, and closing passes through done, which cancels first.
 */
#include "app/vx_update.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/shell_services.h"
#include "app/version.h"
#include "controls/gui_helpers.h"
#include "model/preferences.h"
#include "platform/app_paths.h"

namespace {

QLabel *BoldLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TVXUpdateDlg::TVXUpdateDlg(TWebUpdate &update, QWidget *parent)
    : QDialog(parent), DownloadFolder(AppPaths::DownloadsFolder()), FUpdate(update)
{
    setWindowTitle(QStringLiteral("Internet-Update"));

    Label2 = new QLabel(QStringLiteral("Diese Programmversion:"), this);
    LblThisVersion = BoldLabel(this);
    Label3 = new QLabel(QStringLiteral("Version auf dem Server:"), this);
    LblServerVersion = BoldLabel(this);
    BtnDownloadUpdate = new QPushButton(QStringLiteral("Download Update"), this);
    MemoUpdate = new QPlainTextEdit(this);
    MemoUpdate->setReadOnly(true);
    ProgressBarDownload = new QProgressBar(this);
    // QProgressBar ignores a value outside its range, so what Refresh takes from ProgressPosition
    // has to lie between 0 and 100.
    ProgressBarDownload->setRange(0, 100);
    LblSpeed = new QLabel(QStringLiteral("Speed of download"), this);
    LblSpeed->setWordWrap(true);
    BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtnClose = new QPushButton(QStringLiteral("Schlie\u00DFen"), this);
    BtnClose->setDefault(true);

    // Picture, heading and list are children of the panel, so Refresh hides them together by
    // hiding the panel.
    PanelNews = new QFrame(this);
    PanelNews->setFrameShape(QFrame::StyledPanel);
    ImageNews = new QLabel(PanelNews);
    ImageNews->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    LblNews = new QLabel(QStringLiteral("News - Anklicken \u00F6ffnet den Browser"), PanelNews);
    ListBoxNews = new QListWidget(PanelNews);
    // Rows follow the order of NewsList and are filled in once. The click handler passes the row
    // number to NewsURL, so sorting or filtering the list box would break the match.
    for (const TNews &news : FUpdate.NewsList())
        ListBoxNews->addItem(news.FText);
    auto *newsText = new QVBoxLayout;
    newsText->addWidget(LblNews);
    newsText->addWidget(ListBoxNews);
    auto *newsLayout = new QHBoxLayout(PanelNews);
    newsLayout->addWidget(ImageNews, 0, Qt::AlignTop);
    newsLayout->addLayout(newsText, 1);

    auto *versions = new QGridLayout;
    versions->addWidget(Label2, 0, 0);
    versions->addWidget(LblThisVersion, 0, 1);
    versions->addWidget(Label3, 1, 0);
    versions->addWidget(LblServerVersion, 1, 1);
    versions->setColumnStretch(1, 1);

    auto *download = new QHBoxLayout;
    download->addWidget(BtnDownloadUpdate);
    download->addStretch(1);

    auto *progress = new QHBoxLayout;
    progress->addWidget(ProgressBarDownload, 1);
    progress->addWidget(BtnCancel);

    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(BtnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(versions);
    layout->addLayout(download);
    layout->addWidget(MemoUpdate, 2);
    layout->addLayout(progress);
    layout->addWidget(LblSpeed);
    layout->addWidget(PanelNews, 1);
    layout->addStretch(0);
    layout->addLayout(closeRow);

    // DownloadFolder is read at the click, so a change made to it after construction still counts.
    connect(BtnDownloadUpdate, &QPushButton::clicked, this, [this] { FUpdate.StartDownload(DownloadFolder); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { FUpdate.Cancel(); });
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ListBoxNews, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const QUrl url = FUpdate.NewsURL(ListBoxNews->row(item));
        if (url.isValid())
            OpenOrSay(url);
    });
    connect(&FUpdate, &TWebUpdate::Changed, this, &TVXUpdateDlg::Refresh);
    connect(&FUpdate, &TWebUpdate::DownloadFinished, this, &TVXUpdateDlg::DownloadFinished);

    resize(500, 460);
    // The feed check ran before Changed was connected, so the first display has to be asked for
    // here.
    Refresh();
}

void TVXUpdateDlg::Refresh()
{
    const TUpdateState state = FUpdate.State();
    // Each state except Created counts as offered, so versions and news stay visible during and
    // after a download.
    const bool offered = state != TUpdateState::Created;
    const bool downloading = state == TUpdateState::Downloading;

    LblThisVersion->setText(FUpdate.ThisVersionText());
    Label3->setVisible(offered);
    LblServerVersion->setVisible(offered);
    LblServerVersion->setText(offered ? FUpdate.ServerVersionText() : QString());
    BtnDownloadUpdate->setVisible(offered);
    BtnDownloadUpdate->setText(FUpdate.DownloadCaption());
    BtnDownloadUpdate->setEnabled(!downloading);
    MemoUpdate->setVisible(offered);
    // Filled only while empty: Refresh runs again on each Changed, and setting the text anew would
    // throw away the user's scroll position and selection.
    if (offered && MemoUpdate->toPlainText().isEmpty())
        MemoUpdate->setPlainText(FUpdate.MemoLines().join(QLatin1Char('\n')));
    PanelNews->setVisible(offered && !FUpdate.NewsList().empty());

    ProgressBarDownload->setVisible(downloading);
    ProgressBarDownload->setValue(FUpdate.ProgressPosition());
    BtnCancel->setVisible(downloading);
    BtnCancel->setEnabled(downloading);
    // The speed line outlives the progress bar and Cancel button, so its last text can still be
    // read in the Finished state.
    LblSpeed->setVisible(downloading || state == TUpdateState::Finished);
    LblSpeed->setText(FUpdate.SpeedText());
}

void TVXUpdateDlg::DownloadFinished(TDownloadOutcome outcome)
{
    // Opens the folder that holds the file, not the file itself: for /home/u/Downloads/setup it is
    // /home/u/Downloads. Other outcomes open nothing.
    if (outcome == TDownloadOutcome::Completed)
        OpenOrSay(QUrl::fromLocalFile(QFileInfo(FUpdate.TargetFile()).absolutePath()));
}

void TVXUpdateDlg::done(int result)
{
    // QDialog's accept and reject both end in done, so this one override covers the different ways
    // of closing. Cancel is called whatever the state.
    FUpdate.Cancel();
    QDialog::done(result);
}

void ShowWebUpdate(QWidget *parent)
{
    TWebUpdate update(UpdateFeedURL);
    const TVersionInfo &info = ApplicationVersionInfo();
    // Has to come before CheckFeed. An invalid reader would give version 0, so it is not passed
    // on.
    if (info.Valid())
        update.SetRunningVersion(ravelin::applicationTitle(), info.FileVersion());
    TCheckResult result;
    {
        // The block ends the cursor object's life before ReportCheck or the dialog waits for the
        // user.
        TMyCursor cursor(Qt::WaitCursor);
        result = update.CheckFeed();
    }
    if (!update.ReportCheck(result))
        return;
    // Declared after update and so destroyed before it, as the dialog's reference requires.
    TVXUpdateDlg dialog(update, parent);
    dialog.exec();
}
