// The sequence search of the edit controller: the search box's expression
// over the sequence as shown, from the current selection on.

#include "editmanager.h"

#include "constants.h"
#include "errordlog.h"
#include "pagecontrols.h"
#include "selectionmodel.h"
#include "sequencesearch.h"
#include "tracedata.h"

#include <QRegularExpression>

namespace {

void showMessage(const QString& text)
{
    ErrorDlog(text).exec();
}

// Where a search starts in the shown text of `length` letters, from the
// selection: forward from `forwardFrom`, backward from `backwardFrom`; at the
// end or the beginning when the selection already reaches it on screen.
struct SearchStart
{
    bool selected = false;
    int forwardFrom = 0;
    bool atEnd = false;
    int backwardFrom = 0;
    bool atBeginning = false;
};

// The bases that are not deleted and stand on screen before a selection whose
// bases are all deleted.
int keptBasesBefore(const TraceData& data, const SelectionData& selection, int dir)
{
    if (dir != REVERSE_COMPLEMENT)
        return selection.lowBase() - data.deletedCount(0, selection.lowBase());
    const int len = int(data.mBases.size());
    const int after = selection.highBase() + 1;
    return len - after - data.deletedCount(after, len);
}

} // namespace

void EditManager::onSearchSequenceEntered(SequenceSearchBox* box, bool forward)
{
    const TraceData* data = mTraceData;
    if (!data || !box)
        return;
    // The whole pattern is upper-cased, escapes included, as the text is.
    const QRegularExpression expression(box->text().toUpper());
    const QString text = searchText(*data, mDirection);
    const int length = int(text.size());

    SearchStart start;
    start.backwardFrom = length;
    short firstPos, firstNumber, lastPos, lastNumber;
    if (getSelectedRange(firstPos, firstNumber, lastPos, lastNumber)) {
        // Base numbers in screen order, 1-based.
        int first = firstNumber, last = lastNumber;
        if (mDirection == REVERSE_COMPLEMENT) {
            first = length - first + 1;
            last = length - last + 1;
        }
        start = {true, first, last == length, first - 2, first == 1};
    } else if (!mSelection.isEmpty() && isSelectionValid(mSelection, data)) {
        // Only deleted bases are selected: the search starts from their place
        // on screen, between the bases before and after it.
        const int before = keptBasesBefore(*data, mSelection, mDirection);
        start = {true, before, before == length, before - 1, before == 0};
    }

    if (!expression.isValid()) {
        showMessage(QStringLiteral("Sorry, your search expression is invalid.\n"
                                   "Please try again."));
        return;
    }
    expression.optimize();

    SearchHit hit;
    const bool searched = forward ? !start.atEnd : !start.atBeginning;
    if (searched)
        hit = forward ? findForward(expression, text, start.forwardFrom)
                      : findBackward(expression, text, start.backwardFrom);
    if (hit.position >= 0) {
        const int position =
            mDirection == REVERSE_COMPLEMENT ? length - hit.position - 1 : hit.position;
        onSequenceTextSelected(position, hit.length);
    } else {
        if (!start.selected)
            showMessage(QStringLiteral("Pattern not found."));
        else if (forward)
            showMessage(searched ? QStringLiteral("Pattern not found through end of file.")
                                 : QStringLiteral("End of file."));
        else
            showMessage(searched ? QStringLiteral("Pattern not found through beginning of file.")
                                 : QStringLiteral("Beginning of file."));
        clearSelection();
    }
    box->setFocus();
}
