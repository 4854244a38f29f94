// The print, print options and information commands of the main window on a
// real chromatogram: a print through the window's action reaches a PDF file
// with the window's options and direction, the options command changes what
// the next print does, and the information dialog starts from the window's
// selection, hands its text selection back to the window's edit controller
// and keeps drops out while it runs.

#include "appwindow.h"
#include "chromatinfodlog.h"
#include "displaypage.h"
#include "editmanager.h"
#include "pagecontrols.h"
#include "pdftools.h"
#include "printedlabels.h"
#include "printoptionsdlog.h"
#include "printsetup.h"
#include "sequenceinfopage.h"
#include "stripharness.h"
#include "testdata.h"
#include "traceprinter.h"
#include "windowtesting.h"

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QUrl>

#include <functional>

using windowtest::Answers;
using windowtest::TestWindow;

namespace {

constexpr char kReal[] = "abifpy/3730.ab1";
// A trace the print job's own tests do not print; no two of its bases share
// a peak, so its printed letters read back in order.
constexpr char kHeldOut[] = "jillion/GBKAK82TF.scf";

// What the printer set-up showed, and what it chose in place of the user.
struct SetupSeen
{
    QPageSize::PageSizeId pageSize = QPageSize::Custom;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// Answers the printer set-up of every print while it lives: the output goes
// to the PDF file, and `choose` may change the printer further.
class PrintToPdf
{
public:
    explicit PrintToPdf(const QString& file)
    {
        PrintSetup::setHandler([this, file](QPrinter& printer, QWidget*) {
            ++runs;
            seen.pageSize = printer.pageLayout().pageSize().id();
            seen.orientation = printer.pageLayout().orientation();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            if (choose)
                choose(printer);
            return true;
        });
    }
    ~PrintToPdf() { PrintSetup::setHandler({}); }
    PrintToPdf(const PrintToPdf&) = delete;
    PrintToPdf& operator=(const PrintToPdf&) = delete;

    int runs = 0;
    SetupSeen seen;
    std::function<void(QPrinter&)> choose;
};

// Runs a dialog class's modal part through the handler while it lives.
template <typename Dialog>
class SeamScope
{
public:
    explicit SeamScope(typename ModalSeam<Dialog>::Handler handler)
    {
        ModalSeam<Dialog>::setHandler(std::move(handler));
    }
    ~SeamScope() { ModalSeam<Dialog>::setHandler({}); }
    SeamScope(const SeamScope&) = delete;
    SeamScope& operator=(const SeamScope&) = delete;
};

// The bases as the window shows them (as read, or reverse complemented).
QByteArray shownBases(const AppWindow& window)
{
    return window.direction() == 0 ? window.mTraceData->mBases
                                   : window.mTraceData->mReverseBases;
}

} // namespace

class TestPrintInfoCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void printThroughTheWindow_data();
    void printThroughTheWindow();
    void printShowsEveryBaseOnce_data();
    void printShowsEveryBaseOnce();
    void optionsReachTheNextPrint();
    void informationDialog_data();
    void informationDialog();
    void tearDownWhileInformationRuns();

private:
    // Shows a real chromatogram in the window, in the direction given.
    void open(TestWindow& window, int direction, const char* file = kReal);

    striptest::OffscreenPixmapScope mPixmap;
    QTemporaryDir mDir;
};

void TestPrintInfoCommands::initTestCase()
{
    QVERIFY(mDir.isValid());
}

void TestPrintInfoCommands::init()
{
    REQUIRE_TESTDATA();
}

void TestPrintInfoCommands::open(TestWindow& window, int direction, const char* file)
{
    window.resize(800, 500);
    window.fileOpen(testdata::path(QString::fromLatin1(file)), false);
    QVERIFY(window.mTraceData);
    window.viewReverseCompAction->setChecked(direction == 1);
    QCOMPARE(window.direction(), direction);
}

void TestPrintInfoCommands::printThroughTheWindow_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("shownDirection");

    QTest::newRow("native") << 0 << QStringLiteral("Native");
    QTest::newRow("reverse complement") << 1 << QStringLiteral("Reverse Complement");
}

// A new window prints the trace in the shown direction on one portrait
// letter page; what the set-up chose (orientation, page size) is preset the
// next time.
void TestPrintInfoCommands::printThroughTheWindow()
{
    QFETCH(int, direction);
    QFETCH(QString, shownDirection);
    if (!pdftools::available())
        QSKIP("poppler's pdfinfo, pdftotext and pdftoppm are not installed (scripts/install-deps)");
    Answers answers;
    TestWindow window;
    open(window, direction);
    const QString pdf = mDir.filePath(QStringLiteral("window.pdf"));
    PrintToPdf setup(pdf);

    window.filePrintAction->trigger();
    QCOMPARE(setup.runs, 1);
    QCOMPARE(setup.seen.pageSize, QPageSize::Letter);
    QCOMPARE(setup.seen.orientation, QPageLayout::Portrait);
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Printing completed"));
    QCOMPARE(pdftools::pageCount(pdf), 1);
    QVERIFY2(pdftools::pageSize(pdf).contains(QStringLiteral("letter")),
             qPrintable(pdftools::pageSize(pdf)));
    const QStringList texts = pdftools::pageTexts(pdf);
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts[0].contains(shownDirection));
    QVERIFY(texts[0].contains(QStringLiteral("Page 1 of 1")));

    // Chosen in the set-up: kept by the window for the next print.
    setup.choose = [](QPrinter& printer) {
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
    };
    window.filePrintAction->trigger();
    QCOMPARE(window.mPrintPageSize, int(QPageSize::A4));
    QCOMPARE(window.mPrintOrientation, int(QPageLayout::Landscape));
    setup.choose = nullptr;
    window.filePrintAction->trigger();
    QCOMPARE(setup.seen.pageSize, QPageSize::A4);
    QCOMPARE(setup.seen.orientation, QPageLayout::Landscape);
    QCOMPARE(pdftools::pageSize(pdf), QStringLiteral("842 x 595 pts (A4)"));
    QVERIFY(answers.messages.isEmpty());
}

void TestPrintInfoCommands::printShowsEveryBaseOnce_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("onePage");

    QTest::newRow("native, one page") << 0 << true;
    QTest::newRow("reverse complement, one page") << 1 << true;
    QTest::newRow("native, 8 panels") << 0 << false;
    QTest::newRow("reverse complement, 8 panels") << 1 << false;
}

// The window's print of a trace carries every letter the window shows once,
// in its order, and every base number once.
void TestPrintInfoCommands::printShowsEveryBaseOnce()
{
    QFETCH(int, direction);
    QFETCH(bool, onePage);
    if (!pdftools::available())
        QSKIP("poppler's pdfinfo, pdftotext and pdftoppm are not installed (scripts/install-deps)");
    Answers answers;
    TestWindow window;
    open(window, direction, kHeldOut);
    window.setOnePage(onePage);
    const QString pdf = mDir.filePath(QStringLiteral("bases.pdf"));
    PrintToPdf setup(pdf);

    window.filePrintAction->trigger();
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Printing completed"));
    QVERIFY(pdftools::pageCount(pdf) >= 1);
    const printedlabels::Printout printout = printedlabels::read(pdf);
    QVERIFY(printout.ok);
    const QByteArray shown = shownBases(window);
    QCOMPARE(shown.size(), 1019);
    QVERIFY(printout.letters() == QString::fromLatin1(shown));
    // Printed rows are fine enough for a number on every 10th base.
    QCOMPARE(printout.numbers(), printedlabels::expectedNumbers(10, int(shown.size())));
    QVERIFY(answers.messages.isEmpty());
}

// The options dialog opens on the window's options; what it writes is what
// the next print uses: the pages are those of a print job given the same
// options.
void TestPrintInfoCommands::optionsReachTheNextPrint()
{
    if (!pdftools::available())
        QSKIP("poppler's pdfinfo, pdftotext and pdftoppm are not installed (scripts/install-deps)");
    Answers answers;
    TestWindow window;
    open(window, 0);
    const QString pdf = mDir.filePath(QStringLiteral("panels.pdf"));
    PrintToPdf setup(pdf);
    auto pagesOf = [&](const PrintOptions& options) {
        PrintOptions copy(options);
        TracePrinter job(&copy, nullptr, window.mTraceData, copy.mPanelsPerPage, 0,
                         copy.mPrintOrientation, copy.mPrintPageSize);
        job.print();
        return pdftools::pageCount(pdf);
    };
    auto printedPages = [&] {
        window.filePrintAction->trigger();
        [&] {
            QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Printing completed"));
        }();
        return pdftools::pageCount(pdf);
    };

    // Each run shows the options as they are and sets the next ones.
    struct Options
    {
        bool onePage;
        int panels;
        bool calledOnly;
    };
    const Options runs[] = {{true, 8, true}, {false, 2, false}, {false, 2, true}};
    int shown = 0;
    SeamScope<PrintOptionsDlog> options([&](PrintOptionsDlog& dialog) {
        const Options& now = runs[shown];
        const Options& next = runs[++shown];
        [&] {
            QCOMPARE(dialog.mOnePageButton->isChecked(), now.onePage);
            QCOMPARE(dialog.mPanelsSpinBox->value(), now.panels);
            QCOMPARE(dialog.mCalledBasesCheckBox->isChecked(), now.calledOnly);
        }();
        (next.onePage ? dialog.mOnePageButton : dialog.mPanelsButton)->click();
        dialog.mPanelsSpinBox->setValue(next.panels);
        dialog.mCalledBasesCheckBox->setChecked(next.calledOnly);
        dialog.mOKButton->click();
        return int(QDialog::Accepted);
    });

    QCOMPARE(printedPages(), 1);
    window.filePrintOptionsAction->trigger();
    QCOMPARE(shown, 1);
    QVERIFY(!window.onePage());
    QCOMPARE(window.mPanelsPerPage, 2);
    QVERIFY(!window.calledBasesOnly());
    PrintOptions expected;
    expected.setOnePage(false);
    expected.setPanelsPerPage(2);
    expected.setCalledBasesOnly(false);
    const int wholeTrace = printedPages();
    QVERIFY(wholeTrace > 1);
    QCOMPARE(wholeTrace, pagesOf(expected));

    // The trace of a real run is much longer than its called bases.
    window.filePrintOptionsAction->trigger();
    QCOMPARE(shown, 2);
    expected.setCalledBasesOnly(true);
    const int calledOnly = printedPages();
    QVERIFY(calledOnly < wholeTrace);
    QCOMPARE(calledOnly, pagesOf(expected));
    QVERIFY(answers.messages.isEmpty());
}

void TestPrintInfoCommands::informationDialog_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("selectFirst");

    QTest::newRow("native") << 0 << true;
    QTest::newRow("reverse complement") << 1 << true;
    QTest::newRow("nothing selected") << 0 << false;
}

// The dialog shows the window's selection selected; a text selection in it
// selects those bases in the window; drops are ignored while it runs and
// taken again once it has closed.
void TestPrintInfoCommands::informationDialog()
{
    QFETCH(int, direction);
    QFETCH(bool, selectFirst);
    Answers answers;
    TestWindow window;
    open(window, direction);
    const QByteArray shown = shownBases(window);
    const int baseCount = int(shown.size());
    QVERIFY(!shown.contains('_'));
    QVERIFY(baseCount > 200);

    // Selected in the window by its search box: 12 shown bases from 53.
    QByteArray pattern;
    if (selectFirst) {
        pattern = shown.mid(53, 12);
        QCOMPARE(shown.indexOf(pattern), 53);
        SequenceSearchBox* search = window.currentDisplayPage()->mSearchEditBox;
        search->setText(QString::fromLatin1(pattern));
        emit search->sequenceSearchEnter(search, true);
        QVERIFY(!window.mEditManager->selection().isEmpty());
    }

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(mDir.filePath(QStringLiteral("dropped.ab1")))});
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    int runs = 0;
    SeamScope<ChromatInfoDlog> information([&](ChromatInfoDlog& dialog) {
        ++runs;
        [&] {
            QCOMPARE(window.mChromatInfoDlog.data(), &dialog);
            SequenceTextBox* box = dialog.mSequencePage->mTextBox;
            QCOMPARE(box->textCursor().selectedText().remove(QLatin1Char(' ')),
                     QString::fromLatin1(pattern));

            window.dropEvent(&drop);
            QVERIFY(!drop.isAccepted());

            // Bases 150 .. 170 as shown, chosen in the text.
            QTextCursor cursor(box->document());
            cursor.setPosition(SequenceInfoPage::textIndex(150));
            cursor.setPosition(SequenceInfoPage::textIndex(170) + 1, QTextCursor::KeepAnchor);
            box->setTextCursor(cursor);
            short firstPos, firstNumber, lastPos, lastNumber;
            QVERIFY(window.mEditManager->getSelectedRange(firstPos, firstNumber, lastPos,
                                                          lastNumber));
            // Forward base numbers, in the order shown.
            const int first = direction == 0 ? 151 : baseCount - 150;
            const int last = direction == 0 ? 171 : baseCount - 170;
            QCOMPARE(int(firstNumber), first);
            QCOMPARE(int(lastNumber), last);
        }();
        return int(QDialog::Accepted);
    });
    window.viewChromatInfoAction->trigger();
    QCOMPARE(runs, 1);
    QVERIFY(window.mChromatInfoDlog.isNull());
    QCOMPARE(int(window.mEditManager->selection().lowBase()),
             direction == 0 ? 150 : baseCount - 171);

    // Nothing of the drop was opened, while drops are taken again.
    QTest::qWait(20);
    QVERIFY(answers.messages.isEmpty());
    QDropEvent later(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    window.dropEvent(&later);
    QVERIFY(later.isAccepted());
    QTRY_COMPARE(answers.messages.size(), 1);
}

void TestPrintInfoCommands::tearDownWhileInformationRuns()
{
    // The dialog is the command's own: tearing the window down while it runs
    // ends it and leaves it to the command.
    Answers answers;
    TestWindow window;
    open(window, 0);
    bool visibleAfter = true;
    SeamScope<ChromatInfoDlog> information([&](ChromatInfoDlog& dialog) {
        dialog.show();
        window.destroy();
        visibleAfter = dialog.isVisible();
        return int(QDialog::Rejected);
    });
    window.viewChromatInfoAction->trigger();
    QVERIFY(!visibleAfter);
    QVERIFY(window.mChromatInfoDlog.isNull());
}

QTEST_MAIN(TestPrintInfoCommands)
#include "test_printinfocommands.moc"
