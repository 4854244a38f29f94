/*
 * Lays out information pages as a two-column grid of key and value labels inside a scroll view.
 * buildPage builds the outer layout, calls the subclass's fillRows (which adds rows through
 * addRow), places the grid in the scroll view, and then sizes the grid and the view against each
 * other. General rows come from the document's info fields. Details rows come from its tags, with
 * a key column as wide as the widest key needs. Scroll bar policies have to be set before
 * buildPage, since it reads the vertical policy.
 */
#include "infopages.h"

#include "tracedata.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Key column width of the General page; the Details page computes its own.
constexpr int KEY_WIDTH = 120;
constexpr int ROW_HEIGHT = 20;

QLabel* makeLabel(const QString& text, const QFont& font, QWidget* parent, bool lightGround)
{
    auto* label = new QLabel(parent);
    // Texts from the file are shown as they are, never as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    // Light rows fill their background with the palette's Light colour, while the other rows keep
    // the default ground.
    if (lightGround) {
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Light));
        label->setPalette(palette);
    }
    return label;
}

} // namespace

CIScrollView::CIScrollView(QWidget* parent) : QScrollArea(parent) {}

CIScrollView::~CIScrollView() = default;

InfoPage::InfoPage(TraceData* data, const QFont& font, QWidget* parent)
    : QWidget(parent), mTraceData(data), mScrollView(new CIScrollView(this)), mGrid(new QWidget),
      mFont(font), mGridLayout(new QGridLayout(mGrid))
{
    mGridLayout->setContentsMargins(0, 0, 0, 0);
    mGridLayout->setSpacing(0);
}

InfoPage::~InfoPage() = default;

QString InfoPage::shownValue(const QString& value)
{
    const QString stripped = value.trimmed();
    return stripped.isEmpty() ? QStringLiteral("n/a") : stripped;
}

void InfoPage::addRow(const QString& key, const QString& value, int keyWidth)
{
    // The first, third, fifth ... row on the light ground.
    const bool light = mRows % 2 == 0;
    QLabel* keyLabel = makeLabel(key.trimmed() + QStringLiteral(":  "), mFont, mGrid, light);
    keyLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    keyLabel->setMinimumHeight(ROW_HEIGHT);
    // Each key label in a page gets the same fixed width, which keeps the key column straight.
    keyLabel->setFixedWidth(keyWidth);
    keyLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    QLabel* valueLabel = makeLabel(shownValue(value), mFont, mGrid, light);
    valueLabel->setMinimumSize(300, ROW_HEIGHT);
    valueLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    mGridLayout->addWidget(keyLabel, mRows, 0);
    mGridLayout->addWidget(valueLabel, mRows, 1);
    ++mRows;
}

void InfoPage::buildPage()
{
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("page1Layout"));
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    layout->addItem(new QSpacerItem(21, 5, QSizePolicy::Fixed, QSizePolicy::Fixed));

    mScrollView->setMinimumSize(400, 20);
    mScrollView->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    mGrid->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    // The call is made from buildPage rather than the constructor, so the subclass override runs.
    fillRows();
    mGrid->resize(mGrid->sizeHint());
    mScrollView->setWidget(mGrid);

    auto* row = new QHBoxLayout;
    row->addWidget(mScrollView);
    layout->addLayout(row);
    layout->addItem(new QSpacerItem(21, 5, QSizePolicy::Fixed, QSizePolicy::Expanding));

    // The view's two frame edges plus the horizontal bar's height. For example, 2 * 1 + 16 = 18
    // pixels around the grid.
    const int frames = 2 * mScrollView->frameWidth();
    const int barHeight = mScrollView->horizontalScrollBar()->sizeHint().height();
    // The minimum height is enlarged only when the grid is shorter than that minimum, so a short
    // page still shows its whole grid above the bar.
    if (mGrid->height() < mScrollView->minimumHeight())
        mScrollView->setMinimumHeight(mGrid->height() + barHeight + frames);
    const int barWidth = mScrollView->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
                             ? mScrollView->verticalScrollBar()->sizeHint().width()
                             : 0;
    // A grid narrower than the view is widened to the view's width minus any vertical bar, so the
    // light rows reach across the view.
    if (mGrid->width() < mScrollView->width()) {
        mGrid->setMinimumWidth(mScrollView->width() - barWidth);
        mGrid->resize(mGrid->sizeHint().expandedTo(mGrid->minimumSize()));
    }
    // The view never grows wider than the grid plus frames and bar, which keeps empty space from
    // showing to the right of the rows.
    mScrollView->setMaximumWidth(mGrid->width() + frames + barWidth);
    updateGeometry();
}

void GeneralInfoPage::fillRows()
{
    // With a null document no rows are added, but the grid and view are still given fixed heights.
    if (mTraceData) {
        for (const InfoField& field : mTraceData->mInfo)
            addRow(field.key, field.value, KEY_WIDTH);
    }
    // Every row shows; the page scrolls only sideways.
    mGrid->resize(mGrid->sizeHint());
    // The grid and the view are fixed at the grid's full height, and the view adds room for the
    // bar and frames.
    mGrid->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    mGrid->setFixedHeight(mGrid->height());
    mScrollView->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    mScrollView->setFixedHeight(mGrid->height()
                                + mScrollView->horizontalScrollBar()->sizeHint().height()
                                + 2 * mScrollView->frameWidth());
}

void DetailsInfoPage::fillRows()
{
    if (!mTraceData)
        return;
    // Keys are measured in the page's font, the same font their labels use.
    const QFontMetrics metrics(mFont);
    int keyWidth = 0;
    for (const auto& entry : mTraceData->mTags) {
        const QString key = QString::fromLatin1(entry.first).trimmed();
        // The widest key and 15 pixels, and room for its colon and spaces.
        keyWidth = std::max({keyWidth, metrics.horizontalAdvance(key) + 15,
                             metrics.horizontalAdvance(key + QStringLiteral(":  "))});
    }
    // The rows come in the iteration order of mTags, and every row uses the one computed key
    // width.
    for (const auto& [key, value] : mTraceData->mTags)
        addRow(QString::fromLatin1(key), QString::fromLatin1(value), keyWidth);
}
