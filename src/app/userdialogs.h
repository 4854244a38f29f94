#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// The questions and file choosers of the main window's commands. Each runs
// its modal box unless a handler is set; tests set handlers that record what
// would be shown and answer it.
namespace UserDialogs {

// A question in an information box captioned "Morvane".
struct Question
{
    QWidget* parent = nullptr;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// A file chooser: an open dialog, or a save dialog that never asks about
// overwriting (the commands ask themselves, once the name is final).
struct FileRequest
{
    enum Kind { Open, Save };
    Kind kind = Open;
    QWidget* parent = nullptr;
    QString objectName;
    QString caption;
    QString startPath; // directory or proposed file name
    QString filter;
    // The filter shown first; the dialog writes the one chosen back. May be null.
    QString* selectedFilter = nullptr;
};

// Asks the question; returns the button chosen (the escape answer, Cancel
// or No, when the box is closed without one).
QMessageBox::StandardButton ask(const Question& question);
// Runs the file chooser; returns the chosen name, empty when cancelled.
QString chooseFile(const FileRequest& request);

using QuestionHandler = std::function<QMessageBox::StandardButton(const Question&)>;
using FileHandler = std::function<QString(const FileRequest&)>;
// Set (or, with an empty function, remove) the handlers.
void setQuestionHandler(QuestionHandler handler);
void setFileHandler(FileHandler handler);

} // namespace UserDialogs
