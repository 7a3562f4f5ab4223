/*
 * Builds a page with buttons and check boxes on the left and two file lists on the right. Each
 * list entry carries its caption as text and its file path as item data; a shared delegate class
 * paints both, and activating an entry emits that path. The constructor creates the widgets
 * without captions, which RetranslateUi fills in, so a language switch runs the same code again.
 * Recent entries are also kept as a copy because their captions have to be rebuilt then, while
 * example entries live only in their list.
 */
#include "app/start_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "app/language.h"
#include "app/mru_list.h"

namespace {

constexpr int PathRole = Qt::UserRole;

// One entry of a file list: the caption, the path below it (also the
// item's data).
void addFileItem(QListWidget *list, const QString &caption, const QString &fileName, int height)
{
    // Constructing the item with the list as parent appends it and makes the list its owner, so
    // entries appear in call order and clear() deletes them.
    auto *item = new QListWidgetItem(caption, list);
    item->setData(PathRole, fileName);
    item->setToolTip(QDir::toNativeSeparators(fileName));
    item->setSizeHint(QSize(0, height));
}

// Draws an entry as its caption over its path in a smaller, dark slate grey
// font; a path too long for the list loses folders in its middle, so the
// file name stays visible.
class TFileItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString caption = opt.text;
        const QString path = QDir::toNativeSeparators(index.data(PathRole).toString());
        // The caption is copied out before the text is cleared. The style then draws only the
        // background, selection and focus, and the two lines are painted over them; with the text
        // left in, the caption would appear twice.
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        // The margins and the row heights given to addFileItem belong together: a row 45 high
        // leaves 45 - 5 - 3 = 37 pixels for the caption, the gap of 2 and the path. A larger font
        // or margin needs taller rows.
        const QRect area = opt.rect.adjusted(6, 5, -6, -3);
        const bool selected = opt.state & QStyle::State_Selected;
        // The view paints its other rows with the same painter, so font and pen must be restored
        // afterwards.
        painter->save();
        QFont captionFont = opt.font;
        captionFont.setBold(true);
        const QFontMetrics captionMetrics(captionFont);
        painter->setFont(captionFont);
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRect(area.left(), area.top(), area.width(), captionMetrics.height()), Qt::AlignLeft,
                          captionMetrics.elidedText(caption, Qt::ElideRight, area.width()));
        QFont pathFont = opt.font;
        pathFont.setPointSizeF(pathFont.pointSizeF() * 0.9);
        const QFontMetrics pathMetrics(pathFont);
        painter->setFont(pathFont);
        // The fixed grey suits the normal background only; a selected row takes the palette's
        // highlighted text colour to stay readable.
        painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText) : QColor(47, 79, 79));
        const int pathTop = area.top() + captionMetrics.height() + 2;
        painter->drawText(QRect(area.left(), pathTop, area.width(), pathMetrics.height()),
                          Qt::AlignLeft, pathMetrics.elidedText(path, Qt::ElideMiddle, area.width()));
        painter->restore();
    }
};

QCommandLinkButton *makeButton(const QString &icon, QWidget *parent)
{
    auto *button = new QCommandLinkButton(parent);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(32, 32));
    // The fixed size keeps the left column the same width whatever the length of the translated
    // texts.
    button->setFixedSize(273, 81);
    return button;
}

// A list with its header line above it.
QWidget *listWithHeader(QLabel *&label, QListWidget *list, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    label = new QLabel(box);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgb(47, 79, 79);"));
    layout->addWidget(label);
    list->setParent(box);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideMiddle);
    layout->addWidget(list, 1);
    return box;
}

} // namespace

TStartPage::TStartPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelWelcome"));
    setAutoFillBackground(true);

    auto *icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/images/ravelin.svg")).pixmap(64, 64));
    LblWelcome = new QLabel(this);
    QFont welcomeFont = LblWelcome->font();
    welcomeFont.setBold(true);
    welcomeFont.setPointSizeF(welcomeFont.pointSizeF() * 1.8);
    LblWelcome->setFont(welcomeFont);
    LblVersion = new QLabel(this);
    LblVersion->setStyleSheet(QStringLiteral("color: palette(dark);"));

    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addStretch();
    titles->addWidget(LblWelcome);
    titles->addWidget(LblVersion);
    titles->addStretch();
    auto *heading = new QHBoxLayout;
    heading->setSpacing(12);
    heading->addWidget(icon);
    heading->addLayout(titles);
    heading->addStretch();

    BtnCreateNewProject = makeButton(QStringLiteral(":/images/mrv/document_empty_32.png"), this);
    BtnOpenOtherProject = makeButton(QStringLiteral(":/images/mrv/folder_document_32.png"), this);
    BtnVisitWebsite = makeButton(QStringLiteral(":/images/mrv/earth_link_32.png"), this);

    CBoxCreatePT = new QCheckBox(this);
    CBoxCreatePT->setChecked(true);
    CboxCreateST = new QCheckBox(this);
    CBoxCreateLT = new QCheckBox(this);

    auto *left = new QVBoxLayout;
    left->setSpacing(8);
    left->addWidget(BtnCreateNewProject);
    left->addWidget(BtnOpenOtherProject);
    left->addWidget(BtnVisitWebsite);
    left->addSpacing(8);
    FNewTests = new QLabel(this);
    left->addWidget(FNewTests);
    left->addWidget(CBoxCreatePT);
    left->addWidget(CboxCreateST);
    left->addWidget(CBoxCreateLT);
    left->addStretch();

    FilesPolyList = new QListWidget;
    FilesPolyList->setObjectName(QStringLiteral("FilesPolyList"));
    ExamplesPolyList = new QListWidget;
    ExamplesPolyList->setObjectName(QStringLiteral("ExamplesPolyList"));
    QWidget *filesBox = listWithHeader(FRecentHeader, FilesPolyList, this);
    FExamplesBox = listWithHeader(FExamplesHeader, ExamplesPolyList, this);

    LblExampleslist = new QLabel(this);
    LblExampleslist->setTextFormat(Qt::RichText);
    LblExampleslist->setAlignment(Qt::AlignRight);
    LblExampleslist->setCursor(Qt::PointingHandCursor);
    // Only a click on the link emits examplesToggled, and it does so after the switch, so the
    // signal carries the new state. A direct call of SetExamplesVisible emits nothing.
    connect(LblExampleslist, &QLabel::linkActivated, this, [this] {
        SetExamplesVisible(!ExamplesVisible());
        emit examplesToggled(ExamplesVisible());
    });

    auto *right = new QVBoxLayout;
    right->setSpacing(12);
    // The lists share the height 3 to 2. When the examples box is hidden the layout gives its
    // share to the recent files; the link stays outside the box so that it can still bring the
    // examples back.
    right->addWidget(filesBox, 3);
    right->addWidget(FExamplesBox, 2);
    right->addWidget(LblExampleslist);

    auto *body = new QHBoxLayout;
    body->setSpacing(28);
    body->addLayout(left);
    body->addLayout(right, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 12);
    layout->setSpacing(20);
    layout->addLayout(heading);
    layout->addLayout(body, 1);

    for (QListWidget *list : {FilesPolyList, ExamplesPolyList}) {
        // The view may take one entry's size for all of them, which holds because each list is
        // filled with a single row height, 45 or 44.
        list->setUniformItemSizes(true);
        // The view does not take ownership of a delegate; the list passed as parent deletes it.
        list->setItemDelegate(new TFileItemDelegate(list));
        connect(list, &QListWidget::itemActivated, this,
                [this](QListWidgetItem *item) { emit fileActivated(item->data(PathRole).toString()); });
    }

    // A widget that was never shown counts as hidden. Without this call ExamplesVisible() would
    // answer false, and RetranslateUi, which passes that answer back, would hide the examples for
    // good.
    SetExamplesVisible(true);
    OnLanguageSwitch(this, [this] { RetranslateUi(); });
}

void TStartPage::RetranslateUi()
{
    LblWelcome->setText(tr("Welcome to Ravelin"));
    BtnCreateNewProject->setText(tr("Create a new Ravelin project"));
    BtnCreateNewProject->setDescription(tr("Start a new project to analyze pumping or slug tests"));
    BtnOpenOtherProject->setText(tr("Open other project..."));
    BtnOpenOtherProject->setDescription(tr("Browse for a file on your computer"));
    BtnVisitWebsite->setText(tr("Website of Ravelin"));
    BtnVisitWebsite->setDescription(tr("Visit the website of Ravelin in the Internet"));
    CBoxCreatePT->setText(tr("Create Pumping Test"));
    CboxCreateST->setText(tr("Create Slug Test"));
    CBoxCreateLT->setText(tr("Create Lugeon Test"));
    FNewTests->setText(tr("A new project starts with:"));
    FRecentHeader->setText(tr("Recent Projects"));
    FExamplesHeader->setText(tr("Example Projects"));
    // Passing the present state back changes no visibility; it only rewrites the link in the new
    // language.
    SetExamplesVisible(ExamplesVisible());
    // The recent entries' captions carry a translated word and a date in the
    // language's form: they are written again in the new language.
    ShowRecentFiles();
}

void TStartPage::SetRecentFiles(const TFileInfolist &files)
{
    FRecentFiles.clear();
    // Walks the given list backwards, since its newest entry is the last: entries 0, 1, 2 are
    // stored as 2, 1, 0. An empty list starts at -1 and stores nothing.
    for (int i = files.Count() - 1; i >= 0; --i)
        FRecentFiles.push_back(files.Item(i));
    ShowRecentFiles();
}

void TStartPage::ShowRecentFiles()
{
    // Clearing deletes the items, so item pointers and the selection do not survive a refill or a
    // language switch.
    FilesPolyList->clear();
    for (const TFileListInfo &info : FRecentFiles)
        addFileItem(FilesPolyList, RecentFileCaption(info), info.Filename, 45);
}

// Replaces the entries in the order given and keeps no copy, so their captions change only with
// another call.
void TStartPage::SetExampleFiles(const TFileInfolist &files)
{
    ExamplesPolyList->clear();
    for (int i = 0; i < files.Count(); ++i)
        addFileItem(ExamplesPolyList, ExampleFileCaption(files.Item(i)), files.Item(i).Filename, 44);
}

void TStartPage::SetVersionText(const QString &text)
{
    LblVersion->setText(text);
}

void TStartPage::SetExamplesVisible(bool visible)
{
    FExamplesBox->setVisible(visible);
    const QString text = visible ? tr("Hide example projects") : tr("Show example projects");
    // The label shows rich text, so the translation is escaped to keep characters such as & or <
    // from being read as markup. The target "#" leads nowhere; it is there to make the label emit
    // linkActivated.
    LblExampleslist->setText(QStringLiteral("<a href=\"#\" style=\"color: navy;\">%1</a>").arg(text.toHtmlEscaped()));
}

bool TStartPage::ExamplesVisible() const
{
    // Asks for the box's own hidden flag. isVisible() would also be false while the page itself is
    // not on screen, and a language switch at that time would then hide the examples.
    return !FExamplesBox->isHidden();
}
