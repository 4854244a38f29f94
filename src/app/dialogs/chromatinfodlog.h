#pragma once

#include "modalseam.h"

#include <QDialog>
#include <QPointer>

class AppServices;
class DetailsInfoPage;
class GeneralInfoPage;
class QTabWidget;
class SequenceInfoPage;
class TraceData;

// The chromatogram information dialog: the shown bases as numbered text
// ("Sequence"), the run information ("General") and every parameter of the
// file ("Details", only when there are any). Selecting text on the Sequence
// page reports the bases through sequenceTextSelected, so that the same bases
// can be selected in the trace while the dialog is open. It changes nothing
// in the document.
//
// Base numbers passed in and out are 0-based among the bases that are not
// deleted, in as-read numbering, whatever the direction shown.
class ChromatInfoDlog : public QDialog
{
    Q_OBJECT

public:
    // window: the dialog's parent and the source of its font (may be null).
    // firstBase, lastBase: the selected bases in display order (in the
    // reverse direction the first is the larger); none when first is
    // negative. direction: 0 as read, 1 reverse complement. A null document
    // gives an empty dialog without pages.
    ChromatInfoDlog(TraceData* data, AppServices* window, int firstBase, int lastBase,
                    int direction);
    ~ChromatInfoDlog() override;

    // Runs the dialog modally, through the test seam when one is set.
    int exec() override;
    using Seam = ModalSeam<ChromatInfoDlog>;

    SequenceInfoPage* mSequencePage = nullptr;
    GeneralInfoPage* mGeneralPage = nullptr;
    DetailsInfoPage* mDetailsPage = nullptr;
    QTabWidget* mTabs = nullptr;
    QPointer<TraceData> mTraceData;

signals:
    // The first selected base (as read, in display order) and the number of
    // selected bases; a count of 0 means the selection is empty.
    void sequenceTextSelected(int firstBase, int count);

public slots:
    void onSequenceSelectionChanged();

protected:
    void showEvent(QShowEvent* event) override;
};
