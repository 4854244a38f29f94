// Saving through the main window as a user would: a real ABIF file opened,
// edited with the edit commands, saved under the proposed name, saved again,
// saved as SCF under a name that is not ASCII, reverted, and read back by
// io_lib and Biopython; a save that fails keeps the edits; a clean document
// saved as ABIF is its source byte for byte.

#include "appwindow.h"
#include "editmanager.h"
#include "peerreading.h"
#include "stripharness.h"
#include "testdata.h"
#include "windowtesting.h"
#include "tempfiles.h"
#include "writertesting.h"

#include <QAction>
#include <QFileInfo>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <unistd.h>

using windowtest::Answers;
using windowtest::selectBase;
using writertesting::keptBases;
using writertesting::loadDocument;

class TestWindowSaving : public QObject
{
    Q_OBJECT

private slots:
    void editSaveAndReadBack();
    void proposedNames_data();
    void proposedNames();

private:
    striptest::OffscreenPixmapScope mPixmap;
};

void TestWindowSaving::editSaveAndReadBack()
{
    REQUIRE_TESTDATA();
    const QString source = testdata::path(QStringLiteral("biopython/3730.ab1"));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Answers answers;
    QStringList shownFilters;
    QString chooseFilter; // the filter the user picks, when set
    answers.onFileRequest = [&](const UserDialogs::FileRequest& r) {
        shownFilters << (r.selectedFilter ? *r.selectedFilter : QString());
        if (r.selectedFilter && !chooseFilter.isEmpty())
            *r.selectedFilter = chooseFilter;
    };
    AppWindow window;
    window.resize(800, 500);
    window.fileOpen(source, true);
    QCOMPARE(window.windowTitle(), QStringLiteral("Morvane - 3730.ab1"));

    // type over a base, insert an N, delete a base
    const QByteArray loaded = window.mTraceData->mBases;
    const char typed = loaded.at(5) == 'A' ? 'C' : 'A';
    selectBase(window, 5);
    window.mEditManager->onBaseEdited(QChar::fromLatin1(typed));
    selectBase(window, 12);
    window.editInsertAction->trigger();
    selectBase(window, 40);
    window.editDeleteAction->trigger();
    const QByteArray edited = keptBases(*window.mTraceData);
    QCOMPARE(edited.size(), loaded.size());
    QCOMPARE(edited.at(5), typed);
    QCOMPARE(edited.at(12), 'N');
    QCOMPARE(window.windowTitle(), QStringLiteral("Morvane - 3730.ab1~"));

    // a save that fails: the message, and the edits stay unsaved
    const QString unwritable = QStringLiteral("/proc/morvane-window-%1").arg(::getpid());
    answers.fileNames.push_back(unwritable);
    QVERIFY(!window.fileSave());
    QCOMPARE(answers.messages.size(), 1);
    QVERIFY(answers.messages[0].startsWith("File error.\n\nUnable to write to file " + unwritable
                                           + ".ab1\n\n"));
    QCOMPARE(window.undoStack()->count(), 3);
    QVERIFY(window.editUndoAction->isEnabled() && window.fileRevertAction->isEnabled());
    QCOMPARE(window.windowTitle(), QStringLiteral("Morvane - 3730.ab1~"));
    QVERIFY(!window.statusBar()->currentMessage().contains(QLatin1String("saved")));

    // Save: the dialog proposes "_copy" beside the source with the ABI filter
    const QString copy = dir.filePath(QStringLiteral("3730_copy.ab1"));
    answers.fileNames.push_back(dir.filePath(QStringLiteral("3730_copy")));
    window.fileSaveAction->trigger();
    QCOMPARE(answers.fileRequests.size(), 2);
    QCOMPARE(answers.fileRequests[1].startPath,
             QFileInfo(source).path() + QStringLiteral("/3730_copy"));
    QCOMPARE(answers.fileRequests[1].filter, QStringLiteral("ABI (*.ab1);;SCF (*.scf)"));
    QCOMPARE(shownFilters[1], QStringLiteral("ABI (*.ab1)"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Morvane - 3730_copy.ab1"));
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("File %1 saved").arg(copy));
    QVERIFY(window.undoStack()->isClean() && window.undoStack()->count() == 0);
    QVERIFY(!window.editUndoAction->isEnabled() && !window.fileRevertAction->isEnabled());
    QCOMPARE(loadDocument(copy)->mBases, edited);
    if (testdata::haveProgram(QStringLiteral("trace_dump")))
        QCOMPARE(filetest::traceDumpBases(copy), edited);
    if (filetest::haveBiopython())
        QCOMPARE(filetest::biopythonBases(copy), edited);

    // a second Save writes there without a dialog
    selectBase(window, 0);
    window.editDeleteAction->trigger();
    window.fileSaveAction->trigger();
    QCOMPARE(answers.fileRequests.size(), 2);
    QCOMPARE(loadDocument(copy)->mBases, edited.mid(1));
    if (testdata::haveProgram(QStringLiteral("trace_dump")))
        QCOMPARE(filetest::traceDumpBases(copy), edited.mid(1));

    // Save As SCF, under a name that is not ASCII
    const QString scf = dir.filePath(QString::fromUtf8("séquence ü.scf"));
    chooseFilter = QStringLiteral("SCF (*.scf)");
    answers.fileNames.push_back(dir.filePath(QString::fromUtf8("séquence ü")));
    window.fileSaveAsAction->trigger();
    QCOMPARE(answers.fileRequests[2].startPath, dir.filePath(QStringLiteral("3730_copy_copy")));
    QCOMPARE(window.windowTitle(), QString::fromUtf8("Morvane - séquence ü.scf"));
    QCOMPARE(window.mTraceData->mInfo[INFO_FORMAT].value, QStringLiteral("SCF"));
    QCOMPARE(loadDocument(scf)->mBases, edited.mid(1));
    if (testdata::haveProgram(QStringLiteral("trace_dump")))
        QCOMPARE(filetest::traceDumpBases(scf), edited.mid(1));

    // then Save writes the SCF file, and Revert reopens it
    selectBase(window, 1);
    window.editDeleteAction->trigger();
    window.fileSaveAction->trigger();
    QCOMPARE(answers.fileRequests.size(), 3); // Save writes to the file Save As named
    const QByteArray savedScf = keptBases(*window.mTraceData);
    selectBase(window, 2);
    window.editDeleteAction->trigger();
    QCOMPARE(window.windowTitle(), QString::fromUtf8("Morvane - séquence ü.scf~"));
    answers.buttons.push_back(QMessageBox::Yes);
    window.fileRevertAction->trigger();
    QCOMPARE(window.windowTitle(), QString::fromUtf8("Morvane - séquence ü.scf"));
    QCOMPARE(window.mTraceData->mBases, savedScf);
    QCOMPARE(window.mTraceData->mInfo[INFO_FILENAME].value, scf);

    // edited, opening another file asks; Yes runs Save, whose dialog is
    // cancelled: nothing opens
    selectBase(window, 3);
    window.editDeleteAction->trigger();
    answers.buttons.push_back(QMessageBox::Yes);
    window.fileOpen(source, true);
    QCOMPARE(answers.fileRequests.size(), 4); // Save As, cancelled
    QCOMPARE(window.mTraceData->mInfo[INFO_FILENAME].value, scf);
    QCOMPARE(window.undoStack()->count(), 1);

    // unedited, Save As ABIF copies the source byte for byte
    answers.buttons.push_back(QMessageBox::No);
    window.fileOpen(source, true);
    QCOMPARE(window.windowTitle(), QStringLiteral("Morvane - 3730.ab1"));
    chooseFilter.clear();
    answers.fileNames.push_back(dir.filePath(QStringLiteral("unedited")));
    window.fileSaveAsAction->trigger();
    QCOMPARE(readFileBytes(dir.filePath(QStringLiteral("unedited.ab1"))), readFileBytes(source));

    QCOMPARE(answers.messages.size(), 1); // the failed save's alone
    QCOMPARE(answers.questions.size(), 3); // revert, and open twice
}

// Save As and the export propose names made from the window's base name of
// the document's file (no directory, no ".gz", one chromatogram extension
// off): Save As with every '.' made '_' and "_copy", the export with "_rc" in
// the reverse-complement view and ".seq"; the FASTA header names it too.
void TestWindowSaving::proposedNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("saveAs");
    QTest::addColumn<QString>("exported");

    QTest::newRow("ABIF") << "trace.ab1" << "trace_copy" << "trace.seq";
    QTest::newRow("not a chromatogram extension")
        << "trace.abf" << "trace_abf_copy" << "trace.abf.seq";
    QTest::newRow("compressed SCF") << "x.scf.gz" << "x_copy" << "x.seq";
    QTest::newRow("upper case") << "a.b.scf.GZ" << "a_b_copy" << "a.b.seq";
    QTest::newRow("several dots") << "run.2024.05.ab1" << "run_2024_05_copy"
                                  << "run.2024.05.seq";
    QTest::newRow("not ASCII") << QString::fromUtf8("séquence Ω.v2.AB1")
                               << QString::fromUtf8("séquence Ω_v2_copy")
                               << QString::fromUtf8("séquence Ω.v2.seq");
}

void TestWindowSaving::proposedNames()
{
    QFETCH(QString, fileName);
    QFETCH(QString, saveAs);
    QFETCH(QString, exported);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(fileName);
    if (fileName.contains(QLatin1String(".scf"), Qt::CaseInsensitive)) {
        const QString plain = dir.filePath(QStringLiteral("plain.scf"));
        windowtest::writeScf(plain, "ACGTACGTAC");
        QVERIFY(writeGzipFile(path, readFileBytes(plain)));
    } else {
        windowtest::writeAbi(path, "ACGTACGTAC");
    }
    Answers answers;
    AppWindow window;
    window.fileOpen(path, true);
    QCOMPARE(window.mTraceData->mInfo[INFO_FILENAME].value, path);
    const QString stem = exported.chopped(4);

    window.fileSaveAsAction->trigger(); // cancelled
    const QString out = dir.filePath(QStringLiteral("out.seq"));
    answers.fileNames.push_back(out);
    window.fileExportSequenceAction->trigger();
    window.viewReverseCompAction->trigger();
    answers.fileNames.push_back(out);
    answers.buttons.push_back(QMessageBox::Ok); // overwrite
    window.fileExportSequenceAction->trigger();

    QCOMPARE(answers.fileRequests.size(), 3);
    QCOMPARE(answers.fileRequests[0].startPath, dir.path() + "/" + saveAs);
    QCOMPARE(answers.fileRequests[1].startPath, dir.path() + "/" + exported);
    QCOMPARE(answers.fileRequests[2].startPath, dir.path() + "/" + stem + "_rc.seq");
    QCOMPARE(readFileBytes(out),
             QByteArray(">" + stem.toUtf8() + " Reverse Complement\nGTACGTACGT\n"));
    QVERIFY(answers.messages.isEmpty());
}

QTEST_MAIN(TestWindowSaving)
#include "test_windowsaving.moc"
