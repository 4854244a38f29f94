/*
 * Builds the About dialog in one pass of its constructor: a row with the framed picture beside the
 * version and credits text, the notice between two spacers, and a row with the licence and OK
 * buttons. The font is copied into mFont, so the labels, the buttons and the licence box opened
 * later all share one font, even when the caller passes null. The widths of the wrapped texts are
 * capped from MAXIMUM_SIZE, which keeps the fixed-size box within 800 by 575.
 */
#include "aboutbox.h"

#include "constants.h"
#include "embeddedimages.h"
#include "licensebox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Outer margin and spacing in pixels. They are used both in the layouts and in the width
// arithmetic at the end of the constructor, so changing one without the other lets the text
// outgrow the box.
constexpr int MARGIN = 20;
constexpr int SPACING = 10;
constexpr QSize MAXIMUM_SIZE(800, 575);

const char CREDITS[] =
    "Written by the Morvane team at Dovrenta.\n"
    "Thanks to the sequencing laboratories who lent us their trace files and "
    "told us what a chromatogram viewer should do.";

const char NOTICE[] =
    "Morvane may be used free of charge and passed on unchanged under the terms of "
    "the License Agreement. Questions, bug reports and suggestions are welcome at "
    "www.dovrenta.example.";

// Plain text format shows characters such as < literally. Word wrap lets the label's height follow
// the maximum width that the constructor sets at its end.
QLabel* makeTextLabel(QWidget* parent, const QString& text, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(true);
    label->setFont(font);
    return label;
}

QSpacerItem* makeRowSpacer()
{
    // A 30 by 2 pixel gap that stretches only sideways, placed above and below the notice.
    return new QSpacerItem(30, 2, QSizePolicy::Expanding, QSizePolicy::Fixed);
}

} // namespace

AboutBox::AboutBox(QWidget* parent, QFont* font)
    : InfoBox(parent, QStringLiteral("About Morvane")),
      mFont(font ? *font : QFont())
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(SPACING);
    layout->setContentsMargins(MARGIN, MARGIN, MARGIN, MARGIN);
    // SetFixedSize makes the dialog take its layout's size hint and keeps it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* firstRow = new QHBoxLayout;
    firstRow->setSpacing(SPACING);
    mPictureLabel = new QLabel(this);
    mPictureLabel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    mPictureLabel->setLineWidth(2);
    // The picture label is fixed at its pixmap's size hint. That width is used again below to
    // narrow the title text.
    mPictureLabel->setPixmap(pixmapFromMimeSource(QStringLiteral("mrv.PNG")));
    mPictureLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mPictureLabel->resize(mPictureLabel->sizeHint());
    firstRow->addWidget(mPictureLabel);
    mTitleLabel = makeTextLabel(this,
                                QStringLiteral("Morvane Version ")
                                    + QLatin1String(VERSION_STRING) + QStringLiteral("\n\n")
                                    + QLatin1String(CREDITS)
                                    + QStringLiteral("\n\nDeveloped using Qt by Trolltech."),
                                mFont);
    firstRow->addWidget(mTitleLabel);
    layout->addLayout(firstRow);

    layout->addItem(makeRowSpacer());
    mNoticeLabel = makeTextLabel(this, QLatin1String(NOTICE), mFont);
    mNoticeLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(mNoticeLabel);
    layout->addItem(makeRowSpacer());

    auto* buttonRow = new QHBoxLayout;
    mLicenseButton = new QPushButton(QStringLiteral("License Agreement"), this);
    mLicenseButton->setFont(mFont);
    buttonRow->addWidget(mLicenseButton);
    buttonRow->addItem(new QSpacerItem(5, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    mOkButton = new QPushButton(QStringLiteral("OK"), this);
    mOkButton->setFont(mFont);
    buttonRow->addWidget(mOkButton);
    layout->addLayout(buttonRow);

    connect(mOkButton, &QPushButton::clicked, this, &AboutBox::onMyOKButtonClicked);
    connect(mLicenseButton, &QPushButton::clicked, this, &AboutBox::onLicenseAgreementClicked);

    // Wrapped texts take the width their hint allows: they are kept narrow
    // enough for the box to stay within its maximum size.
    const int textWidth = MAXIMUM_SIZE.width() - 2 * MARGIN;
    mNoticeLabel->setMaximumWidth(textWidth);
    // The title shares its row with the picture and the row spacing. With the notice at 800 - 2*20
    // = 760 and a picture 200 pixels wide, the title gets 760 - 200 - 10 = 550.
    mTitleLabel->setMaximumWidth(textWidth - mPictureLabel->sizeHint().width() - SPACING);

    // The Maximum policy is held while the maximum size is applied and the geometry is refreshed.
    // Only after that is the policy switched to Fixed.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setMaximumSize(MAXIMUM_SIZE);
    updateGeometry();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

AboutBox::~AboutBox() = default;

void AboutBox::onMyOKButtonClicked()
{
    accept();
}

void AboutBox::onLicenseAgreementClicked()
{
    // The licence box lives on the stack and runs modally through InfoBox::exec, so it is
    // destroyed when this slot returns. The mFont it points to outlives it.
    LicenseBox box(this, &mFont);
    box.exec();
}
