// Whole print runs, through the set-up seam into PDF files that poppler's
// tools read back: pages, header and footer texts, the page range, page
// sizes, the trace colours on the page, the letters and numbers of real
// traces, and the notices of runs that fail.

#include "documentfiles.h"
#include "documents.h"
#include "pdftools.h"
#include "printedlabels.h"
#include "printoptions.h"
#include "printsetup.h"
#include "testdata.h"
#include "tracedata.h"
#include "traceprinter.h"

#include <QDate>
#include <QDir>
#include <QMainWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

constexpr char kReal[] = "abifpy/3730.ab1";

// What the set-up seam does in place of the dialog.
struct Setup
{
    bool accept = true;
    QString file;             // PDF output; empty: none set
    int fromPage = 0;         // a page range when above 0
    int toPage = 0;
    std::function<void(QPrinter&)> also;
    // What the job had set on the printer when the set-up ran.
    QString printerNameSeen;
    QPageSize::PageSizeId pageSizeSeen = QPageSize::Custom;
};

// A print run of a document with the given options, in a main window whose
// status bar shows the notices.
class Run
{
public:
    explicit Run(PrintOptions& options) : mOptions(options) {}

    void print(TraceData* doc, int direction, Setup& setup)
    {
        PrintSetup::setHandler([&setup](QPrinter& printer, QWidget*) {
            setup.printerNameSeen = printer.printerName();
            setup.pageSizeSeen = printer.pageLayout().pageSize().id();
            if (!setup.file.isEmpty()) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(setup.file);
            }
            if (setup.fromPage > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(setup.fromPage, setup.toPage);
            }
            if (setup.also)
                setup.also(printer);
            return setup.accept;
        });
        job = std::make_unique<TracePrinter>(&mOptions, &window, doc, mOptions.mPanelsPerPage,
                                             direction, mOptions.mPrintOrientation,
                                             mOptions.mPrintPageSize);
        job->print();
        PrintSetup::setHandler({});
    }

    QString notice() const { return window.statusBar()->currentMessage(); }

    QMainWindow window;
    std::unique_ptr<TracePrinter> job;

private:
    PrintOptions& mOptions;
};

// A PDF writer whose pages after the first n cannot be started.
class FailingWriter : public QPdfWriter
{
public:
    FailingWriter(const QString& file, int pages) : QPdfWriter(file), mPagesLeft(pages - 1) {}
    bool newPage() override { return mPagesLeft-- > 0 && QPdfWriter::newPage(); }

private:
    int mPagesLeft;
};

// The number of pixels of exactly this colour in a rectangle.
int pixelsOf(const QImage& image, const QRect& rect, QRgb colour)
{
    int n = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
}

} // namespace

class TestTracePrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onePageHeaderAndFooter_data();
    void onePageHeaderAndFooter();
    void panelsRunOverPages();
    void pageRangePrintsOnlyThosePages();
    void traceColoursStandWhereTheRowsAre();
    void everyBaseOnce_data();
    void everyBaseOnce();
    void numbersStayInsideTheFrame();
    void pageSizesAndOrientation();
    void runsThatFail();
    void pageFailureStopsThePages();

private:
    // The longest document that needs exactly `rows` rows in panels mode on
    // a letter page (found on the printer the runs use); null when none is.
    std::unique_ptr<TraceData> documentNeedingRows(int panels, int rows);

    QTemporaryDir mDir;
};

void TestTracePrinter::initTestCase()
{
    if (!pdftools::available())
        QSKIP("poppler's pdfinfo, pdftotext and pdftoppm are not installed (scripts/install-deps)");
    QVERIFY(mDir.isValid());
}

std::unique_ptr<TraceData> TestTracePrinter::documentNeedingRows(int panels, int rows)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(mDir.filePath(QStringLiteral("probe.pdf")));
    QPainter painter(&printer);
    PrintOptions options;
    options.mOnePage = false;
    options.mCalledBasesOnly = false;
    auto rowsFor = [&](int scans) {
        auto doc = striptest::makeLongDocument(scans);
        TracePrinter job(&options, nullptr, doc.get(), panels, 0, 0, 0);
        return job.computeLayout(&painter) ? int(job.mRowCount) : -1;
    };
    // The longest such trace: its last row is full.
    int low = 100, high = 400000;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (rowsFor(mid) <= rows)
            low = mid + 1;
        else
            high = mid;
    }
    return rowsFor(low - 1) == rows ? striptest::makeLongDocument(low - 1) : nullptr;
}

void TestTracePrinter::onePageHeaderAndFooter_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("shownDirection");

    QTest::newRow("native") << 0 << QStringLiteral("Native");
    QTest::newRow("reverse complement") << 1 << QStringLiteral("Reverse Complement");
}

// A real trace on one page with the default options: the header's fields
// from the file (blank ones "n/a"), the footer's date, program and page.
void TestTracePrinter::onePageHeaderAndFooter()
{
    QFETCH(int, direction);
    QFETCH(QString, shownDirection);
    REQUIRE_TESTDATA();
    auto doc = apptest::loadDocument(QString::fromLatin1(kReal));
    QVERIFY(doc);
    PrintOptions options;
    Setup setup;
    setup.file = mDir.filePath(QStringLiteral("onepage.pdf"));
    Run run(options);
    const QDate before = QDate::currentDate();
    run.print(doc.get(), direction, setup);
    QCOMPARE(run.notice(), QStringLiteral("Printing completed"));
    QCOMPARE(pdftools::pageCount(setup.file), 1);
    QVERIFY(pdftools::pageSize(setup.file).contains(QStringLiteral("letter")));

    const QStringList pages = pdftools::pageTexts(setup.file);
    QCOMPARE(pages.size(), 1);
    const QString& text = pages[0];
    auto has = [&text](const QString& pattern) {
        return QRegularExpression(pattern).match(text).hasMatch();
    };
    QVERIFY(has(QStringLiteral("File:\\s+3730\\.ab1")));
    QVERIFY(has(QStringLiteral("www\\.dovrenta\\.example")));
    QVERIFY(has(QStringLiteral("Sample Name:\\s+k\\.mulder#S20101012AA_13_Fw")));
    QVERIFY(has(QStringLiteral("Signal Strengths:\\s+A = 547, C = 339, G = 430, T = 345")));
    QVERIFY(has(QStringLiteral("Mobility:\\s+KB_3730_POP7_BDTv3\\.mob")));
    QVERIFY(has(QStringLiteral("Lane/Cap#:\\s+4\\s")));
    QVERIFY(has(QStringLiteral("Spacing:\\s+9\\.68639")));
    QVERIFY(has(QStringLiteral("Matrix:\\s+n/a")));
    QVERIFY(has(QStringLiteral("Comment:\\s+n/a")));
    QVERIFY(has(QStringLiteral("Direction:\\s+") + shownDirection));
    QVERIFY(has(QStringLiteral("Morvane v\\.1\\.3\\.1")));
    QVERIFY(has(QStringLiteral("Page 1 of 1")));
    // "Printed: " and the date as "MMM d, yyyy", then the time as "h:mmAP".
    const QRegularExpressionMatch printed =
        QRegularExpression(QStringLiteral("Printed: ([A-Z][a-z]{2} \\d{1,2}, \\d{4})\\s+"
                                          "\\d{1,2}:\\d{2}(AM|PM)"))
            .match(text);
    QVERIFY2(printed.hasMatch(), qPrintable(text.right(300)));
    const QString date = printed.captured(1);
    QVERIFY(date == before.toString(QStringLiteral("MMM d, yyyy"))
            || date == QDate::currentDate().toString(QStringLiteral("MMM d, yyyy")));
    // The bases of the trace are on the page, the numbers up to the last
    // multiple of 10 among the 435 bases.
    QVERIFY(has(QStringLiteral("\\b430\\b")));
}

// 8 panels and a trace that needs 19 rows: 3 pages, numbered among 3; the
// frame on the last page is as tall as 8 rows although it holds 3.
void TestTracePrinter::panelsRunOverPages()
{
    auto doc = documentNeedingRows(8, 19);
    QVERIFY(doc);
    PrintOptions options;
    options.setOnePage(false);
    options.setCalledBasesOnly(false);
    Setup setup;
    setup.file = mDir.filePath(QStringLiteral("panels.pdf"));
    Run run(options);
    run.print(doc.get(), 0, setup);
    QCOMPARE(run.notice(), QStringLiteral("Printing completed"));
    QCOMPARE(run.job->mRowCount, short(19));
    QCOMPARE(run.job->mPageCount, 3);
    QCOMPARE(pdftools::pageCount(setup.file), 3);
    const QStringList pages = pdftools::pageTexts(setup.file);
    QCOMPARE(pages.size(), 3);
    for (int p = 0; p < 3; ++p)
        QVERIFY(pages[p].contains(QStringLiteral("Page %1 of 3").arg(p + 1)));

    // The last page: rows 1 to 3 hold the trace, 4 to 8 are empty, and the
    // frame's bottom edge lies under row 8.
    const int dpi = 100;
    const QImage page3 = pdftools::renderPage(setup.file, 3, dpi);
    QVERIFY(!page3.isNull());
    const TracePrinter& job = *run.job;
    const double scale = double(dpi) / job.mPrinter.logicalDpiY();
    const QRect area = TracePrinter::printableArea(&job.mPrinter);
    auto rowRect = [&](int row) {
        return QRect(int(area.left() * scale) + 2, int((job.mRowsTop + row * job.mRowHeight) * scale) + 2,
                     int(area.width() * scale) - 4, int(job.mRowHeight * scale) - 4);
    };
    for (int row = 0; row < 8; ++row) {
        const int green = pixelsOf(page3, rowRect(row), qRgb(0, 128, 0));
        QVERIFY2(row < 3 ? green > 0 : green == 0, qPrintable(QString::number(row)));
    }
    const int frameBottom = int((job.mRowsTop + 8 * job.mRowHeight) * scale);
    int black = 0;
    for (int y = frameBottom - 1; y <= frameBottom + 1; ++y)
        black += pixelsOf(page3, QRect(0, y, page3.width(), 1), qRgb(0, 0, 0));
    QVERIFY(black > area.width() * scale / 2);
}

// Pages 2 to 3 of 3 print only those two, numbered among all three; a range
// beyond the last page prints nothing.
void TestTracePrinter::pageRangePrintsOnlyThosePages()
{
    auto doc = documentNeedingRows(8, 19);
    QVERIFY(doc);
    PrintOptions options;
    options.setOnePage(false);
    options.setCalledBasesOnly(false);
    struct Case
    {
        int from, to;
        QStringList pages;
    };
    const Case cases[] = {
        {2, 3, {QStringLiteral("Page 2 of 3"), QStringLiteral("Page 3 of 3")}},
        {3, 9, {QStringLiteral("Page 3 of 3")}},
        {1, 1, {QStringLiteral("Page 1 of 3")}},
        {4, 5, {}},
    };
    for (const Case& c : cases) {
        Setup setup;
        setup.file = mDir.filePath(QStringLiteral("range%1-%2.pdf").arg(c.from).arg(c.to));
        setup.fromPage = c.from;
        setup.toPage = c.to;
        Run run(options);
        run.print(doc.get(), 0, setup);
        if (c.pages.isEmpty()) {
            QCOMPARE(run.notice(), QStringLiteral("Printing aborted"));
            QVERIFY(!QFile::exists(setup.file));
            continue;
        }
        QCOMPARE(run.notice(), QStringLiteral("Printing completed"));
        const QStringList texts = pdftools::pageTexts(setup.file);
        QCOMPARE(texts.size(), c.pages.size());
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY2(texts[i].contains(c.pages[i]), qPrintable(c.pages[i]));
    }
}

// Rendered, every row of a real trace shows the dye colours inside the row;
// the header's text has none of them.
void TestTracePrinter::traceColoursStandWhereTheRowsAre()
{
    REQUIRE_TESTDATA();
    auto doc = apptest::loadDocument(QString::fromLatin1(kReal));
    QVERIFY(doc);
    PrintOptions options;
    Setup setup;
    setup.file = mDir.filePath(QStringLiteral("colours.pdf"));
    Run run(options);
    run.print(doc.get(), 0, setup);
    QCOMPARE(run.notice(), QStringLiteral("Printing completed"));
    const TracePrinter& job = *run.job;
    QVERIFY(job.mRowCount >= 2);

    const int dpi = 100;
    const QImage page = pdftools::renderPage(setup.file, 1, dpi);
    QVERIFY(!page.isNull());
    const double scale = double(dpi) / job.mPrinter.logicalDpiY();
    const QRect area = TracePrinter::printableArea(&job.mPrinter);
    const QRgb dyes[] = {qRgb(0, 128, 0), qRgb(0, 0, 255), qRgb(255, 0, 0)};
    for (int row = 0; row < job.mRowCount; ++row) {
        const QRect band(int(area.left() * scale), int((job.mRowsTop + row * job.mRowHeight) * scale),
                         int(area.width() * scale), int(job.mRowHeight * scale));
        for (QRgb dye : dyes)
            QVERIFY2(pixelsOf(page, band, dye) > 20,
                     qPrintable(QStringLiteral("row %1 colour %2").arg(row).arg(dye, 0, 16)));
    }
    // The header left of the logo: file, address and run information only.
    const int logoWidth = int(0.8 * job.mPrinter.logicalDpiX() * scale);
    const QRect header(int(area.left() * scale), int(area.top() * scale),
                       int(area.width() * scale) - logoWidth - 2,
                       int((job.mRowsTop - area.top()) * scale) - 2);
    for (QRgb dye : dyes)
        QCOMPARE(pixelsOf(page, header, dye), 0);
}

void TestTracePrinter::everyBaseOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("onePage");
    QTest::addColumn<int>("direction");

    const char* const files[] = {"abifpy/3730.ab1",     "nim-abif/Dunedin-Fwd.ab1",
                                 "nim-abif/JB-F.ab1",   "biopython/310.ab1",
                                 "seqtrace/forward.scf", "bioperl/chad100.scf"};
    for (const char* file : files) {
        for (bool onePage : {true, false}) {
            for (int direction : {0, 1}) {
                QTest::addRow("%s, %s, %s", file, onePage ? "one page" : "8 panels",
                              direction == 0 ? "native" : "reverse")
                    << QString::fromLatin1(file) << onePage << direction;
            }
        }
    }
}

// A real trace printed with the default options, on one page or on pages of
// 8 panels, in either direction: read back in order, the rows hold every
// letter of the shown sequence once and every base number once, although
// each row's trace starts on the last scan of the row before.
void TestTracePrinter::everyBaseOnce()
{
    QFETCH(QString, file);
    QFETCH(bool, onePage);
    QFETCH(int, direction);
    REQUIRE_TESTDATA();
    auto doc = apptest::loadDocument(file);
    QVERIFY(doc);
    PrintOptions options;
    options.setOnePage(onePage);
    Setup setup;
    setup.file = mDir.filePath(QStringLiteral("bases.pdf"));
    Run run(options);
    run.print(doc.get(), direction, setup);
    QCOMPARE(run.notice(), QStringLiteral("Printing completed"));
    QVERIFY(run.job->mRowCount >= 2);

    const printedlabels::Printout printout = printedlabels::read(setup.file);
    QVERIFY(printout.ok);
    const QByteArray shown = direction == 0 ? doc->mBases : doc->mReverseBases;
    const QString letters = printout.letters();
    const QString expected = QString::fromLatin1(shown);
    int differ = 0;
    while (differ < letters.size() && differ < expected.size() && letters[differ] == expected[differ])
        ++differ;
    QVERIFY2(letters == expected,
             qPrintable(QStringLiteral("%1 letters printed for %2 bases; first difference at %3: "
                                       "printed \"%4\", shown \"%5\"")
                            .arg(letters.size())
                            .arg(expected.size())
                            .arg(differ)
                            .arg(letters.mid(differ, 12), expected.mid(differ, 12))));
    const int step = BaseNumDrawer::labelStep(run.job->mScale);
    QCOMPARE(printout.numbers(), printedlabels::expectedNumbers(step, int(shown.size() - shown.count(DELETED_BASE))));
}

// A long trace on one page (small rows, many of them): the numbers at the
// ends of the rows stay inside the frame round the rows.
void TestTracePrinter::numbersStayInsideTheFrame()
{
    REQUIRE_TESTDATA();
    auto doc = apptest::loadDocument(QStringLiteral("nim-abif/JB-F.ab1"));
    QVERIFY(doc);
    QCOMPARE(doc->mBases.size(), 1201);
    for (int direction : {0, 1}) {
        PrintOptions options;
        Setup setup;
        setup.file = mDir.filePath(QStringLiteral("frame.pdf"));
        Run run(options);
        run.print(doc.get(), direction, setup);
        QCOMPARE(run.notice(), QStringLiteral("Printing completed"));
        const TracePrinter& job = *run.job;
        QCOMPARE(job.mPageCount, 1);
        const printedlabels::Printout printout = printedlabels::read(setup.file);
        QVERIFY(printout.ok);
        QCOMPARE(printout.numbers().size(), 120);

        // The frame's left and right edges in points; pdftotext measures a
        // word by its font's advances, which may differ from Qt's by a
        // hundredth of a point or so.
        const QRect area = TracePrinter::printableArea(&job.mPrinter);
        const double points = 72.0 / job.mPrinter.logicalDpiX();
        const double slack = 0.1;
        const double left = area.left() * points - slack;
        const double right = (area.left() + area.width()) * points + slack;
        for (const printedlabels::Label& label : printout.labels) {
            if (!label.isNumber())
                continue;
            QVERIFY2(label.box.left() >= left && label.box.right() <= right,
                     qPrintable(QStringLiteral("direction %1: %2 from %3 to %4 pt, frame %5 to %6")
                                    .arg(direction)
                                    .arg(label.text)
                                    .arg(label.box.left())
                                    .arg(label.box.right())
                                    .arg(left + slack)
                                    .arg(right - slack)));
        }
    }
}

// Page sizes are chosen by meaning: Letter by default, and whatever the
// set-up chose comes back for the next run; a cancelled set-up writes
// nothing back.
void TestTracePrinter::pageSizesAndOrientation()
{
    auto doc = striptest::makeLongDocument(3000);
    PrintOptions options;
    QCOMPARE(options.mPrintPageSize, int(QPageSize::Letter));
    QCOMPARE(options.mPrintOrientation, int(QPageLayout::Portrait));

    Setup a4;
    a4.file = mDir.filePath(QStringLiteral("a4.pdf"));
    a4.also = [](QPrinter& printer) {
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
    };
    Run first(options);
    first.print(doc.get(), 0, a4);
    QCOMPARE(first.notice(), QStringLiteral("Printing completed"));
    QCOMPARE(a4.pageSizeSeen, QPageSize::Letter);
    QVERIFY(pdftools::pageSize(a4.file).contains(QStringLiteral("842 x 595")));
    QCOMPARE(options.mPrintPageSize, int(QPageSize::A4));
    QCOMPARE(options.mPrintOrientation, int(QPageLayout::Landscape));
    QCOMPARE(options.printerName(), QString()); // a file has no printer

    Setup again;
    again.file = mDir.filePath(QStringLiteral("again.pdf"));
    Run second(options);
    second.print(doc.get(), 0, again);
    QCOMPARE(again.pageSizeSeen, QPageSize::A4);
    QVERIFY(pdftools::pageSize(again.file).contains(QStringLiteral("842 x 595")));

    // Cancelled after changing the printer: the options stay as they were.
    options.setPrinterName(QStringLiteral("Lab printer"));
    Setup cancelled;
    cancelled.accept = false;
    cancelled.also = [](QPrinter& printer) {
        printer.setPageSize(QPageSize(QPageSize::Legal));
        printer.setPageOrientation(QPageLayout::Portrait);
    };
    Run third(options);
    third.print(doc.get(), 0, cancelled);
    QCOMPARE(third.notice(), QStringLiteral("Printing aborted"));
    QCOMPARE(options.mPrintPageSize, int(QPageSize::A4));
    QCOMPARE(options.mPrintOrientation, int(QPageLayout::Landscape));
    QCOMPARE(options.printerName(), QStringLiteral("Lab printer"));
}

// Every run that cannot print ends with "Printing aborted" and leaves no
// file; none writes to a file nobody named.
void TestTracePrinter::runsThatFail()
{
    auto doc = striptest::makeLongDocument(3000);
    QTemporaryDir workDir;
    const QString oldDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir.path()));
    struct Case
    {
        const char* name;
        bool accept;
        QString file;
        std::function<void(QPrinter&)> also;
        bool withDocument;
    };
    const QString file = mDir.filePath(QStringLiteral("failed.pdf"));
    const Case cases[] = {
        {"set-up cancelled", false, file, {}, true},
        {"no printer and no file", true, QString(), {}, true},
        {"file in a missing folder", true, mDir.filePath(QStringLiteral("missing/x.pdf")), {}, true},
        {"page too small for a row", true, file,
         [](QPrinter& printer) { printer.setPageSize(QPageSize(QSizeF(4, 1.5), QPageSize::Inch)); },
         true},
        {"no document", true, file, {}, false},
    };
    for (const Case& c : cases) {
        PrintOptions options;
        Setup setup;
        setup.accept = c.accept;
        setup.file = c.file;
        setup.also = c.also;
        Run run(options);
        run.print(c.withDocument ? doc.get() : nullptr, 0, setup);
        QVERIFY2(run.notice() == QStringLiteral("Printing aborted"), c.name);
        QVERIFY2(!QFile::exists(file), c.name);
        QVERIFY2(QDir().entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty(), c.name);
    }
    QVERIFY(QDir::setCurrent(oldDir));
}

// A page that cannot be started stops the job there.
void TestTracePrinter::pageFailureStopsThePages()
{
    auto doc = documentNeedingRows(8, 19);
    QVERIFY(doc);
    PrintOptions options;
    options.setOnePage(false);
    options.setCalledBasesOnly(false);
    for (int pagesThatWork : {1, 2, 3}) {
        FailingWriter writer(mDir.filePath(QStringLiteral("failing.pdf")), pagesThatWork);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        TracePrinter job(&options, nullptr, doc.get(), 8, 0, 0, 0);
        QVERIFY(job.computeLayout(&painter));
        QCOMPARE(job.mPageCount, 3);
        job.setupStrips(&painter);
        QCOMPARE(job.printPages(&painter, &writer, 0, job.mPageCount), pagesThatWork == 3);
    }
}

QTEST_MAIN(TestTracePrinter)
#include "test_traceprinter.moc"
