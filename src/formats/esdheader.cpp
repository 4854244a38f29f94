/*
 * Decodes the fixed ESD header at the end of a file into typed fields and formats them as name and
 * text pairs. EsdParser builds an EsdHeader from its bytes. The constructor copies the static
 * layout into each field, then read locates the record, decides its byte order from the Version
 * field and reads each field at its own position. formatFields turns each stored value into text
 * through render, with three fields given special wording. On a failed read the values are dropped
 * and the owner is marked invalid before the exception leaves.
 */
#include "esdheader.h"

#include "dbyteparser.h"
#include "exceptions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

struct FieldLayout
{
    quint16 offset;
    quint8 count;
    quint32 type;
    const char* name;
};

// Codes as stored in EsdField::mType; read and render switch on them and skip any other code.
enum : quint32 {
    kChar = 1,
    kByte = 25,
    kInt = 28,
    kFloat = 36,
    kWord = 45,
    kTime = 46,
};

// The record, in file order and without gaps.
const FieldLayout kLayout[EsdHeader::kFieldCount] = {
    {0, 24, kChar, "Sample Name"},
    {24, 30, kChar, "Unused"},
    {54, 1, kFloat, "Run Voltage"},
    {58, 1, kFloat, "Run Time(min)"},
    {62, 1, kFloat, "Injection Time"},
    {66, 1, kFloat, "Injection Volt."},
    {70, 1, kFloat, "Temperature"},
    {74, 1, kInt, "Laser Index"},
    {78, 1, kFloat, "PMT Voltage 1"},
    {82, 1, kFloat, "PMT Voltage 2"},
    {86, 30, kChar, "Beam Splitter A"},
    {116, 30, kChar, "Beam Splitter B"},
    {146, 30, kChar, "Filter 1"},
    {176, 30, kChar, "Filter 2"},
    {206, 30, kChar, "Filter 3"},
    {236, 30, kChar, "Filter 4"},
    {266, 1, kFloat, "Fill Time"},
    {270, 1, kFloat, "Flush Time 1"},
    {274, 1, kFloat, "Flush Time 2"},
    {278, 1, kFloat, "Flush Time 3"},
    {282, 1, kFloat, "Pre-Run Voltage"},
    {286, 1, kFloat, "Relaxation Time"},
    {290, 1, kFloat, "Pre-Run Time"},
    {294, 16, kFloat, "Spec Sep Mix"},
    {358, 40, kChar, "Base Order"},
    {398, 22, kChar, "Inst ID"},
    {420, 30, kChar, "Param Set Name"},
    {450, 4, kChar, "Magic Number"},
    {454, 1, kInt, "Extended Header Offset"},
    {458, 1, kInt, "Extended Header Length"},
    {462, 1, kFloat, "Pre-injection Time"},
    {466, 1, kFloat, "Pre-injection Volt."},
    {470, 1, kFloat, "Low Pressure Time"},
    {474, 1, kFloat, "User Input Time"},
    {478, 1, kFloat, "Sleep Time"},
    {482, 1, kFloat, "Sleep Temperature"},
    {486, 1, kInt, "Num Columns"},
    {490, 1, kInt, "Num Rows"},
    {494, 74, kByte, "Reserved"},
    {568, 6, kChar, "Run ID"},
    {574, 18, kChar, "Plate ID"},
    {592, 1, kInt, "Unused"},
    {596, 1, kWord, "DWORD File"},
    {600, 1, kWord, "Saturated"},
    {604, 1, kFloat, "Version"},
    {608, 1, kTime, "Run Start Time"},
    {612, 1, kTime, "Run Stop Time"},
    {616, 1, kInt, "Number of Lines"},
    {620, 1, kInt, "Scan Rate"},
    {624, 1, kByte, "File Type"},
    {625, 1, kByte, "Num Capillaries"},
    {626, 1, kByte, "Capillary Usage"},
    {627, 1, kByte, "Dummy"},
    {628, 1, kInt, "Security Code"},
};

// The Version entry of kLayout. Each entry starts where the previous one ends, at count bytes for
// char and byte and 4 times count for the rest: 294 plus 16 floats is 358, and the last int at 628
// ends at 632, kSize.
const int kVersionOffset = 604;
// Offset of the Magic Number field counted from the record's end: 632 minus 182 is 450, its offset
// in kLayout.
const int kMagicFromEnd = 182;
// Where the header is taken to start when the mark is missing: its later
// fields then lie beyond the end of the file and reading them fails.
const int kUnmarkedStartFromEnd = 504;

// A float as the C library's "%g" writes it, whatever the locale.
QByteArray floatText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, double(value),
                                      std::chars_format::general, 6);
    return QByteArray(buffer, result.ptr - buffer);
}

// The ctime text of a time as local time: 24 characters and a line feed, or
// empty when the time cannot be converted.
QByteArray timeText(int seconds)
{
    static const char days[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char months[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // localtime_r need not read the time zone setting itself, so tzset is called first.
    tzset();
    const std::time_t time = seconds;
    std::tm local;
    // The day and month checks keep the indexes inside the days and months tables.
    if (!localtime_r(&time, &local) || local.tm_wday < 0 || local.tm_wday > 6
        || local.tm_mon < 0 || local.tm_mon > 11)
        return QByteArray();
    char buffer[64];
    // %3d pads the day to width 3, so 0 seconds in UTC gives "Thu Jan  1 00:00:00 1970" with two
    // blanks before the 1.
    const int length = std::snprintf(buffer, sizeof buffer, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n",
                                     days[local.tm_wday], months[local.tm_mon], local.tm_mday,
                                     local.tm_hour, local.tm_min, local.tm_sec,
                                     1900 + local.tm_year);
    if (length < 0 || length >= int(sizeof buffer))
        return QByteArray();
    return QByteArray(buffer, length);
}

// A single value rendered alone, or each value of a vector followed by a blank.
template <typename T, typename Render>
QByteArray renderValues(const EsdField::Value& value, Render render)
{
    if (const T* single = std::get_if<T>(&value))
        return render(*single);
    // Example: a vector of ints 1 and 2 gives "1 2 " with the trailing blank kept; a field never
    // read holds monostate and gives empty text.
    QByteArray text;
    if (const auto* values = std::get_if<std::vector<T>>(&value)) {
        for (const T& v : *values) {
            text += render(v);
            text += ' ';
        }
    }
    return text;
}

QByteArray render(const EsdField& field)
{
    switch (field.mType) {
    case kChar:
        if (const QByteArray* text = std::get_if<QByteArray>(&field.mValue))
            return cutAtNul(*text);
        // A char field of count 1 was read as one unsigned char; a zero byte renders as empty
        // text.
        if (const unsigned char* c = std::get_if<unsigned char>(&field.mValue))
            return *c ? QByteArray(1, char(*c)) : QByteArray();
        return QByteArray();
    case kByte:
        return renderValues<unsigned char>(field.mValue,
                                           [](unsigned char v) { return QByteArray::number(v); });
    case kInt:
    case kWord:
        // Printed as unsigned 32 bits: an int of -1 gives 4294967295.
        return renderValues<int>(field.mValue,
                                 [](int v) { return QByteArray::number(quint32(v)); });
    case kFloat:
        return renderValues<float>(field.mValue, floatText);
    case kTime:
        return renderValues<int>(field.mValue, timeText);
    default:
        return QByteArray();
    }
}

// One value read at the cursor, or a vector of the field's count read at position.
template <typename T>
void readNumbers(DByteParser& p, qint64 position, EsdField& field,
                 void (DByteParser::*readOne)(T&),
                 void (DByteParser::*readMany)(qint64, std::vector<T>&, qint64))
{
    // A vector is read from position and leaves the cursor after it; a single value is read at the
    // cursor, which read has already moved to position.
    if (field.mCount > 1) {
        std::vector<T> values;
        (p.*readMany)(position, values, field.mCount);
        field.mValue = std::move(values);
    } else {
        T value = 0;
        (p.*readOne)(value);
        field.mValue = value;
    }
}

int intValue(const EsdField& field)
{
    const int* value = std::get_if<int>(&field.mValue);
    return value ? *value : 0;
}

} // namespace

EsdHeader::EsdHeader(const QByteArray& data, EsdParser* owner)
{
    for (int i = 0; i < kFieldCount; ++i) {
        mFields[i].mOffset = kLayout[i].offset;
        mFields[i].mCount = kLayout[i].count;
        mFields[i].mType = kLayout[i].type;
        mFields[i].mName = QByteArray(kLayout[i].name);
    }
    try {
        read(data, owner);
    } catch (const std::exception& e) {
        freeValues();
        if (owner)
            owner->mValid = false;
        // The exception was caught as std::exception; rethrowByText throws it again as the
        // specific type its text names, so callers can still catch DataAccessException.
        rethrowByText(e);
    }
}

void EsdHeader::read(const QByteArray& data, EsdParser* owner)
{
    const qint64 size = data.size();
    // Also keeps the mark test below from reading before the array's start.
    if (size < kSize)
        throw DataAccessException();
    const bool marked = std::memcmp(data.constData() + size - kMagicFromEnd, "ESD1", 4) == 0;
    // Example: a marked file of 1000 bytes has its record from 368 to the end. Unmarked, start is
    // 496, so Reserved at 990 needs bytes up to 1064 and read throws there.
    const qint64 start = size - (marked ? kSize : kUnmarkedStartFromEnd);

    DByteParser p(data, 0);
    // A version outside 0..100 read big-endian means the header is
    // little-endian. A version stored little-endian whose low bytes are zero
    // (1.0, 2.0, ...) reads big-endian as a subnormal number: little-endian too.
    p.seek(start + kVersionOffset);
    float version = 0;
    p.readFloat(version);
    // The negated test also catches a NaN, which fails both comparisons.
    if (!(version >= 0 && version <= 100) || std::fpclassify(version) == FP_SUBNORMAL) {
        p.invertByteOrder();
        if (owner)
            owner->mReversedByteOrder = true;
    }

    for (EsdField& field : mFields) {
        const qint64 position = start + field.mOffset;
        // Seeking per field makes each read independent of where the previous one left the cursor.
        p.seek(position);
        switch (field.mType) {
        case kChar:
            if (field.mCount > 1) {
                QByteArray text;
                p.readString(text, field.mCount);
                field.mValue = text;
                break;
            }
            // A char field of count 1 is read as one unsigned char, not as text.
            Q_FALLTHROUGH();
        case kByte:
            readNumbers<unsigned char>(p, position, field, &DByteParser::readByte,
                                       &DByteParser::readByteArray);
            break;
        case kFloat:
            readNumbers<float>(p, position, field, &DByteParser::readFloat,
                               &DByteParser::readFloats);
            break;
        case kInt:
        case kWord:
        case kTime:
            readNumbers<int>(p, position, field, &DByteParser::readInt, &DByteParser::readInts);
            break;
        default:
            break;
        }
    }
}

void EsdHeader::formatFields(std::map<QByteArray, QByteArray>& out) const
{
    for (const EsdField& field : mFields) {
        QByteArray text;
        if (field.mName == "Base Order") {
            // one letter every 10 characters
            if (const QByteArray* order = std::get_if<QByteArray>(&field.mValue)) {
                // Takes the characters at 0, 10, 20 and 30, at most four letters; a NUL among them
                // ends the text.
                for (int i = 0; i < 40 && i < order->size(); i += 10)
                    text += order->at(i);
                text = cutAtNul(text);
            }
        } else if (field.mName == "DWORD File") {
            // Only the lowest byte decides: a value of 0x100 reads as Processed.
            text = (intValue(field) & 0xFF) != 0 ? "Raw" : "Processed";
        } else if (field.mName == "Scan Rate") {
            text = intValue(field) != 0 ? "3.0" : "1.75";
        } else {
            text = render(field);
        }
        // emplace leaves an existing key alone: of the two fields named Unused, the first one's
        // text stays.
        out.emplace(field.mName, text);
    }
}

void EsdHeader::freeValues()
{
    for (EsdField& field : mFields)
        field.mValue = std::monostate();
}

EsdParser::EsdParser(const QByteArray& data, const QString& fileName)
    : Parser(data, fileName)
{
    // If EsdHeader throws, this constructor leaves with the exception and mValid is never set
    // true.
    mHeader = std::make_unique<EsdHeader>(mData, this);
    mValid = true;
}

EsdParser::~EsdParser() = default;
