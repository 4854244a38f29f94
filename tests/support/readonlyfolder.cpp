/*
 * Sets up a temporary folder owned by the test's user, or by "nobody" when the test runs as root.
 * Closed shuts it by dropping its write bits and, for root, by switching the thread's file-system
 * identity. It then checks the two conditions the tests rely on: no file can be created in the
 * folder, and an added file still opens for writing. On any failure it undoes its steps at once
 * and leaves why() to explain; otherwise its destructor undoes them.
 */
#include "readonlyfolder.h"

#include "tempfiles.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder() : mUid(::geteuid()), mGid(::getegid()), mAsRoot(mUid == 0)
{
    if (mAsRoot) {
        const passwd* nobody = ::getpwnam("nobody");
        // A fixed fallback id is used when the lookup finds no such user.
        mUid = nobody ? nobody->pw_uid : 65534;
        mGid = nobody ? nobody->pw_gid : 65534;
        // The user must reach the folder through the temporary directory.
        ::chmod(encoded(mTemp.path()).constData(), 0711);
    }
    mPath = mTemp.filePath(QStringLiteral("read-only"));
    QDir().mkpath(mPath);
    if (mAsRoot)
        ::chown(encoded(mPath).constData(), mUid, mGid);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // Writable again, so that the temporary directory can be removed.
    ::chmod(encoded(mPath).constData(), 0755);
}

bool ReadOnlyFolder::addFile(const QString& name, const QByteArray& bytes,
                             QFile::Permissions permissions)
{
    const QString path = filePath(name);
    if (!writeFile(path, bytes) || !QFile::setPermissions(path, permissions))
        return false;
    if (mAsRoot && ::chown(encoded(path).constData(), mUid, mGid) != 0)
        return false;
    // Only a file its owner may write can show, once the folder is closed, that the user still
    // writes its files.
    if (mProbeFile.isEmpty() && permissions.testFlag(QFile::WriteOwner))
        mProbeFile = path;
    return true;
}

ReadOnlyFolder::Closed::Closed(ReadOnlyFolder& folder) : mFolder(folder)
{
    if (::chmod(encoded(folder.mPath).constData(), 0555) != 0) {
        mWhy = QStringLiteral("the folder cannot be made read-only");
        return;
    }
    if (folder.mAsRoot) {
        // setfsuid answers with the identity before the call, whatever
        // happened: a second call tells whether the first took effect.
        ::setfsgid(folder.mGid);
        ::setfsuid(folder.mUid);
        mSwitched = true;
        // Both second calls must return the requested ids; otherwise the first calls did not
        // switch, and the identity is put back before the failure is reported.
        if (::setfsuid(folder.mUid) != int(folder.mUid)
            || ::setfsgid(folder.mGid) != int(folder.mGid)) {
            reopen();
            mWhy = QStringLiteral("root cannot reach the file system as user %1 here")
                       .arg(folder.mUid);
            return;
        }
    }
    const QByteArray probe = encoded(folder.filePath(QStringLiteral(".probe")));
    const int made = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    // errno is saved before close and unlink can overwrite it.
    const int madeErrno = errno;
    if (made >= 0) {
        ::close(made);
        ::unlink(probe.constData());
    }
    int writable = -1;
    if (!folder.mProbeFile.isEmpty()) {
        writable = ::open(encoded(folder.mProbeFile).constData(), O_WRONLY);
        if (writable >= 0)
            ::close(writable);
    }
    // A file that could be made, or a failure other than permission denied, means the closed
    // folder did not block creation for this identity.
    if (made >= 0 || madeErrno != EACCES) {
        reopen();
        mWhy = QStringLiteral("a read-only folder does not stop this user from making files");
    } else if (!folder.mProbeFile.isEmpty() && writable < 0) {
        reopen();
        mWhy = QStringLiteral("the user cannot write the files of the folder (is the "
                              "temporary directory out of reach?)");
    }
}

ReadOnlyFolder::Closed::~Closed()
{
    // On failure the constructor has already reopened the folder, so only a successful Closed
    // reopens it here.
    if (mWhy.isEmpty())
        reopen();
}

void ReadOnlyFolder::Closed::reopen()
{
    // geteuid still returns the caller's own id, because only the file-system ids were switched.
    if (mSwitched) {
        ::setfsuid(::geteuid());
        ::setfsgid(::getegid());
        mSwitched = false;
    }
    ::chmod(encoded(mFolder.mPath).constData(), 0755);
}
