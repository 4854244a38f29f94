#pragma once

#include "infobox.h"

#include <QFont>

class QLabel;
class QPushButton;

// The About box: the product picture, name and version with the credits, the
// distribution notice, and a button that opens the licence agreement.
class AboutBox : public InfoBox
{
    Q_OBJECT

public:
    // font: the application font, used for the texts and buttons and handed
    // on to the licence box.
    AboutBox(QWidget* parent, QFont* font);
    ~AboutBox() override;

    QFont mFont;
    QLabel* mPictureLabel;
    QLabel* mTitleLabel;
    QLabel* mNoticeLabel;
    QPushButton* mLicenseButton;
    QPushButton* mOkButton;

public slots:
    // Closes the box.
    void onMyOKButtonClicked();
    // Shows the licence agreement in its own modal box.
    void onLicenseAgreementClicked();
};
