#pragma once

// A stand-in for the main window in the tests of the file commands: a window
// with a status bar and a caption, a document, an undo stack whose commands
// edit the document through TraceDataEditor, and the dialogs and the warning
// box answered by the test.

#include "appwindow.h"
#include "errordlog.h"
#include "filecommandhost.h"
#include "tracedata.h"
#include "tracedataeditor.h"
#include "userdialogs.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QStatusBar>
#include <QUndoStack>

#include <sys/stat.h>

#include <deque>
#include <functional>
#include <memory>

namespace filetest {

class TestHost : public QMainWindow, public FileCommandHost
{
public:
    TraceData* traceData() const override { return data.get(); }
    QUndoStack* undoStack() const override { return stack.get(); }
    int direction() const override { return shownDirection; }
    // The window's own rule.
    QString chromatBaseName() const override
    {
        return AppWindow::chromatBaseNameOf(data->mInfo[INFO_FILENAME].value);
    }
    QMainWindow* hostWindow() override { return this; }
    void refreshAfterSave() override { ++refreshes; }
    QString lastDir() const override { return dir; }
    void setLastDir(const QString& d) override { dir = d; }
    bool savedUnderOwnName() const override { return ownName; }
    void setSavedUnderOwnName(bool saved) override { ownName = saved; }

    QString status() const { return statusBar()->currentMessage(); }

    // Edits as the edit commands make them, pushed on the stack.
    void typeOver(short pos, char base)
    {
        const QString old = QString::fromLatin1(data->mBases.mid(pos, 1));
        push([=] { editor().replaceBases(pos, 1, QString(QLatin1Char(base)), false); },
             [=] { editor().replaceBases(pos, 1, old, true); });
    }
    void deleteBase(short pos) { typeOver(pos, '_'); }
    void insertN(short pos)
    {
        push([=] { editor().insertBaseBefore(pos, QChar('N')); },
             [=] { editor().deleteBase(pos); });
    }

    std::unique_ptr<TraceData> data;
    std::unique_ptr<QUndoStack> stack = std::make_unique<QUndoStack>();
    int shownDirection = 0;
    QString dir = QStringLiteral(".");
    bool ownName = false;
    int refreshes = 0;

private:
    class Step : public QUndoCommand
    {
    public:
        Step(std::function<void()> redo, std::function<void()> undo)
            : mRedo(std::move(redo)), mUndo(std::move(undo))
        {
        }
        void redo() override { mRedo(); }
        void undo() override { mUndo(); }

    private:
        std::function<void()> mRedo, mUndo;
    };

    TraceDataEditor editor() { return TraceDataEditor(data.get()); }
    void push(std::function<void()> redo, std::function<void()> undo)
    {
        stack->push(new Step(std::move(redo), std::move(undo)));
    }
};

// Answers the file dialogs, the questions and the warning box while it lives,
// and records what they were asked.
class Dialogs
{
public:
    Dialogs()
    {
        UserDialogs::setFileHandler([this](const UserDialogs::FileRequest& r) {
            fileRequests.push_back(r);
            shownFilters.push_back(r.selectedFilter ? *r.selectedFilter : QString());
            if (fileAnswers.empty())
                return QString();
            const auto [name, filter] = fileAnswers.front();
            fileAnswers.pop_front();
            if (r.selectedFilter && !filter.isEmpty())
                *r.selectedFilter = filter;
            return name;
        });
        UserDialogs::setQuestionHandler([this](const UserDialogs::Question& q) {
            questions.push_back(q);
            return answer;
        });
        ErrorDlog::setMessageSink([this](const QString& text) { errors.push_back(text); });
    }
    ~Dialogs()
    {
        UserDialogs::setFileHandler({});
        UserDialogs::setQuestionHandler({});
        ErrorDlog::setMessageSink({});
    }
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    // The next file dialog returns the name, with the filter chosen (none: the
    // filter it showed first stays).
    void choose(const QString& name, const QString& filter = QString())
    {
        fileAnswers.push_back({name, filter});
    }

    std::deque<std::pair<QString, QString>> fileAnswers;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    std::vector<UserDialogs::FileRequest> fileRequests;
    QStringList shownFilters;
    std::vector<UserDialogs::Question> questions;
    QStringList errors;
};

// Whether the name stands for a character device (/dev/full).
inline bool isCharacterDevice(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

} // namespace filetest
