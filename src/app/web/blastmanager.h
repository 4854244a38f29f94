#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class AppServices;
class EditManager;
class QWidget;
class TraceData;
struct SelectionData;

// The NCBI BLAST web service (scheme and host); the query path follows.
inline constexpr char BLAST_SERVICE_URL[] = "https://www.ncbi.nlm.nih.gov";

// Sends the document's sequence, or the selected part of it, to a BLAST
// search on the NCBI web service, in the external browser.
class BlastManager : public QObject
{
    Q_OBJECT

public:
    // appWindow gives the base name and opens the page; editManager gives the
    // document, the selection and the direction shown. Nothing is opened
    // once either is gone.
    BlastManager(AppServices* appWindow, EditManager* editManager);
    ~BlastManager() override;

    void setEnabled(bool) {}

    // The query: a one-record FASTA text, URL-encoded as a whole: the title
    // is the base name (and " Reverse Complement" in that direction), then
    // the selected bases in screen order, or all of them without a
    // selection, deleted bases left out.
    static QString buildQuery(const QString& baseName, const TraceData& data,
                              const SelectionData& selection, int direction);

public slots:
    void onBlastN();
    void onBlastX();
    void onTBlastX();
    void onMegaBlast();

private:
    void openBlastPage(const char* programParameters);

    AppServices* mAppWindow;
    QPointer<QWidget> mAppWindowWidget;
    QPointer<EditManager> mEditManager;
};
