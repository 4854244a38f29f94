/*
 * Builds the modal chromatogram information dialog as tabbed pages over a TraceData, and maps text
 * selections on the sequence page back to base positions. For each page the constructor sets the
 * scroll bar policies first and then calls buildPage, so the page is sized under those policies.
 * onSequenceSelectionChanged removes the spaces of the shown text from the character offsets and,
 * in the reverse direction, mirrors them before emitting sequenceTextSelected. exec goes through
 * the modal seam when a handler is set.
 */
#include "chromatinfodlog.h"

#include "appservices.h"
#include "infopages.h"
#include "sequenceinfopage.h"
#include "tracedata.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

// Counts the spaces in [from, to). Both ends are clamped into the text and to is never below from,
// so an offset of -1 or one past the end yields a count instead of an out-of-range read.
int spacesIn(const QString& text, int from, int to)
{
    from = std::clamp(from, 0, int(text.size()));
    to = std::clamp(to, from, int(text.size()));
    return int(std::count(text.cbegin() + from, text.cbegin() + to, QLatin1Char(' ')));
}

} // namespace

ChromatInfoDlog::ChromatInfoDlog(TraceData* data, AppServices* window, int firstBase, int lastBase,
                                 int direction)
    : QDialog(window ? window->mainWindowWidget() : nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      mTraceData(data)
{
    setModal(true);
    // With a null document the constructor stops here, with no layout and no pages. mSequencePage
    // stays null, and showEvent and the selection slot check for that.
    if (!data)
        return;
    if (window && window->appFont())
        setFont(*window->appFont());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    setMinimumSize(430, 450);
    // Only the file name part of the stored path goes into the title.
    setWindowTitle(QStringLiteral("Chromatogram Info - ")
                   + QFileInfo(data->mInfo[INFO_FILENAME].value).fileName());

    auto* layout = new QVBoxLayout(this);
    mTabs = new QTabWidget(this);
    layout->addWidget(mTabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);

    mSequencePage = new SequenceInfoPage(data, direction, mTabs);
    mTabs->addTab(mSequencePage, QStringLiteral("Sequence"));
    mSequencePage->mScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mSequencePage->mScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mSequencePage->buildPage(firstBase, lastBase);
    connect(mSequencePage->mTextBox, &QTextEdit::selectionChanged, this,
            &ChromatInfoDlog::onSequenceSelectionChanged);

    mGeneralPage = new GeneralInfoPage(data, font(), mTabs);
    mTabs->addTab(mGeneralPage, QStringLiteral("General"));
    // The vertical policy is set before buildPage because buildPage reads it: AlwaysOff here means
    // no width is reserved for a vertical bar.
    mGeneralPage->mScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mGeneralPage->mScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mGeneralPage->buildPage();

    // The Details tab is added only when the document has tags, so mDetailsPage can stay null.
    if (!data->mTags.empty()) {
        mDetailsPage = new DetailsInfoPage(data, font(), mTabs);
        mTabs->addTab(mDetailsPage, QStringLiteral("Details"));
        CIScrollView* view = mDetailsPage->mScrollView;
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        mDetailsPage->buildPage();
        updateGeometry();
        // A short parameter list keeps its own height.
        if (mDetailsPage->mGrid->height() < mGeneralPage->mGrid->height()) {
            view->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
            view->setFixedHeight(mDetailsPage->mGrid->height()
                                 + view->horizontalScrollBar()->sizeHint().height()
                                 + 2 * view->frameWidth());
        }
    }
    updateGeometry();
    mSequencePage->mTextBox->setFocus();
}

ChromatInfoDlog::~ChromatInfoDlog() = default;

int ChromatInfoDlog::exec()
{
    // A test handler, when one is set, answers in place of the real modal loop and its result is
    // returned.
    if (const Seam::Handler& handler = Seam::handler())
        return handler(*this);
    return QDialog::exec();
}

void ChromatInfoDlog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!mSequencePage)
        return;
    // Scrolling to the selection happens after the show, when the widgets have their geometry.
    mSequencePage->mScrollView->setFocus();
    mSequencePage->mTextBox->setFocus();
    mSequencePage->scrollToSelection();
}

void ChromatInfoDlog::onSequenceSelectionChanged()
{
    if (!mSequencePage || !mSequencePage->mTextBox)
        return;
    const QTextCursor cursor = mSequencePage->mTextBox->textCursor();
    // -1 marks no selection. The offsets then stay -1, both space counts are 0, and the signal
    // carries start -1 with count 0.
    int startIndex = -1;
    int endIndex = -1;
    if (cursor.hasSelection()) {
        startIndex = cursor.selectionStart();
        endIndex = cursor.selectionEnd();
    }
    // Spaces before the selection and inside it are no bases.
    const QString text = mSequencePage->mTextBox->toPlainText();
    // For the text "ACGTA CGTAC" with characters 4 to 8 ("A CG") selected, spacesBefore is 0 and
    // spacesInside is 1. That gives start 4, end 7 and a count of 3.
    const int spacesBefore = startIndex > 0 ? spacesIn(text, 0, startIndex) : 0;
    const int spacesInside = startIndex >= 0 ? spacesIn(text, startIndex, endIndex) : 0;
    int start = startIndex - spacesBefore;
    int end = endIndex - spacesBefore - spacesInside;
    // In the reverse direction the positions are mirrored. With 10 bases, start 4 becomes 5 and
    // end 7 becomes 2, and std::abs still gives a count of 3.
    if (mSequencePage->mDirection == 1) {
        const int count = mSequencePage->baseCount();
        start = count - start - 1;
        end = count - end - 1;
    }
    emit sequenceTextSelected(start, std::abs(end - start));
}
