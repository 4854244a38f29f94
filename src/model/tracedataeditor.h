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

    int insertBaseBefore(short index, const QChar& base);
    int insertBaseAfter(short index, const QChar& base);
    void replaceBases(short start, short count, const QString& text, bool undo);
    void deleteBase(short index);

private:
    QPointer<TraceData> mData;
};
