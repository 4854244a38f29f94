/*
 * Builds a document from a base string and wires an edit controller to two recording selection
 * managers, with helpers that turn selections and edit statuses into short text for comparisons.
 * The constructor hands both fake managers to the controller but keeps raw pointers, so tests can
 * reach them while the controller owns them. It then loads the document, empties the undo stack,
 * refreshes the actions and clears the shared log, so that a test sees only the requests it
 * causes.
 */
#include "editfixture.h"

#include "fakechromat.h"
#include "selectionmodel.h"

char* toString(const SelectionData& selection)
{
    // QTest frees the returned string with delete[], so it must be a qstrdup copy and not a
    // pointer into a temporary.
    return qstrdup(qPrintable(describe(selection)));
}

namespace edittest {

std::unique_ptr<TraceData> makeDocument(const QByteArray& bases,
                                        const std::vector<unsigned char>& qualities)
{
    // The file name and qualities are set on the chromat before the document is built from it.
    auto chromat = FakeChromat::make(bases);
    chromat->fileName = QStringLiteral("/data/run/sample.ab1");
    chromat->qualities = qualities;
    return std::make_unique<TraceData>(chromat.get());
}

QString selectionText(const SelectionData& s)
{
    // Examples: an empty selection gives "-", a single base 7 gives "7", and bases 3 to 5 give
    // "3..5".
    if (s.isEmpty())
        return QStringLiteral("-");
    if (!s.isRange())
        return QString::number(s.firstBase);
    return QStringLiteral("%1..%2").arg(s.firstBase).arg(s.lastBase);
}

QByteArray statuses(const TraceData& data)
{
    QByteArray text;
    // One character per base, in document order; a four-base document whose third base was
    // inserted reads "  I ".
    for (const EditStatus& s : data.mEditStatus)
        text += s.status;
    return text;
}

// The views and services are declared before the controller, so they already exist when it is
// constructed with their addresses.
EditFixture::EditFixture(const QByteArray& bases, const std::vector<unsigned char>& qualities)
    : document(makeDocument(bases, qualities)),
      manager(&services, &standardView, &wrappedView)
{
    auto standardManager = std::make_unique<FakeSelectionManager>(QStringLiteral("standard"),
                                                                  &log, &manager, &standardView);
    auto wrappedManager = std::make_unique<FakeSelectionManager>(QStringLiteral("wrapped"), &log,
                                                                 &manager, &wrappedView);
    // The raw pointers are taken before the move, because the unique_ptrs are empty afterwards.
    standard = standardManager.get();
    wrapped = wrappedManager.get();
    manager.setSelectionManagers(std::move(standardManager), std::move(wrappedManager));
    manager.setEditActions(&copy, &paste, &insert, &remove, &selectAll, &uppercase, &lowercase,
                           &replaceNs, &replaceXs, &undo, &redo, &revert, &viewSequence);
    manager.setTraceData(document.get());
    // Loading the document could leave steps on the undo stack; clearing it means tests start with
    // nothing to undo.
    manager.undoStack()->clear();
    manager.updateActions();
    // The setup's own requests are dropped from the log here.
    log.clear();
}

EditFixture::~EditFixture() = default;

void EditFixture::select(int first, int last)
{
    // The selection is built in the direction the controller currently shows, so first and last
    // are screen positions.
    const int dir = manager.direction();
    SelectionData s = singleBaseSelection(document.get(), short(first), dir);
    if (last >= 0) {
        int left, right;
        // The screen cell of the last base gives the pixel bounds that the extended selection
        // needs.
        screenCell(document.get(), short(last), dir, left, right);
        // Passing true extends the selection from first to last; with last left at -1 it stays a
        // single base.
        s = makeSelection(s, short(last), left, right, true, dir);
    }
    manager.onSelectionChanged(s, SelectionManager::eNoMove);
}

QByteArray EditFixture::selectionActionStates() const
{
    QByteArray states;
    // The order matches selectionActionStates' documented text; Select All, Undo, Redo, Revert and
    // Sequence are not part of it. For example, "11000000" means only Copy and Paste are enabled.
    for (const QAction* a : {&copy, &paste, &insert, &remove, &uppercase, &lowercase,
                             &replaceNs, &replaceXs})
        states += a->isEnabled() ? '1' : '0';
    return states;
}

QString EditFixture::status() const
{
    // Returns the newest message, or a null QString when none was shown.
    return services.statusMessages.isEmpty() ? QString() : services.statusMessages.last();
}

} // namespace edittest
