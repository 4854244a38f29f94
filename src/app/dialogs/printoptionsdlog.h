#pragma once

#include "modalseam.h"

#include <QDialog>

class PrintOptions;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The print options dialog: the whole trace on one page or a number of
// panels per page, and whether only the region with called bases is printed.
// "OK" writes the values to the options; "Cancel", Escape and the title-bar
// button write nothing. Made on the stack of the options command and run
// with exec().
class PrintOptionsDlog : public QDialog
{
    Q_OBJECT

public:
    PrintOptionsDlog(QWidget* parent, PrintOptions* options, bool onePage, int panelsPerPage,
                     bool calledBasesOnly);
    ~PrintOptionsDlog() override;

    // Runs the dialog modally, through the test seam when one is set.
    int exec() override;
    using Seam = ModalSeam<PrintOptionsDlog>;

    // Opens the dialog on the options' current values and runs it.
    static void run(QWidget* parent, PrintOptions& options);

    QButtonGroup* mOptionGroup;
    QRadioButton* mOnePageButton;
    QRadioButton* mPanelsButton;
    QLabel* mPanelsLabel;
    QSpinBox* mPanelsSpinBox;
    QCheckBox* mCalledBasesCheckBox;
    QPushButton* mOKButton;
    QPushButton* mCancelButton;

public slots:
    void onOptionGroupClicked(int id);
    void onOKButtonClicked();
    void onCancelButtonClicked();

private:
    PrintOptions* mOptions;
};
