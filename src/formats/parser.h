#pragma once

#include <QByteArray>
#include <QString>

// Base of the format parsers: the whole file in memory, the name it was opened
// under and whether the subclass constructor read it without failure.
class Parser
{
public:
    Parser(const QByteArray& data, const QString& fileName);
    virtual ~Parser();

    bool isValid() const { return mValid; }
    QString fileName() const { return mFileName; }
    // The bytes the chromatogram was read from (decompressed when the file was gzip).
    const QByteArray& data() const { return mData; }

protected:
    QByteArray mData;
    QString mFileName;
    bool mValid = false;
};
