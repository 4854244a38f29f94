#pragma once

#include "infobox.h"

class QFont;
class QLabel;
class QPushButton;
class QScrollArea;

// The licence agreement as scrollable rich text, with an OK button.
class LicenseBox : public InfoBox
{
    Q_OBJECT

public:
    LicenseBox(QWidget* parent, QFont* font);
    ~LicenseBox() override;

    QScrollArea* mScrollView;
    QWidget* mTextBox; // the scrolled contents, holding the text label
    QLabel* mTextLabel;
    QPushButton* mOkButton;

public slots:
    // Closes the box.
    void onMyOKButtonClicked();
};
