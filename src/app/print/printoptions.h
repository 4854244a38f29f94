#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>

// The print options the main window keeps for the run (nothing is stored
// between runs). The options dialog sets the panels, called-bases-only and
// one-page options; a print run writes back the orientation, page size and
// printer name chosen in the printer set-up.
//
// Page sizes are QPageSize ids (Letter is 0 there, not 2 as in the old
// printer numbering), orientations QPageLayout values (portrait 0).
class PrintOptions
{
public:
    virtual ~PrintOptions();

    // Kept only when it lies in 1 to 20; other values are ignored.
    virtual void setPanelsPerPage(int panels);
    virtual void setPrintOrientation(int orientation);
    virtual void setPrintPageSize(int pageSize);
    virtual void setPrinterName(const QString& name);
    virtual void setCalledBasesOnly(bool calledOnly);
    virtual void setOnePage(bool onePage);

    virtual QString printerName() const { return mPrinterName; }
    virtual bool calledBasesOnly() const { return mCalledBasesOnly; }
    virtual bool onePage() const { return mOnePage; }

    static constexpr int MIN_PANELS = 1;
    static constexpr int MAX_PANELS = 20;

    // Rows per page when not printing on one page.
    int mPanelsPerPage = 8;
    int mPrintOrientation = QPageLayout::Portrait;
    int mPrintPageSize = QPageSize::Letter;
    // Empty: the printer's default.
    QString mPrinterName;
    // Only the scans from 10 before the first to 10 after the last peak.
    bool mCalledBasesOnly = true;
    // The whole trace on one page.
    bool mOnePage = true;
};
