#pragma once

#include "parser.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <variant>
#include <vector>

class EsdParser;

// One field of the ESD header: where it lies in the 632-byte record, what it
// holds and, once read, its value. Type codes: 1 characters, 25 unsigned
// bytes, 28 32-bit integers, 36 32-bit floats, 45 32-bit words, 46 32-bit
// times (seconds since 1970).
struct EsdField
{
    // Nothing read yet; a text (type 1, count above 1, the count bytes as
    // stored); one value; or a vector of count values.
    using Value = std::variant<std::monostate, QByteArray, unsigned char, int, float,
                               std::vector<unsigned char>, std::vector<int>, std::vector<float>>;

    quint16 mOffset = 0;
    quint8 mCount = 0;
    quint32 mType = 0;
    QByteArray mName;
    Value mValue;
};

// The fixed header of an ESD chromatogram file: a 632-byte record at the end
// of the file, marked by "ESD1" 182 bytes before the end, big- or
// little-endian as a whole.
class EsdHeader
{
public:
    static constexpr int kSize = 632;
    static constexpr int kFieldCount = 54;

    // Reads every field of the file's header. On failure the values read so
    // far are freed, the owner's valid flag is cleared and the failure leaves
    // as DataAccessException (any read outside the file, a file shorter than
    // the header, no "ESD1" mark) or as a plain std::exception. A little-endian
    // header sets the owner's reversed-byte-order flag.
    EsdHeader(const QByteArray& data, EsdParser* owner);

    // Adds one (name, text) pair per field; a name already present keeps its text.
    void formatFields(std::map<QByteArray, QByteArray>& out) const;
    // Drops every value read.
    void freeValues();

    const EsdField& field(int index) const { return mFields[index]; }

private:
    void read(const QByteArray& data, EsdParser* owner);

    EsdField mFields[kFieldCount];
};

// The owner of an ESD header: the file's bytes and whether the header was
// stored little-endian. ESD files are not opened as chromatograms.
class EsdParser : public Parser
{
public:
    // Reads the header; throws as EsdHeader does.
    EsdParser(const QByteArray& data, const QString& fileName);
    ~EsdParser() override;

    bool reversedByteOrder() const { return mReversedByteOrder; }
    const EsdHeader& header() const { return *mHeader; }

private:
    friend class EsdHeader;

    bool mReversedByteOrder = false;
    std::unique_ptr<EsdHeader> mHeader;
};
