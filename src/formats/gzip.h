#pragma once

#include <QByteArray>
#include <QtGlobal>

class QFile;
class QIODevice;

namespace zlib {

// Access to a compressed file.
class CZipper
{
public:
    enum Mode { ModeClosed = 0, ModeWrite = 1, ModeRead = 2 };

    CZipper() = default;
    virtual ~CZipper();

    CZipper(const CZipper&) = delete;
    CZipper& operator=(const CZipper&) = delete;

    virtual bool setMode(int mode);

    virtual bool close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool write(const char* buffer, unsigned int length) = 0;
    virtual int read(char* buffer, unsigned int length) = 0;
    virtual bool readAll(QByteArray& out) = 0;
    virtual bool setParams() = 0;

protected:
    int mMode = ModeClosed;
    int mLevel = -1; // zlib's default
    int mStrategy = 0;
};

// A gzip file read whole into memory through zlib's gzip-file interface.
class CGZip : public CZipper
{
public:
    // Decompressed output beyond this many bytes counts as a failed decompression.
    static constexpr qint64 MAX_OUTPUT = qint64(256) * 1024 * 1024;

    CGZip() = default;
    ~CGZip() override;

    // Whether the next two bytes of the device are the gzip magic 1F 8B. The
    // device is at position 0 afterwards.
    static bool isGzip(QIODevice& device);

    // Opens the file named by the QFile (which is left closed) for reading
    // (ModeRead) or writing (ModeWrite). False when already open or when the
    // file cannot be opened.
    bool open(QFile& file, int mode);
    bool close() override;
    bool isOpen() const override { return mFile != nullptr; }
    bool write(const char* buffer, unsigned int length) override;
    // Bytes read, 0 at the end, -1 on error; 0 when not open for reading.
    int read(char* buffer, unsigned int length) override;
    // The whole decompressed stream. False, with out untouched, when not open
    // for reading, on a zlib error or past the output limit; false with out
    // empty for an empty stream.
    bool readAll(QByteArray& out) override;
    bool setParams() override;
    bool flush(int flushMode);
    bool isEof() const;

    // The output limit of readAll (MAX_OUTPUT unless changed).
    void setOutputLimit(qint64 limit) { mOutputLimit = limit; }

private:
    void* mFile = nullptr; // gzFile
    qint64 mFileSize = 0;  // size of the compressed file, recorded on opening for reading
    qint64 mOutputLimit = MAX_OUTPUT;
};

} // namespace zlib
