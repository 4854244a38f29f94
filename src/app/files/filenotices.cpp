/*
 * Holds the writing commands' overwrite question and their status-bar notice of success.
 */
#include "filenotices.h"

#include "userdialogs.h"

#include <QFile>
#include <QMainWindow>
#include <QStatusBar>

bool confirmOverwrite(QWidget* parent, const QString& fileName)
{
    // A file that does not exist yet needs no question.
    if (!QFile::exists(fileName))
        return true;
    UserDialogs::Question question;
    question.parent = parent;
    question.text = QStringLiteral("The file ") + fileName + QStringLiteral(" already exists.\n")
                    + QStringLiteral("Would you like to overwrite it?");
    question.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    question.defaultButton = QMessageBox::Ok;
    // Any answer other than OK, including closing the box, refuses the write.
    return UserDialogs::ask(question) == QMessageBox::Ok;
}

void reportSaved(QMainWindow* window, const QString& fileName)
{
    window->statusBar()->showMessage(QStringLiteral("File %1 saved").arg(fileName), 2000);
}
