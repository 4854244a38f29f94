/*
 * Each setter stores its value as given except the panel count, which is checked against the
 * limits first.
 */
#include "printoptions.h"

PrintOptions::~PrintOptions() = default;

void PrintOptions::setPanelsPerPage(int panels)
{
    // A value out of range, such as 0 or 21, keeps the previous count, which starts at 8.
    if (panels >= MIN_PANELS && panels <= MAX_PANELS)
        mPanelsPerPage = panels;
}

void PrintOptions::setPrintOrientation(int orientation)
{
    mPrintOrientation = orientation;
}

void PrintOptions::setPrintPageSize(int pageSize)
{
    mPrintPageSize = pageSize;
}

void PrintOptions::setPrinterName(const QString& name)
{
    mPrinterName = name;
}

void PrintOptions::setCalledBasesOnly(bool calledOnly)
{
    mCalledBasesOnly = calledOnly;
}

void PrintOptions::setOnePage(bool onePage)
{
    mOnePage = onePage;
}
