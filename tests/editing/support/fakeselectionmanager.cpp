/*
 * Stands in for a view's selection manager by writing each request it receives from the controller
 * into a log shared with the other manager. setTraceData and setSelectionData pass on to the base
 * class before logging; updateSelection and setEditFocus only keep their argument, and the update
 * calls only log. describe gives the textual form of a selection that both the log and the QTest
 * failure messages use.
 */
#include "fakeselectionmanager.h"

FakeSelectionManager::FakeSelectionManager(const QString& name, QStringList* log,
                                           EditManager* editManager, TraceView* view)
    : SelectionManager(editManager, view), mName(name), mLog(log)
{
}

FakeSelectionManager::~FakeSelectionManager() = default;

// Entries read like "standard updateView", so one log keeps the order of calls across both
// managers.
void FakeSelectionManager::note(const QString& request)
{
    *mLog << mName + QLatin1Char(' ') + request;
}

void FakeSelectionManager::setTraceData(TraceData* data)
{
    SelectionManager::setTraceData(data);
    note(QStringLiteral("setTraceData"));
}

void FakeSelectionManager::setSelectionData(SelectionData selection)
{
    SelectionManager::setSelectionData(selection);
    note(QStringLiteral("setSelectionData ") + describe(selection));
}

void FakeSelectionManager::updateView()
{
    note(QStringLiteral("updateView"));
}

void FakeSelectionManager::updateEditBox()
{
    note(QStringLiteral("updateEditBox"));
}

void FakeSelectionManager::updateSelection(SelectionData selection,
                                           SelectionManager::EFocusMove move)
{
    // Kept here instead of being passed to the base class, unlike setSelectionData.
    mSelection = selection;
    note(QStringLiteral("updateSelection %1 move %2").arg(describe(selection)).arg(int(move)));
}

void FakeSelectionManager::setEditFocus(bool on)
{
    mEditFocus = on;
    note(QStringLiteral("setEditFocus %1").arg(on));
}

QString describe(const SelectionData& s)
{
    // A default-constructed selection prints as "none".
    if (s == SelectionData())
        return QStringLiteral("none");
    // For example, bases 2 to 4 anchored at 2, spanning pixels 34 to 70 with anchor cell 34 to 46,
    // print as "2..4 anchor 2 [34,70] cell [34,46]".
    return QStringLiteral("%1..%2 anchor %3 [%4,%5] cell [%6,%7]")
        .arg(s.firstBase)
        .arg(s.lastBase)
        .arg(s.anchorBase)
        .arg(s.selectionLeft)
        .arg(s.selectionRight)
        .arg(s.anchorCellLeft)
        .arg(s.anchorCellRight);
}
