#pragma once

#include "tracestripdrawer.h"

#include <QFont>
#include <QPointer>
#include <QPrinter>
#include <QString>

#include <vector>

class PrintOptions;
class QPagedPaintDevice;
class QPainter;
class QPaintDevice;
class QRect;
class QWidget;
class TraceData;

// One print run of the shown document: the analysed traces in rows of
// printed strips, one under the other, every page with a header and a
// footer. Either the whole trace goes on one page, in as many rows as make it
// fit at a readable scale, or each page holds the chosen number of panels
// (rows) and the trace runs over as many pages as it needs. Made on the stack
// of the print command and run once with print().
//
// All lengths are in printer device units, derived from the device's
// resolution, so the printout looks the same at every resolution.
class TracePrinter
{
public:
    // options: read for the called-bases and one-page switches and the
    // printer name, and given back the orientation, page size and printer
    // chosen in the set-up. window: the set-up dialog's parent; when it is a
    // main window its status bar shows the job's notices.
    TracePrinter(PrintOptions* options, QWidget* window, TraceData* data, int panelsPerPage,
                 int direction, int orientation, int pageSize);
    ~TracePrinter();
    TracePrinter(const TracePrinter&) = delete;
    TracePrinter& operator=(const TracePrinter&) = delete;

    // The whole job: set-up, layout, pages. Ends with "Printing completed"
    // only when every page and the end of the job succeeded, else with
    // "Printing aborted".
    void print();

    // Sample range, row height, scale, row count and page count for the
    // painter's device. False when the trace cannot be laid out there (no
    // samples to print, a page too small for a row, more rows than can be
    // counted): nothing is to be printed.
    bool computeLayout(QPainter* painter);
    // The sample position table and one strip per row, laid out with the
    // painter's current font (the print font). Needs computeLayout.
    void setupStrips(QPainter* painter);
    // Prints the pages firstPage .. pageLimit - 1 (counted from 0) onto the
    // painter, starting a new page on the device before every page but the
    // first. False as soon as a page cannot be started or the painter fails.
    bool printPages(QPainter* painter, QPagedPaintDevice* device, int firstPage, int pageLimit);

    // Header and footer of every page.
    int headerHeight(QPainter* painter) const;
    void drawPageHeader(QPainter* painter, const QRect& area) const;
    void drawPageFooter(QPainter* painter, const QRect& area, int page, int pageCount) const;
    // The text, or "n/a" when it is empty.
    static QString textOrNa(const QString& text);

    // The printable area of a device: a margin of half an inch (by the
    // vertical resolution) on every side.
    static QRect printableArea(const QPaintDevice* device);
    // The print font's point size for a row height in inches.
    static int printFontPointSize(double rowInches);
    // The samples the job prints, both ends included (first <= last); false
    // when there are none.
    bool sampleRange(int& first, int& last) const;
    // The scans a base takes on average (12 when that cannot be told).
    double samplesPerBase() const;

    PrintOptions* mOptions;
    QWidget* mOwner;
    QPrinter mPrinter;
    std::vector<AnalyzedTraceStripDrawer> mStrips;
    std::vector<int> mSamplePositions;
    QPointer<TraceData> mTraceData;
    // Rows per page; in one-page mode the rows of the page.
    int mPanelsPerPage;
    int mDirection;
    int mOrientation;
    int mPageSize;
    // Samples per device unit along a row; -1 until computed.
    double mScale = -1.0;
    int mPageCount = 0;
    int mRowHeight = 0;
    short mRowCount = 0;
    // The top of the first row on every page: under the header.
    int mRowsTop = 0;
    // The font the rows are printed with, chosen by the row height.
    QFont mPrintFont;

private:
    // Samples a row holds at a scale, for the device's area width; below 2
    // when a row cannot hold a line.
    static long long samplesPerRow(double scale, int areaWidth);
    // Rows needed for a range of samples at a scale: the rows that setupStrips
    // lays out, each starting on the last sample but one of the row before.
    // -1 when the range cannot be laid out at that scale or needs more rows
    // than can be counted.
    int rowsForScale(double scale, int areaWidth) const;
    double scaleForRowHeight(int rowHeight, double dpiX, double dpiY) const;
    void showStatus(const QString& text, int timeout) const;
    // Ends a job that cannot go on: no pages reach the printer.
    void abandon(QPainter& painter);
};
