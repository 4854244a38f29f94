#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

// A folder that the test cannot write into, holding files that it can write:
// what a user meets who owns a file in a folder of someone else's. Root
// writes into any folder, so a test that runs as root reaches the file system
// as the unprivileged user "nobody" (setfsuid, for the calling thread only)
// while the folder is closed; a test run by anyone else stays as it is.
//
//     ReadOnlyFolder folder;
//     QVERIFY(folder.addFile("run.scf", bytes, perms));
//     {
//         ReadOnlyFolder::Closed closed(folder);
//         if (!closed.why().isEmpty())
//             QSKIP(qPrintable(closed.why()));
//         ... write as the user would ...
//     }
//     ... look at the result as the test itself ...
class ReadOnlyFolder
{
public:
    ReadOnlyFolder();
    ~ReadOnlyFolder();

    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    QString path() const { return mPath; }
    QString filePath(const QString& name) const { return mPath + QLatin1Char('/') + name; }
    // The user who owns the folder and its files and writes while it is closed.
    uid_t userId() const { return mUid; }

    // Puts a file into the (open) folder, owned by that user.
    bool addFile(const QString& name, const QByteArray& bytes, QFile::Permissions permissions);

    // While it lives the folder is read-only and the calling thread reaches
    // the file system as the folder's user. why() is empty when that holds:
    // no file can be made in the folder, its files can be opened for writing;
    // else it says what failed, and everything is as before.
    class Closed
    {
    public:
        explicit Closed(ReadOnlyFolder& folder);
        ~Closed();
        Closed(const Closed&) = delete;
        Closed& operator=(const Closed&) = delete;

        QString why() const { return mWhy; }

    private:
        void reopen();

        ReadOnlyFolder& mFolder;
        bool mSwitched = false;
        QString mWhy;
    };

private:
    QTemporaryDir mTemp;
    QString mPath;
    uid_t mUid;
    gid_t mGid;
    bool mAsRoot;
    // The first file added, to check that the user can write it.
    QString mProbeFile;
};
