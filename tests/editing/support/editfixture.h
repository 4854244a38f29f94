#pragma once

#include "editmanager.h"
#include "fakeselectionmanager.h"
#include "fakeservices.h"
#include "selectiondata.h"
#include "tracedata.h"
#include "traceviewstandard.h"
#include "traceviewwrapped.h"

#include <QAction>
#include <QByteArray>
#include <QStringList>

#include <memory>
#include <vector>

// Selections in failure messages of QCOMPARE.
char* toString(const SelectionData& selection);

namespace edittest {

// A document of the given bases ('_' deleted), one peak every 12 scans from
// scan 10, read from "/data/run/sample.ab1"; qualities when given.
std::unique_ptr<TraceData> makeDocument(const QByteArray& bases,
                                        const std::vector<unsigned char>& qualities = {});

// A selection as "-" (empty), "F" (single base) or "F..L", in screen order.
QString selectionText(const SelectionData& selection);

// The edit statuses of a document as text: ' ', 'R' or 'I' per base.
QByteArray statuses(const TraceData& data);

// An edit controller with its document, the main window's thirteen edit
// actions (all enabled at start), fake services and two recording selection
// managers serving two (never shown) views; the standard view is current.
struct EditFixture
{
    explicit EditFixture(const QByteArray& bases,
                         const std::vector<unsigned char>& qualities = {});
    ~EditFixture();

    // Makes a selection current as a press or a drag would: from first to
    // last (-1: a single base) in screen order of the direction shown.
    void select(int first, int last = -1);
    // The enabled state of the eight selection actions as a text of 0s and
    // 1s: copy, paste, insert, delete, uppercase, lowercase, N's, X's.
    QByteArray selectionActionStates() const;
    // The status text last shown (empty when none was).
    QString status() const;

    FakeServices services;
    TraceViewStandard standardView;
    TraceViewWrapped wrappedView;
    std::unique_ptr<TraceData> document;
    QAction copy, paste, insert, remove, selectAll, uppercase, lowercase, replaceNs, replaceXs,
        undo, redo, revert, viewSequence;
    QStringList log;
    EditManager manager;
    FakeSelectionManager* standard = nullptr;
    FakeSelectionManager* wrapped = nullptr;
};

} // namespace edittest
