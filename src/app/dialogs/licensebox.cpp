/*
 * Builds the fixed-size licence box: the rich-text licence in a label of fixed width and height
 * inside a scroll area, with an OK button centred below it between two spacers. The sizes are
 * settled from the inside out. The label height follows from its width and font, the contents size
 * from the label, and the scroll view width from the contents. Finally the whole box is fixed at
 * its size hint.
 */
#include "licensebox.h"

#include "licensetext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int TEXT_WIDTH = 400;

QSpacerItem* makeButtonSpacer()
{
    return new QSpacerItem(5, 10, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

LicenseBox::LicenseBox(QWidget* parent, QFont* font)
    : InfoBox(parent, QStringLiteral("License Agreement"))
{
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("boxLayout"));
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);

    mScrollView = new QScrollArea(this);
    mScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The view is at least 340 pixels tall and always shows its vertical bar, so longer text
    // scrolls.
    mScrollView->setMinimumHeight(340);
    mScrollView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    mTextBox = new QWidget;
    mTextBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* boxLayout = new QVBoxLayout(mTextBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    mTextLabel = new QLabel(LICENSE_TEXT, mTextBox);
    mTextLabel->setTextFormat(Qt::RichText);
    mTextLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mTextLabel->setAutoFillBackground(true);
    mTextLabel->setBackgroundRole(QPalette::Light);
    mTextLabel->setWordWrap(true);
    // The width is fixed and the font set before heightForWidth runs, because the wrapped height
    // depends on both.
    mTextLabel->setFixedWidth(TEXT_WIDTH);
    if (font)
        mTextLabel->setFont(*font);
    // A wrapped label is as tall as its text at its width.
    mTextLabel->setFixedHeight(mTextLabel->heightForWidth(TEXT_WIDTH));
    boxLayout->addWidget(mTextLabel);
    mTextBox->resize(mTextBox->sizeHint());

    mScrollView->setWidget(mTextBox);
    // The contents width plus two frame edges plus the bar. For example, 400 + 2 + 16 = 418, which
    // means there is never a need to scroll sideways.
    mScrollView->setFixedWidth(mTextBox->width() + 2 * mScrollView->frameWidth()
                               + mScrollView->verticalScrollBar()->sizeHint().width());
    layout->addWidget(mScrollView);

    auto* buttonRow = new QHBoxLayout;
    // The spacers on both sides centre the OK button.
    buttonRow->addItem(makeButtonSpacer());
    mOkButton = new QPushButton(QStringLiteral("OK"), this);
    if (font)
        mOkButton->setFont(*font);
    buttonRow->addWidget(mOkButton);
    buttonRow->addItem(makeButtonSpacer());
    layout->addLayout(buttonRow);

    // Fixed at the size of its layout.
    setFixedSize(sizeHint());
    connect(mOkButton, &QPushButton::clicked, this, &LicenseBox::onMyOKButtonClicked);
}

LicenseBox::~LicenseBox() = default;

void LicenseBox::onMyOKButtonClicked()
{
    accept();
}
