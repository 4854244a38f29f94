/*
 * Wraps zlib's gzip-file calls in CGZip: a file is opened by name for reading or writing, read or
 * written in chunks, then closed. mMode records the open mode, and each call refuses work that
 * does not fit it. Opening for reading records the compressed size, which readAll uses to size its
 * buffer.
 */
#include "gzip.h"

#include <QFile>
#include <QIODevice>

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace zlib {

namespace {

gzFile handle(void* file)
{
    return static_cast<gzFile>(file);
}

} // namespace

CZipper::~CZipper() = default;

bool CZipper::setMode(int mode)
{
    mMode = mode;
    return true;
}

CGZip::~CGZip()
{
    if (isOpen())
        close();
}

bool CGZip::isGzip(QIODevice& device)
{
    char magic[2] = {0, 0};
    const qint64 n = device.read(magic, 2);
    device.seek(0);
    return n == 2 && static_cast<unsigned char>(magic[0]) == 0x1F
           && static_cast<unsigned char>(magic[1]) == 0x8B;
}

bool CGZip::open(QFile& file, int mode)
{
    if (isOpen())
        return false;
    const QByteArray name = QFile::encodeName(file.fileName());
    if (mode == ModeRead) {
        if (!file.exists())
            return false;
        // The QFile is opened only to learn the size and is closed again, even if it was already
        // open; gzopen opens the file by name itself.
        if (!file.isOpen() && !file.open(QIODevice::ReadOnly))
            return false;
        mFileSize = file.size();
        file.close();
        mFile = gzopen(name.constData(), "rb");
    } else if (mode == ModeWrite) {
        mFile = gzopen(name.constData(), "wb");
    }
    // Any other mode leaves mFile null, so the object stays closed and open returns false.
    mMode = mFile ? mode : ModeClosed;
    if (mMode == ModeWrite)
        setParams();
    return mFile != nullptr;
}

bool CGZip::close()
{
    if (!isOpen())
        return false;
    const int result = gzclose(handle(mFile));
    mFile = nullptr;
    mMode = ModeClosed;
    return result == Z_OK;
}

bool CGZip::write(const char* buffer, unsigned int length)
{
    if (!isOpen() || mMode != ModeWrite)
        return false;
    return gzwrite(handle(mFile), buffer, length) == int(length);
}

int CGZip::read(char* buffer, unsigned int length)
{
    if (!isOpen() || mMode != ModeRead)
        return 0;
    // The count is clamped to INT_MAX because gzread's result is an int.
    return gzread(handle(mFile), buffer, std::min(length, unsigned(INT_MAX)));
}

bool CGZip::readAll(QByteArray& out)
{
    if (!isOpen() || mMode != ModeRead || mFileSize == 0)
        return false;

    // Read into one buffer that grows as needed, never beyond the limit plus
    // one byte: a stream that fills that is too large to hold.
    const qint64 ceiling = mOutputLimit + 1;
    QByteArray buffer;
    qint64 total = 0;
    // A 10 000-byte file starts at 65 536 bytes (four times the size, but at least 64 KiB), then
    // the buffer doubles up to the ceiling.
    qint64 capacity = std::min(ceiling, std::max<qint64>(4 * mFileSize, 64 * 1024));
    buffer.resize(capacity);
    int last = 0;
    for (;;) {
        if (total == capacity) {
            if (capacity == ceiling)
                break;
            capacity = std::min(ceiling, 2 * capacity);
            buffer.resize(capacity);
        }
        const qint64 room = std::min<qint64>(capacity - total, INT_MAX);
        last = read(buffer.data() + total, unsigned(room));
        if (last <= 0)
            break;
        total += last;
    }
    // With a limit of 100 the ceiling is 101. A 100-byte stream ends with read giving 0 and
    // succeeds. A 150-byte stream stops once 101 bytes are in and fails.
    if (last < 0 || total > mOutputLimit)
        return false;
    buffer.truncate(total);
    out = buffer;
    return total > 0;
}

bool CGZip::setParams()
{
    if (!isOpen() || mMode != ModeWrite)
        return false;
    return gzsetparams(handle(mFile), mLevel, mStrategy) == Z_OK;
}

bool CGZip::flush(int flushMode)
{
    if (!isOpen())
        return false;
    return gzflush(handle(mFile), flushMode) == Z_OK;
}

bool CGZip::isEof() const
{
    return !isOpen() || gzeof(handle(mFile)) == 1;
}

} // namespace zlib
