#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class AppServices;
class QWidget;
class TraceData;

// The NCBI BLAST web service (scheme and host); the query path follows.
inline constexpr char BLAST_SERVICE_URL[] = "https://www.ncbi.nlm.nih.gov";

// Sends the document's sequence, or the selected part of it, to a BLAST
// search on the NCBI web service, in the external browser.
class BlastManager : public QObject
{
    Q_OBJECT

public:
    // What the edit controller tells: the document, the selection (forward
    // positions in screen order, -1 for none; last -1 for a single base) and
    // the shown direction (1 = reverse complement).
    struct EditState
    {
        const TraceData* traceData = nullptr;
        int firstBase = -1;
        int lastBase = -1;
        int direction = 0;
    };
    using EditStateReader = std::function<EditState()>;

    // appWindow gives the base name and opens the page; editManager is the
    // edit controller whose state readEditState reads. Nothing is opened once
    // either is gone.
    BlastManager(AppServices* appWindow, QObject* editManager, EditStateReader readEditState);
    ~BlastManager() override;

    void setEnabled(bool) {}

    // The query: a one-record FASTA text, URL-encoded: the title is the base
    // name (and " Reverse Complement" in that direction), then the selected
    // bases, or all of them without a selection, deleted bases left out.
    static QString buildQuery(const QString& baseName, const EditState& state);

public slots:
    void onBlastN();
    void onBlastX();
    void onTBlastX();
    void onMegaBlast();

private:
    void openBlastPage(const char* programParameters);

    AppServices* mAppWindow;
    QPointer<QWidget> mAppWindowWidget;
    QPointer<QObject> mEditManager;
    EditStateReader mReadEditState;
};
