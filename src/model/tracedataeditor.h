#pragma once

#include <QChar>
#include <QPointer>
#include <QString>

class TraceData;

// The only code that changes a document's bases after loading. Every primitive
// keeps all per-base parts of the document in step.
class TraceDataEditor
{
public:
    explicit TraceDataEditor(TraceData* data);
    virtual ~TraceDataEditor();

    // Insert a base (its Latin-1 code) beside the existing base at index, with
    // status 'I', quality 10 and a peak on the boundary of that base's cell,
    // clamped to the traces. Returns the new base's peak; -1, and nothing
    // changes, when index is not a base or the document is full.
    int insertBaseBefore(short index, const QChar& base);
    int insertBaseAfter(short index, const QChar& base);
    // Replace count bases from start by the Latin-1 form of text ('_' deletes);
    // a redo stacks one replacement on each base that was not inserted, an undo
    // takes one back. Nothing changes unless start .. start + count - 1 are
    // bases and text has exactly count characters.
    void replaceBases(short start, short count, const QString& text, bool undo);
    // Remove the base at index from every per-base array (takes back an
    // insertion); nothing changes when index is not a base.
    void deleteBase(short index);

private:
    QPointer<TraceData> mData;
};
