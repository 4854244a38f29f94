#pragma once

// What the main-window tests share: chromatogram files written for a test,
// a window that records what it would do beyond itself, and the answers to
// its questions, file choosers and warning boxes.

#include "abifbuilder.h"
#include "appwindow.h"
#include "editmanager.h"
#include "errordlog.h"
#include "fakechromat.h"
#include "scfwriter.h"
#include "tempfiles.h"
#include "tracedata.h"
#include "userdialogs.h"

#include <QStringList>
#include <QTest>
#include <QUndoStack>

#include <deque>
#include <functional>

namespace windowtest {

// An SCF file of the given bases, one peak every 12 scans from scan 10, with
// qualities that vary (so that the document shows them) when asked for.
inline void writeScf(const QString& path, const QByteArray& bases, bool withQualities = true)
{
    auto chromat = FakeChromat::make(bases);
    if (withQualities) {
        for (int i = 0; i < bases.size(); ++i)
            chromat->qualities.push_back(static_cast<unsigned char>(10 + (i * 7) % 40));
    }
    TraceData document(chromat.get());
    ScfWriter writer(&document);
    writeChromatFile(writer, path);
}

// A small ABIF file with raw and analysed traces, calls, peaks and qualities.
inline QByteArray abiBytes(const QByteArray& bases = "ACGTACGTACGTACGTACGT")
{
    AbifBuilder b;
    const int scans = 12 * int(bases.size()) + 20;
    for (int k = 0; k < 4; ++k) {
        std::vector<qint16> raw, analysed;
        for (int i = 0; i < scans; ++i) {
            raw.push_back(qint16((i * (k + 5) * 31) % 700 - 50));
            analysed.push_back(qint16((i * (k + 3) * 37) % 900));
        }
        b.shorts("DATA", 1 + k, raw);
        b.shorts("DATA", 9 + k, analysed);
    }
    b.text("FWO_", 1, "GATC");
    b.text("MODL", 1, "3730");
    b.text("PBAS", 1, bases);
    QByteArray q;
    std::vector<qint16> peaks;
    for (int i = 0; i < bases.size(); ++i) {
        q += char(10 + (i * 7) % 40);
        peaks.push_back(qint16(10 + 12 * i));
    }
    b.bytes("PCON", 1, q);
    b.shorts("PLOC", 1, peaks);
    return b.build();
}

inline void writeAbi(const QString& path, const QByteArray& bases = "ACGTACGTACGTACGTACGT")
{
    QVERIFY(writeFile(path, abiBytes(bases)));
}

// Selects one base of the shown document as a click on it would.
inline void selectBase(AppWindow& window, short base)
{
    SelectionData s;
    s.firstBase = s.anchorBase = base;
    s.anchorCellLeft = s.selectionLeft = window.mTraceData->getBaseLeft(quint16(base));
    s.anchorCellRight = s.selectionRight = window.mTraceData->getBaseRight(quint16(base));
    window.mEditManager->onSelectionChanged(s, SelectionManager::eNoMove);
}

// A window that records the program's end, its saves (answered as told) and
// its view switches, instead of leaving the test or writing files.
class TestWindow : public AppWindow
{
public:
    using AppWindow::AppWindow;

    bool fileSave() override
    {
        ++saves;
        return saveResult;
    }
    void selectView(QAction* action) override
    {
        viewsSelected.append(action);
        AppWindow::selectView(action);
    }
    using AppWindow::closeEvent;
    using AppWindow::dragEnterEvent;
    using AppWindow::dragLeaveEvent;
    using AppWindow::dropEvent;
    using AppWindow::keyPressEvent;
    using AppWindow::mousePressEvent;

    // Makes the undo stack hold one edit, so that the document counts as
    // edited.
    void makeEdited() { undoStack()->push(new QUndoCommand(QStringLiteral("edit"))); }

    int saves = 0;
    bool saveResult = true;
    int programEnds = 0;
    // End the program for real: the running event loops end.
    bool reallyEnd = false;
    QList<QAction*> viewsSelected;

protected:
    void endProgram() override
    {
        ++programEnds;
        if (reallyEnd)
            AppWindow::endProgram();
    }
};

// Answers every question, file chooser and warning box while it lives, and
// keeps what was asked and shown. Questions and file choosers take their
// answers from the queues (Cancel and an empty name when they run out).
struct Answers
{
    Answers()
    {
        UserDialogs::setQuestionHandler([this](const UserDialogs::Question& q) {
            questions.append(q.text);
            questionButtons.append(q.buttons);
            if (buttons.empty())
                return QMessageBox::Cancel;
            const QMessageBox::StandardButton answer = buttons.front();
            buttons.pop_front();
            return answer;
        });
        UserDialogs::setFileHandler([this](const UserDialogs::FileRequest& r) {
            fileRequests.append(r);
            if (onFileRequest)
                onFileRequest(r);
            if (fileNames.empty())
                return QString();
            const QString name = fileNames.front();
            fileNames.pop_front();
            return name;
        });
        ErrorDlog::setMessageSink([this](const QString& text) { messages.append(text); });
    }
    ~Answers()
    {
        UserDialogs::setQuestionHandler({});
        UserDialogs::setFileHandler({});
        ErrorDlog::setMessageSink({});
    }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    std::deque<QMessageBox::StandardButton> buttons;
    std::deque<QString> fileNames;
    std::function<void(const UserDialogs::FileRequest&)> onFileRequest;
    QStringList questions;
    QList<QMessageBox::StandardButtons> questionButtons;
    QList<UserDialogs::FileRequest> fileRequests;
    QStringList messages;
};

} // namespace windowtest
