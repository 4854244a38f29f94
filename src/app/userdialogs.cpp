/*
 * Runs the main window's questions and file choosers as modal Qt boxes, unless a handler is
 * installed; then the request goes to that handler and no box appears. Each handler lives in a
 * function-local static, so it exists from first use. Setting an empty function brings the dialogs
 * back.
 */
#include "userdialogs.h"

#include <QFileDialog>

namespace UserDialogs {

namespace {

QuestionHandler& questionHandler()
{
    static QuestionHandler handler;
    return handler;
}

FileHandler& fileHandler()
{
    static FileHandler handler;
    return handler;
}

// Picks the answer for a box closed without a button: Cancel if offered, else No, else none.
QMessageBox::StandardButton escapeButton(QMessageBox::StandardButtons buttons)
{
    if (buttons & QMessageBox::Cancel)
        return QMessageBox::Cancel;
    if (buttons & QMessageBox::No)
        return QMessageBox::No;
    return QMessageBox::NoButton;
}

} // namespace

QMessageBox::StandardButton ask(const Question& question)
{
    if (const QuestionHandler& handler = questionHandler())
        return handler(question);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Morvane"), question.text,
                    question.buttons, question.parent);
    box.setDefaultButton(question.defaultButton);
    const QMessageBox::StandardButton escape = escapeButton(question.buttons);
    if (escape != QMessageBox::NoButton)
        box.setEscapeButton(escape);
    const int answer = box.exec();
    // An answer of 0 maps to the escape button when there is one; any other result is taken as
    // that button's own value.
    return answer == 0 && escape != QMessageBox::NoButton
               ? escape
               : QMessageBox::StandardButton(answer);
}

QString chooseFile(const FileRequest& request)
{
    if (const FileHandler& handler = fileHandler())
        return handler(request);
    QFileDialog dialog(request.parent, request.caption, request.startPath, request.filter);
    if (!request.objectName.isEmpty())
        dialog.setObjectName(request.objectName);
    if (request.kind == FileRequest::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // With a null or empty filter, the dialog keeps its own first filter.
    if (request.selectedFilter && !request.selectedFilter->isEmpty())
        dialog.selectNameFilter(*request.selectedFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // The filter is written back only when a file was chosen, so cancelling leaves the caller's
    // value unchanged.
    if (request.selectedFilter)
        *request.selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

void setQuestionHandler(QuestionHandler handler)
{
    questionHandler() = std::move(handler);
}

void setFileHandler(FileHandler handler)
{
    fileHandler() = std::move(handler);
}

} // namespace UserDialogs
