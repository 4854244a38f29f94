#include "traceprinter.h"

#include "printoptions.h"
#include "printsetup.h"
#include "tracedata.h"

#include <QFile>
#include <QFontMetrics>
#include <QMainWindow>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRect>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr int STATUS_TIMEOUT = 2000;
// The most rows a job can count (row numbers are signed 16-bit).
constexpr long long MAX_ROWS = 32767;

QString abortedText()
{
    return QStringLiteral("Printing aborted");
}

} // namespace

TracePrinter::TracePrinter(PrintOptions* options, QWidget* window, TraceData* data,
                           int panelsPerPage, int direction, int orientation, int pageSize)
    : mOptions(options), mOwner(window), mPrinter(QPrinter::HighResolution), mTraceData(data),
      mPanelsPerPage(panelsPerPage), mDirection(direction), mOrientation(orientation),
      mPageSize(pageSize)
{
}

TracePrinter::~TracePrinter() = default;

QRect TracePrinter::printableArea(const QPaintDevice* device)
{
    const int margin = int(0.5 * device->logicalDpiY());
    return QRect(margin, margin, device->width() - 2 * margin, device->height() - 2 * margin);
}

int TracePrinter::printFontPointSize(double rowInches)
{
    if (rowInches < 0.4)
        return 5;
    if (rowInches < 1)
        return 6;
    if (rowInches < 1.75)
        return 7;
    if (rowInches < 2.5)
        return 8;
    if (rowInches < 4)
        return 9;
    return 10;
}

bool TracePrinter::sampleRange(int& first, int& last) const
{
    if (!mTraceData)
        return false;
    const TraceData& doc = *mTraceData;
    first = 0;
    last = doc.mAnalyzedLength - 1;
    if (mOptions && mOptions->calledBasesOnly() && !doc.mPeakPositions.empty()) {
        // The peaks of the first and the last base; when the peaks run
        // backwards the range still runs from the smaller to the larger.
        const auto [low, high] =
            std::minmax(doc.mPeakPositions.front(), doc.mPeakPositions.back());
        first = std::max(low - 10, 0);
        last = std::min(high + 10, doc.mAnalyzedLength - 1);
    }
    return last > first;
}

double TracePrinter::samplesPerBase() const
{
    if (!mTraceData || mTraceData->mBases.isEmpty() || mTraceData->mPeakPositions.empty())
        return 12.0;
    // Deleted bases count like any other.
    const double perBase =
        double(mTraceData->mPeakPositions.back()) / double(mTraceData->mBases.size());
    return perBase > 0 ? perBase : 12.0;
}

double TracePrinter::scaleForRowHeight(int rowHeight, double dpiX, double dpiY) const
{
    // One base takes about a twelfth of the row height across.
    return samplesPerBase() / dpiX * (12.0 / (rowHeight / dpiY));
}

long long TracePrinter::samplesPerRow(double scale, int areaWidth)
{
    const double samples = scale * areaWidth;
    if (!(samples >= 0) || !std::isfinite(samples))
        return 0;
    return (long long)std::min(samples, 1e12);
}

int TracePrinter::rowsForScale(double scale, int areaWidth) const
{
    int first, last;
    if (!sampleRange(first, last))
        return -1;
    const long long length = (long long)last - first;
    const long long perRow = samplesPerRow(scale, areaWidth);
    if (perRow < 2)
        return -1;
    if (length <= perRow)
        return 1;
    // Each further row starts on the last sample but one of the row before.
    const long long step = perRow - 1;
    const long long rows = 1 + (length - perRow + step - 1) / step;
    return rows <= MAX_ROWS ? int(rows) : -1;
}

bool TracePrinter::computeLayout(QPainter* painter)
{
    mScale = -1.0;
    mPageCount = 0;
    mRowHeight = 0;
    mRowCount = 0;
    mRowsTop = 0;
    int first, last;
    if (!painter || !painter->device() || !sampleRange(first, last))
        return false;
    const QPaintDevice* device = painter->device();
    const QRect area = printableArea(device);
    const double dpiX = device->logicalDpiX();
    const double dpiY = device->logicalDpiY();
    if (area.width() < 1 || dpiX <= 0 || dpiY <= 0)
        return false;
    const int header = headerHeight(painter);
    // What is left under the header, less 0.28 inch kept for the footer.
    const int available = area.height() - header - int(dpiY * 0.2 + dpiY * 0.08);

    int rows = -1;
    if (mOptions && mOptions->onePage()) {
        // The fewest rows (from 4) whose height leaves the trace no more rows
        // than that; at most 50 tries.
        int tried = 4;
        for (int attempt = 0; attempt < 50; ++attempt) {
            const int r = 4 + attempt;
            mRowHeight = available / r;
            if (mRowHeight < 1)
                break;
            tried = r;
            mScale = scaleForRowHeight(mRowHeight, dpiX, dpiY);
            rows = rowsForScale(mScale, area.width());
            if (rows >= 1 && rows <= r)
                break;
        }
        if (rows < 1 || mRowHeight < 1)
            return false;
        // A trace that still needs more rows goes on over further pages of
        // as many rows rather than off the bottom of the page.
        mPanelsPerPage = std::min(rows, tried);
    } else {
        if (mPanelsPerPage < 1 || available < mPanelsPerPage)
            return false;
        mRowHeight = available / mPanelsPerPage;
        mScale = scaleForRowHeight(mRowHeight, dpiX, dpiY);
        rows = rowsForScale(mScale, area.width());
        if (rows < 1)
            return false;
    }
    mRowCount = short(rows);
    mRowsTop = area.top() + header;
    mPageCount = (rows + mPanelsPerPage - 1) / mPanelsPerPage;
    return true;
}

void TracePrinter::setupStrips(QPainter* painter)
{
    mStrips.clear();
    mSamplePositions.clear();
    int first, last;
    if (mRowCount < 1 || !mTraceData || !sampleRange(first, last))
        return;
    const QRect area = printableArea(painter->device());
    const double dpiY = painter->device()->logicalDpiY();
    const bool native = mDirection != 1;
    const int start0 = native ? first : last;
    const int end = native ? last : first;
    const long long perRow = samplesPerRow(mScale, area.width());
    const double vFactor = mTraceData->getAutoScaleFactor();
    // An entry for every offset of a row's range, its end included (the last
    // row ends on the range's last scan), but no more than the range holds.
    fillSamplePositions(mSamplePositions, mScale,
                        unsigned(std::min<long long>(perRow + 1, (long long)last - first + 1)), 0);

    // Printed rows always show base calls and numbers, and quality bars
    // exactly when the document has qualities; the frame round the rows cuts
    // no number.
    AnalyzedTraceStripDrawer prototype;
    prototype.mShowQuality = mTraceData->mHasQuality;
    prototype.mNumbersInside = true;
    mStrips.reserve(size_t(mRowCount));
    for (int i = 0; i < mRowCount; ++i)
        mStrips.emplace_back(prototype);

    const int labelHeight = int(painter->fontMetrics().height() * 1.15);
    auto rowEndFrom = [&](long long start) {
        return int(native ? std::min<long long>(start + perRow, end)
                          : std::max<long long>(start - perRow, end));
    };
    int start = start0;
    int rowEnd = rowEndFrom(start);
    for (int i = 0; i < mRowCount; ++i) {
        AnalyzedTraceStripDrawer& strip = mStrips[size_t(i)];
        strip.setTraceData(mTraceData, &mSamplePositions, area.left(), 0, area.width(), mRowHeight,
                           mDirection, start, rowEnd, mScale, vFactor, false);
        strip.mBaseCallDrawer.setHeight(labelHeight);
        strip.mBaseNumDrawer.setHeight(labelHeight);
        strip.mQualHistDrawer.setHeight(int(mRowHeight * 0.15));
        strip.mMargin = int(0.05 * dpiY);
        strip.layoutBands();
        // The next row's trace starts on the last scan this row shows, so
        // that the line runs on unbroken; the base there is labelled in the
        // next row only.
        strip.labelRowPeaks(rowEnd != end);
        if (rowEnd == end)
            break;
        start = native ? rowEnd - 1 : rowEnd + 1;
        rowEnd = rowEndFrom(start);
    }
}

bool TracePrinter::printPages(QPainter* painter, QPagedPaintDevice* device, int firstPage,
                              int pageLimit)
{
    const QRect area = printableArea(painter->device());
    int row = firstPage * mPanelsPerPage;
    for (int page = firstPage; page < pageLimit; ++page) {
        if (page != firstPage && !device->newPage())
            return false;
        drawPageHeader(painter, area);
        drawPageFooter(painter, area, page + 1, mPageCount);
        painter->setFont(mPrintFont);
        int y = mRowsTop;
        for (int j = 0; j < mPanelsPerPage && row < int(mStrips.size()); ++j, ++row) {
            // The row is laid out at y 0; the negative offset puts its top at y.
            mStrips[size_t(row)].draw(painter, area.left(), 0, area.width(), mRowHeight, -y);
            y += mRowHeight;
        }
        // The frame has the full panel height also round a last page with
        // fewer rows.
        painter->setPen(QColor(Qt::black));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(area.left(), mRowsTop, area.width(), mRowHeight * mPanelsPerPage);
        if (!painter->isActive())
            return false;
    }
    return true;
}

void TracePrinter::print()
{
    if (!mTraceData) {
        showStatus(abortedText(), STATUS_TIMEOUT);
        return;
    }
    mPrinter.setFullPage(true);
    mPrinter.setPageOrientation(mOrientation == QPageLayout::Landscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
    if (mPageSize >= 0 && mPageSize <= QPageSize::LastPageSize) {
        const QPageSize size(static_cast<QPageSize::PageSizeId>(mPageSize));
        if (size.isValid())
            mPrinter.setPageSize(size);
    }
    // An empty name would switch the printer to PDF output.
    if (mOptions && !mOptions->printerName().isEmpty())
        mPrinter.setPrinterName(mOptions->printerName());
    mPrinter.setFromTo(1, 1);
    mPrinter.setPrintRange(QPrinter::AllPages);
    mPrinter.setColorMode(QPrinter::Color);
    if (!PrintSetup::run(mPrinter, mOwner)) {
        showStatus(abortedText(), STATUS_TIMEOUT);
        return;
    }
    showStatus(QStringLiteral("Printing..."), 0);

    // Without a printer and without a file name this fails: the job is then
    // aborted rather than written to a file nobody named.
    QPainter painter;
    if (!painter.begin(&mPrinter)) {
        showStatus(abortedText(), STATUS_TIMEOUT);
        return;
    }
    if (mOptions) {
        mOptions->setPrintOrientation(mPrinter.pageLayout().orientation());
        mOptions->setPrintPageSize(mPrinter.pageLayout().pageSize().id());
        mOptions->setPrinterName(mPrinter.printerName());
    }
    if (!computeLayout(&painter)) {
        abandon(painter);
        return;
    }
    mPrintFont = QFont(QStringLiteral("Arial"),
                       printFontPointSize(double(mRowHeight) / mPrinter.logicalDpiY()));
    painter.setFont(mPrintFont);
    setupStrips(&painter);

    // Pages chosen in the set-up, counted from 0; numbered among all pages.
    int firstPage = 0;
    int pageLimit = mPageCount;
    if (mPrinter.printRange() == QPrinter::PageRange) {
        if (mPrinter.fromPage() >= 1)
            firstPage = mPrinter.fromPage() - 1;
        if (mPrinter.toPage() > 0 && mPrinter.toPage() < mPageCount)
            pageLimit = mPrinter.toPage();
    }
    if (firstPage >= pageLimit || !printPages(&painter, &mPrinter, firstPage, pageLimit)) {
        abandon(painter);
        return;
    }
    const bool ended = painter.end();
    const QPrinter::PrinterState state = mPrinter.printerState();
    const bool done = ended && state != QPrinter::Error && state != QPrinter::Aborted;
    showStatus(done ? QStringLiteral("Printing completed") : abortedText(), STATUS_TIMEOUT);
}

void TracePrinter::abandon(QPainter& painter)
{
    const bool cancelled = mPrinter.abort();
    if (painter.isActive())
        painter.end();
    // Output to a file cannot be cancelled: leave no half-written file.
    if (!cancelled && mPrinter.outputFormat() == QPrinter::PdfFormat
        && !mPrinter.outputFileName().isEmpty())
        QFile::remove(mPrinter.outputFileName());
    showStatus(abortedText(), STATUS_TIMEOUT);
}

void TracePrinter::showStatus(const QString& text, int timeout) const
{
    if (auto* window = qobject_cast<QMainWindow*>(mOwner))
        window->statusBar()->showMessage(text, timeout);
}
