// The chromatogram information dialog: the texts of real ABIF and SCF
// files, the numbered sequence text, the selection handed over in both
// directions, copying, scrolling, and the drag loop's end.

#include "chromatinfodlog.h"

#include "documentfiles.h"
#include "documents.h"
#include "fakeservices.h"
#include "infopages.h"
#include "sequenceinfopage.h"
#include "testdata.h"
#include "tracedata.h"
#include "viewrig.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<QString, QString>>;

// The (key, value) texts of an information page, row by row.
Rows rowsOf(const InfoPage* page)
{
    Rows rows;
    const auto* grid = static_cast<const QGridLayout*>(page->mGrid->layout());
    for (int r = 0; r < grid->rowCount(); ++r) {
        const auto* key = qobject_cast<QLabel*>(grid->itemAtPosition(r, 0)->widget());
        const auto* value = qobject_cast<QLabel*>(grid->itemAtPosition(r, 1)->widget());
        rows.emplace_back(key->text(), value->text());
    }
    return rows;
}

QString valueOf(const Rows& rows, const QString& key)
{
    for (const auto& row : rows)
        if (row.first == key + QStringLiteral(":  "))
            return row.second;
    return QStringLiteral("<missing>");
}

QByteArray repeated(const char* pattern, int length)
{
    QByteArray bases;
    while (bases.size() < length)
        bases += pattern[bases.size() % qstrlen(pattern)];
    return bases;
}

void selectText(SequenceTextBox* box, int start, int end)
{
    QTextCursor cursor(box->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

QString selectedText(const SequenceTextBox* box)
{
    return box->textCursor().selectedText();
}

// Where the text box's character index lies, in the dialog window.
QPoint windowPointOf(const ChromatInfoDlog& dialog, int index)
{
    SequenceTextBox* box = dialog.mSequencePage->mTextBox;
    QTextCursor cursor(box->document());
    cursor.setPosition(index);
    const QRect rect = box->cursorRect(cursor);
    return box->viewport()->mapTo(&dialog, rect.center());
}

} // namespace

class TestChromatInfoDlog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void realFiles_data();
    void realFiles();
    void numberedSequenceText_data();
    void numberedSequenceText();
    void preselection_data();
    void preselection();
    void textSelectionToBases_data();
    void textSelectionToBases();
    void copyGivesBareBases();
    void scrollsToThePreselection();
    void wheelScrollsThePage();
    void dragLoopEndsAndWaits_data();
    void dragLoopEndsAndWaits();
    void noDocument();

private:
    FakeServices mServices;
};

void TestChromatInfoDlog::cleanup()
{
    ChromatInfoDlog::Seam::setHandler({});
}

void TestChromatInfoDlog::realFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("general"); // key, value, key, value ...
    QTest::addColumn<QStringList>("details");
    QTest::addColumn<int>("detailRows");

    QTest::newRow("ABIF") << QStringLiteral("abifpy/3730.ab1")
                          << QStringList{"Filename", "(the file's path)",
                                         "Format", "ABIF",
                                         "Sample ID", "M3",
                                         "Sample Name", "k.mulder#S20101012AA_13_Fw",
                                         "Plate Label", "n/a",
                                         "Instr. Model", "3730",
                                         "Instr. Name", "H019-16108-031",
                                         "Run Start", "2010-10-14 19:37:10",
                                         "Lane", "4",
                                         "#Lanes", "96",
                                         "Signal Strs", "A = 547, C = 339, G = 430, T = 345",
                                         "Matrix", "n/a"}
                          << QStringList{"MODL1", "3730", "MCHN1", "H019-16108-031", "AEPt1",
                                         "9126", "APXV1", "2", "GTyp1", "POP7", "SCAN1",
                                         "9760", "CTOw1", "shared"}
                          << 100;
    QTest::newRow("SCF") << QStringLiteral("bioruby/test_chromatogram_scf_v3.scf")
                         << QStringList{"Format", "SCF",
                                        "Sample Name", "3276528",
                                        "Instr. Name", "Tom-19135-018",
                                        "Lane", "50",
                                        "Spacing", "15.78",
                                        "Comment", "RR0 700 0791-GATC-neuA-Rev-130425",
                                        "Run Start", "n/a"}
                         << QStringList{"COMM", "RR0 700 0791-GATC-neuA-Rev-130425", "GELN",
                                        "n/a", "SIGN", "A=1744,C=1747,G=1607,T=2271"}
                         << 14;
}

// The pages of a real file: the caption, the 16 information rows in their
// order, every parameter in key order, values stripped or "n/a".
void TestChromatInfoDlog::realFiles()
{
    QFETCH(QString, file);
    QFETCH(QStringList, general);
    QFETCH(QStringList, details);
    QFETCH(int, detailRows);
    REQUIRE_TESTDATA();
    auto doc = apptest::loadDocument(file);
    QVERIFY(doc);
    ChromatInfoDlog dialog(doc.get(), &mServices, -1, -1, 0);

    QCOMPARE(dialog.windowTitle(),
             QStringLiteral("Chromatogram Info - ") + file.section(QLatin1Char('/'), -1));
    QCOMPARE(dialog.parentWidget(), &mServices.window);
    QCOMPARE(dialog.font(), mServices.font);
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.mTabs->count(), 3);
    QCOMPARE(dialog.mTabs->tabText(0), QStringLiteral("Sequence"));
    QCOMPARE(dialog.mTabs->tabText(1), QStringLiteral("General"));
    QCOMPARE(dialog.mTabs->tabText(2), QStringLiteral("Details"));

    const Rows info = rowsOf(dialog.mGeneralPage);
    QCOMPARE(int(info.size()), 16);
    const char* keys[] = {"Filename", "Format", "Sample ID", "Sample Name", "Plate Label",
                          "Instr. Model", "Instr. Name", "Run Start", "Run Stop", "Lane",
                          "#Lanes", "Spacing", "Signal Strs", "Mobility", "Matrix", "Comment"};
    for (int i = 0; i < 16; ++i)
        QCOMPARE(info[size_t(i)].first, QString::fromLatin1(keys[i]) + QStringLiteral(":  "));
    for (int i = 0; i + 1 < general.size(); i += 2) {
        QString expected = general[i + 1];
        if (general[i] == QLatin1String("Filename"))
            expected = testdata::path(file);
        QCOMPARE(valueOf(info, general[i]), expected);
    }

    const Rows params = rowsOf(dialog.mDetailsPage);
    QCOMPARE(int(params.size()), detailRows);
    for (size_t i = 1; i < params.size(); ++i)
        QVERIFY(params[i - 1].first < params[i].first);
    for (int i = 0; i + 1 < details.size(); i += 2)
        QCOMPARE(valueOf(params, details[i]), details[i + 1]);
}

void TestChromatInfoDlog::numberedSequenceText_data()
{
    QTest::addColumn<QByteArray>("bases");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("numbers");

    const QString line = QStringLiteral("ACGTACGTAC GTACGTACGT ACGTACGTAC GTACGTACGT  ");
    QTest::newRow("40 bases") << repeated("ACGT", 40) << 0 << line << QStringLiteral("1\n");
    QTest::newRow("41 bases") << repeated("ACGT", 41) << 0 << line + QStringLiteral("A     ")
                              << QStringLiteral("1\n41\n");
    QTest::newRow("85 bases") << repeated("ACGT", 85) << 0
                              << line + line + QStringLiteral("ACGTA     ")
                              << QStringLiteral("1\n41\n81\n");
    // Deleted bases are neither shown nor counted.
    QTest::newRow("deleted") << QByteArray("AC_GT__A") << 0 << QStringLiteral("ACGTA     ")
                             << QStringLiteral("1\n");
    QTest::newRow("all deleted") << QByteArray("___") << 0 << QString() << QString();
    // The reverse complement, numbered from 1 as well.
    QTest::newRow("reverse") << QByteArray("AACCGGTTTA_CG") << 1
                             << QStringLiteral("CGTAAACCGG TT    ") << QStringLiteral("1\n");
}

// The text: blocks of 10 bases, 40 to a displayed line, each line numbered
// by its first base, the numbers level with the lines.
void TestChromatInfoDlog::numberedSequenceText()
{
    QFETCH(QByteArray, bases);
    QFETCH(int, direction);
    QFETCH(QString, text);
    QFETCH(QString, numbers);

    auto doc = striptest::makeDocument(bases);
    ChromatInfoDlog dialog(doc.get(), &mServices, -1, -1, direction);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const SequenceInfoPage* page = dialog.mSequencePage;
    QCOMPARE(page->mTextBox->toPlainText(), text);
    QCOMPARE(page->mNumberLabel->text(), numbers);
    QVERIFY(!page->mTextBox->textCursor().hasSelection());

    // Each displayed line starts on a block of 40 bases and shows them all,
    // and it stands level with its number.
    const QTextLayout* layout = page->mTextBox->document()->firstBlock().layout();
    const int lines = int(numbers.count(QLatin1Char('\n')));
    QCOMPARE(text.isEmpty() ? 0 : layout->lineCount(), lines);
    const int labelLine = page->mNumberLabel->fontMetrics().lineSpacing();
    for (int i = 0; i < lines; ++i) {
        const QTextLine line = layout->lineAt(i);
        QCOMPARE(line.textStart(), 45 * i);
        QVERIFY(line.textLength() >= std::min(44, int(text.size()) - 45 * i));
        QVERIFY(qAbs(line.y() - i * labelLine) <= 1);
    }
    // The box shows its whole text without scrolling itself.
    QVERIFY(page->mTextBox->document()->size().height() + 2 * page->mTextBox->frameWidth()
            <= page->mTextBox->height());
}

void TestChromatInfoDlog::preselection_data()
{
    QTest::addColumn<int>("bases");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("selected");

    // Bases numbered by their position: base b is letter "ACGT"[b % 4].
    QTest::newRow("one base") << 100 << 0 << 5 << 5 << QStringLiteral("C");
    QTest::newRow("across a block") << 100 << 0 << 8 << 11 << QStringLiteral("AC GT");
    QTest::newRow("across a line") << 100 << 0 << 38 << 41 << QStringLiteral("GT  AC");
    QTest::newRow("last base") << 100 << 0 << 99 << 99 << QStringLiteral("T");
    // In reverse the first (in display order) is the larger number; the
    // letters are the complement.
    QTest::newRow("reverse, first shown") << 100 << 1 << 99 << 99 << QStringLiteral("A");
    QTest::newRow("reverse, range") << 100 << 1 << 91 << 88 << QStringLiteral("AC GT");
    // Given the other way round, the same bases.
    QTest::newRow("reverse, range as read") << 100 << 1 << 88 << 91 << QStringLiteral("AC GT");
    QTest::newRow("nothing") << 100 << 0 << -1 << -1 << QString();
    QTest::newRow("ending beyond the text") << 100 << 0 << 98 << 200 << QString();
    QTest::newRow("starting beyond the text") << 100 << 0 << 150 << 150 << QString();
}

void TestChromatInfoDlog::preselection()
{
    QFETCH(int, bases);
    QFETCH(int, direction);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, selected);

    auto doc = striptest::makeDocument(repeated("ACGT", bases));
    ChromatInfoDlog dialog(doc.get(), &mServices, first, last, direction);
    QSignalSpy spy(&dialog, &ChromatInfoDlog::sequenceTextSelected);
    QCOMPARE(selectedText(dialog.mSequencePage->mTextBox), selected);
    // Setting it up reports nothing.
    QCOMPARE(spy.count(), 0);
}

void TestChromatInfoDlog::textSelectionToBases_data()
{
    QTest::addColumn<QByteArray>("bases");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("start"); // character indexes of the text
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("firstBase");
    QTest::addColumn<int>("count");

    const QByteArray plain = repeated("ACGT", 100);
    QTest::newRow("first base") << plain << 0 << 0 << 1 << 0 << 1;
    // The last 10 bases of a block, its space and 2 of the next: 12.
    QTest::newRow("block and a half") << plain << 0 << 11 << 24 << 10 << 12;
    QTest::newRow("across a line") << plain << 0 << 41 << 47 << 38 << 4;
    QTest::newRow("spaces only") << plain << 0 << 43 << 45 << 40 << 0;
    QTest::newRow("nothing") << plain << 0 << 5 << 5 << -1 << 0;
    // In reverse the first shown base is the last one read.
    QTest::newRow("reverse, first shown") << plain << 1 << 0 << 1 << 99 << 1;
    QTest::newRow("reverse, block and a half") << plain << 1 << 11 << 24 << 89 << 12;
    QTest::newRow("reverse, nothing") << plain << 1 << 5 << 5 << 100 << 0;
    // Deleted bases are not counted.
    QTest::newRow("deleted") << QByteArray("A_C__GTACGTACGTA") << 0 << 2 << 5 << 2 << 3;
    QTest::newRow("deleted, reverse") << QByteArray("A_C__GTACGTACGTA") << 1 << 0 << 2 << 12
                                      << 2;
}

// Text selected on the Sequence page is reported as the first base (as
// read, in display order) and the number of bases; spaces count for nothing.
void TestChromatInfoDlog::textSelectionToBases()
{
    QFETCH(QByteArray, bases);
    QFETCH(int, direction);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, firstBase);
    QFETCH(int, count);

    auto doc = striptest::makeDocument(bases);
    ChromatInfoDlog dialog(doc.get(), &mServices, -1, -1, direction);
    QSignalSpy spy(&dialog, &ChromatInfoDlog::sequenceTextSelected);
    if (start == end)
        selectText(dialog.mSequencePage->mTextBox, 0, 3); // something to empty
    selectText(dialog.mSequencePage->mTextBox, start, end);
    QVERIFY(!spy.isEmpty());
    QCOMPARE(spy.last().at(0).toInt(), firstBase);
    QCOMPARE(spy.last().at(1).toInt(), count);
}

// Copying a selection over two lines gives the bases alone, by the
// keyboard as well as by the command.
void TestChromatInfoDlog::copyGivesBareBases()
{
    auto doc = striptest::makeDocument(repeated("ACGT", 100));
    ChromatInfoDlog dialog(doc.get(), &mServices, -1, -1, 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    SequenceTextBox* box = dialog.mSequencePage->mTextBox;
    QClipboard* clipboard = QGuiApplication::clipboard();

    selectText(box, 30, 50);
    clipboard->clear();
    box->copy();
    QCOMPARE(clipboard->text(), QString::fromLatin1(repeated("ACGT", 45).mid(28)));

    selectText(box, 43, 45); // spaces only
    clipboard->setText(QStringLiteral("before"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QString());

    selectText(box, 0, 4);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("ACGT"));
}

// Shown, the page scrolls so that the line of the first pre-selected base
// stands clear of the bottom; with nothing pre-selected it stays at the top.
void TestChromatInfoDlog::scrollsToThePreselection()
{
    auto doc = striptest::makeDocument(repeated("ACGT", 4000));
    for (int direction : {0, 1}) {
        for (int base : {-1, 20, 2000, 3999}) {
            const int shownBase = direction == 1 && base >= 0 ? 3999 - base : base;
            ChromatInfoDlog dialog(doc.get(), &mServices, base, base, direction);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            const SequenceInfoPage* page = dialog.mSequencePage;
            const int top = page->mScrollView->verticalScrollBar()->value();
            if (shownBase < 40) {
                QCOMPARE(top, 0);
                continue;
            }
            // The line lies in the visible part of the text.
            QTextCursor cursor(page->mTextBox->document());
            cursor.setPosition(SequenceInfoPage::textIndex(shownBase));
            const QRect line = page->mTextBox->cursorRect(cursor);
            const int y = page->mTextBox->mapTo(page->mGrid, line.topLeft()).y();
            QVERIFY2(y >= top && y + line.height() <= top + page->mScrollView->viewport()->height(),
                     qPrintable(QStringLiteral("base %1, direction %2").arg(base).arg(direction)));
            QVERIFY(top > 0);
        }
    }
}

// A wheel notch over the text scrolls the page by 24 pixels; the text box
// itself never scrolls.
void TestChromatInfoDlog::wheelScrollsThePage()
{
    auto doc = striptest::makeDocument(repeated("ACGT", 4000));
    ChromatInfoDlog dialog(doc.get(), &mServices, -1, -1, 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    SequenceTextBox* box = dialog.mSequencePage->mTextBox;
    QScrollBar* bar = dialog.mSequencePage->mScrollView->verticalScrollBar();
    bar->setValue(100);
    const QPointF at(20, 20);
    QWheelEvent down(at, box->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box->viewport(), &down);
    QCOMPARE(bar->value(), 124);
    QWheelEvent up(at, box->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box->viewport(), &up);
    QCOMPARE(bar->value(), 76);
    QCOMPARE(box->verticalScrollBar()->value(), 0);
}

void TestChromatInfoDlog::dragLoopEndsAndWaits_data()
{
    QTest::addColumn<bool>("hideDialog");
    QTest::addColumn<int>("where"); // 0 below the view, 1 over the text, 2 over the numbers

    QTest::newRow("held below, button released") << false << 0;
    QTest::newRow("held still, button released") << false << 1;
    QTest::newRow("held still, dialog hidden") << true << 1;
    QTest::newRow("held beside the text") << false << 2;
}

// A drag held below the text extends the selection and scrolls the page
// once a tick (every 10 ms); held still over the text it sleeps between the
// ticks. It ends when the button is released or the dialog is hidden. The
// ticks come from the test's clock, so that they can be counted.
void TestChromatInfoDlog::dragLoopEndsAndWaits()
{
    QFETCH(bool, hideDialog);
    QFETCH(int, where);
    const bool below = where == 0;
    auto doc = striptest::makeDocument(repeated("ACGT", 4000));
    ChromatInfoDlog dialog(doc.get(), &mServices, -1, -1, 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWindow* window = dialog.windowHandle();
    SequenceTextBox* box = dialog.mSequencePage->mTextBox;
    const SequenceScrollView* view = dialog.mSequencePage->mScrollView;
    QCOMPARE(view->verticalScrollBar()->value(), 0);
    QSignalSpy spy(&dialog, &ChromatInfoDlog::sequenceTextSelected);

    edittest::PacerClock clock;
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, windowPointOf(dialog, 0));
    QVERIFY(box->mMousePressed);
    QPoint to = windowPointOf(dialog, 3 * 45 + 5);
    if (where == 0)
        to = view->viewport()->mapTo(&dialog, QPoint(40, view->viewport()->height() + 3));
    else if (where == 2)
        to.setX(dialog.mSequencePage->mNumberLabel->mapTo(&dialog, QPoint(10, 0)).x());
    constexpr int kTicks = 20;
    int ticks = 0;
    bool loopRan = false;
    bool rescued = false;
    std::vector<std::function<void()>> steps(kTicks, [&] { ticks += clock.tick(); });
    steps.push_back([&] {
        loopRan = box->mAutoScrolling;
        if (hideDialog)
            dialog.hide();
        else
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    });
    // Hidden, the loop sees it at its next tick; released, it has ended.
    steps.push_back([&] { clock.tick(); });
    // Should the loop not end, the button is let go, and the test fails.
    steps.push_back([&] {
        if (box->mAutoScrolling) {
            rescued = true;
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
            clock.tick();
        }
    });
    const auto later = edittest::runLater(steps, 5);
    QTest::mouseMove(window, to);
    QTRY_COMPARE(later->done(), steps.size());

    QVERIFY(loopRan);
    QVERIFY(!rescued);
    QVERIFY(!box->mAutoScrolling);
    QCOMPARE(ticks, kTicks);
    // It woke for each tick and for the end, never between.
    QCOMPARE(clock.wakeUps(), kTicks + 1);
    QVERIFY(!spy.isEmpty());
    const int scrolled = view->verticalScrollBar()->value();
    if (below) {
        // One 5-pixel step when the drag starts and one each tick, the
        // selection growing with it.
        QCOMPARE(scrolled, 5 * (kTicks + 1));
        QVERIFY(spy.last().at(1).toInt() > 3 * 40);
    } else {
        QCOMPARE(scrolled, 0);
        // Beside the text the selection ends where the line starts.
        QCOMPARE(spy.last().at(1).toInt(), where == 1 ? 3 * 40 + 5 : 3 * 40);
    }
}

// Without a document the dialog has no pages and no caption; run through
// the seam it still reports its result.
void TestChromatInfoDlog::noDocument()
{
    ChromatInfoDlog dialog(nullptr, &mServices, 3, 5, 0);
    QVERIFY(!dialog.mSequencePage);
    QVERIFY(!dialog.mTabs);
    QCOMPARE(dialog.windowTitle(), QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.hide();

    // A document with no parameters has only the Sequence and General pages.
    auto doc = striptest::makeDocument("ACGT");
    QVERIFY(doc->mTags.empty());
    ChromatInfoDlog plain(doc.get(), nullptr, -1, -1, 0);
    QCOMPARE(plain.mTabs->count(), 2);
    QVERIFY(!plain.mDetailsPage);
    int runs = 0;
    ChromatInfoDlog::Seam::setHandler([&runs](ChromatInfoDlog& d) {
        ++runs;
        return d.mTabs->count();
    });
    QCOMPARE(plain.exec(), 2);
    QCOMPARE(runs, 1);
}

QTEST_MAIN(TestChromatInfoDlog)
#include "test_chromatinfodlog.moc"
