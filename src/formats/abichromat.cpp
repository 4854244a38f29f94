/*
 * Answers the chromatogram queries for ABIF files by reading named tags through the AbiParser held
 * as the base's parser. Each getter turns into a tag key of four letters and a number. It then
 * asks the parser for text, an array of 16-bit values or bytes, or a date and time. Without a
 * parser nothing is read. The four dye traces are found through the dye order tag FWO_1, whose
 * letter positions select the DATA tag numbers. Signal strengths and run start and stop combine
 * several tags into one text.
 */
#include "abichromat.h"

#include "abiparser.h"
#include "filetypes.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// A key naming a tag, without a copy of its bytes.
QByteArray tag(const char* key)
{
    // fromRawData shares the bytes, so key must outlive the returned array; the string literals
    // passed here do.
    return QByteArray::fromRawData(key, qsizetype(std::strlen(key)));
}

// The key of trace tag DATA<number>, written into the caller's buffer.
QByteArray dataKey(char (&buffer)[16], int number)
{
    std::memcpy(buffer, "DATA", 4);
    // Four letters plus at most 11 characters of an int fit the 16 bytes; e.g. 10 gives DATA10.
    const char* end = std::to_chars(buffer + 4, buffer + sizeof buffer, number).ptr;
    // The key points into buffer, so callers declare the buffer in their own frame for the
    // duration of the read.
    return QByteArray::fromRawData(buffer, end - buffer);
}

} // namespace

AbiChromat::AbiChromat(Parser* parser) : Chromat(parser) {}

bool AbiChromat::isAbif(const QByteArray& data)
{
    // Files of 255 bytes or fewer are refused before the check at offset 128, which reads bytes
    // 128 to 131.
    if (data.size() <= 255)
        return false;
    const char* bytes = data.constData();
    return std::memcmp(bytes, "ABIF", 4) == 0 || std::memcmp(bytes + 128, "ABIF", 4) == 0;
}

const AbiParser* AbiChromat::abi() const
{
    return static_cast<const AbiParser*>(mParser);
}

QByteArray AbiChromat::text(const char* key) const
{
    return mParser ? abi()->tagAsText(tag(key)) : QByteArray();
}

QByteArray AbiChromat::getTypeName() const
{
    return FILE_TYPE_ABIF;
}

int AbiChromat::dataTagIndex(char base, bool analysed) const
{
    // e.g. FWO_1 "GATC" and base 'A' give position 1, so DATA10 for the analysed trace and DATA2
    // for the raw one.
    const int position = int(text("FWO_1").indexOf(base));
    if (position < 0)
        return NO_TRACE;
    return position + (analysed ? 9 : 1);
}

QByteArray AbiChromat::dataTagNumber(char base, bool analysed) const
{
    const int number = dataTagIndex(base, analysed);
    return number == NO_TRACE ? QByteArray() : QByteArray::number(number);
}

void AbiChromat::analysedTrace(char base, std::vector<unsigned short>& out) const
{
    char key[16];
    // Without a parser or a DATA tag for the base, out keeps what the caller passed.
    const int number = mParser ? dataTagIndex(base, true) : NO_TRACE;
    if (number != NO_TRACE)
        abi()->readShortArray(dataKey(key, number), out);
}

void AbiChromat::rawTrace(char base, std::vector<short>& out) const
{
    char key[16];
    const int number = mParser ? dataTagIndex(base, false) : NO_TRACE;
    if (number != NO_TRACE)
        abi()->readRawTrace(dataKey(key, number), out);
}

void AbiChromat::getTraceA(std::vector<unsigned short>& out) const { analysedTrace('A', out); }
void AbiChromat::getTraceG(std::vector<unsigned short>& out) const { analysedTrace('G', out); }
void AbiChromat::getTraceC(std::vector<unsigned short>& out) const { analysedTrace('C', out); }
void AbiChromat::getTraceT(std::vector<unsigned short>& out) const { analysedTrace('T', out); }
void AbiChromat::getRawTraceA(std::vector<short>& out) const { rawTrace('A', out); }
void AbiChromat::getRawTraceG(std::vector<short>& out) const { rawTrace('G', out); }
void AbiChromat::getRawTraceC(std::vector<short>& out) const { rawTrace('C', out); }
void AbiChromat::getRawTraceT(std::vector<short>& out) const { rawTrace('T', out); }

void AbiChromat::getBases(QByteArray& out) const
{
    // Assigns even without a parser, so out becomes empty text then.
    out = text("PBAS1");
}

void AbiChromat::getPeakLocations(std::vector<int>& out) const
{
    if (!mParser)
        return;
    std::vector<unsigned short> peaks;
    abi()->readShortArray(tag("PLOC1"), peaks);
    // Appends rather than replaces: the 16-bit peak positions are widened to int after whatever
    // out already holds.
    out.insert(out.end(), peaks.begin(), peaks.end());
}

void AbiChromat::getQualities(std::vector<unsigned char>& out) const
{
    if (mParser)
        abi()->readByteArray(tag("PCON1"), out);
}

void AbiChromat::getAllParameters(std::map<QByteArray, QByteArray>& out) const
{
    if (mParser)
        abi()->allTags(out);
}

QByteArray AbiChromat::getMachineName() const { return text("MCHN1"); }
QByteArray AbiChromat::getModel() const { return text("MODL1"); }
QByteArray AbiChromat::getSampleName() const { return text("SMPL1"); }
QByteArray AbiChromat::getTube() const { return text("TUBE1"); }
QByteArray AbiChromat::getComment() const { return text("CMNT1"); }
QByteArray AbiChromat::getMobility() const { return text("PDMF1"); }
QByteArray AbiChromat::getMatrix() const { return text("MTXF1"); }
QByteArray AbiChromat::getSpacing() const { return text("SPAC1"); }
QByteArray AbiChromat::getLane() const { return text("LANE1"); }
QByteArray AbiChromat::getNumLanes() const { return text("NLNE1"); }

QByteArray AbiChromat::getGelName() const
{
    if (getModel() != "1001")
        return text("GELN1");
    // the 1001 keeps the gel as a path: drop everything up to the first backslash
    const QByteArray path = text("GELP1");
    // e.g. "C:\gels\g1" gives "gels\g1"; with no backslash indexOf is -1, so the whole path is
    // returned.
    return path.mid(path.indexOf('\\') + 1);
}

QByteArray AbiChromat::getSignalStrengths() const
{
    if (!mParser)
        return QByteArray();
    std::vector<unsigned short> values;
    abi()->readShortArray(tag("S/N%1"), values);
    if (values.empty())
        return QByteArray();

    // Pair each dye of the dye order with the value at its position. A dye
    // the order names but the tag holds no value for is left out; a dye the
    // order does not name reads 0.
    const char bases[] = "ACGT";
    int strength[4] = {0, 0, 0, 0};
    bool named[4] = {false, false, false, false};
    bool known[4] = {false, false, false, false};
    const QByteArray order = text("FWO_1");
    // e.g. order "GATC" with values 10, 20, 30, 40 gives "A = 20, C = 40, G = 10, T = 30". With
    // only three values, C is named but has no value and is left out.
    for (qsizetype i = 0; i < order.size(); ++i) {
        const char* base = std::strchr(bases, order[i]);
        // strchr would match its own terminator for a NUL in the order, so NUL is skipped
        // explicitly.
        if (!base || order[i] == '\0')
            continue;
        const int b = int(base - bases);
        named[b] = true;
        // A letter repeated in the order keeps the value of its first occurrence.
        if (!known[b] && size_t(i) < values.size()) {
            strength[b] = values[size_t(i)];
            known[b] = true;
        }
    }

    QByteArray result;
    for (int b = 0; b < 4; ++b) {
        if (named[b] && !known[b])
            continue;
        if (!result.isEmpty())
            result += ", ";
        char part[32];
        // The values are 16-bit, so one letter, " = " and at most five digits stay well inside the
        // 32-byte part.
        const int n = std::snprintf(part, sizeof part, "%c = %d", bases[b], strength[b]);
        result.append(part, n);
    }
    return result;
}

QByteArray AbiChromat::runText(const char* dateKey, const char* timeKey) const
{
    if (!mParser)
        return QByteArray();
    AbiDate date;
    AbiTime time;
    abi()->readDate(tag(dateKey), date);
    abi()->readTime(tag(timeKey), time);
    // A zero year, or zero hour, minute and second, counts as unset; tags that are absent leave
    // the defaults at zero.
    const QByteArray dateText = date.year != 0 ? AbiParser::dateText(date) : QByteArray();
    const bool timeSet = time.hour != 0 || time.minute != 0 || time.second != 0;
    const QByteArray timeText = timeSet ? AbiParser::timeText(time) : QByteArray();
    if (dateText.isEmpty() && timeText.isEmpty())
        return QByteArray();
    // When only one part is set, the joining blank stays at the start or the end of the text.
    return dateText + ' ' + timeText;
}

QByteArray AbiChromat::getRunStart() const { return runText("RUND1", "RUNT1"); }
QByteArray AbiChromat::getRunStop() const { return runText("RUND2", "RUNT2"); }
