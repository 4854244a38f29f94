/*
 * Builds the print options dialog as a fixed-size stack of layouts: a framed pair of exclusive
 * radio buttons with the panel count beneath them, the called-bases check box, and a centred OK
 * and Cancel row. The constructor sets the controls from the values it is given. Clicks in the
 * radio group enable or disable the panel count. OK copies all three controls into the options
 * object before accepting, while Cancel only rejects. exec() hands the dialog to the ModalSeam
 * handler when one is set, so run() can be driven without a modal loop.
 */
#include "printoptionsdlog.h"

#include "printoptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A gap of exactly w by h pixels that never grows or shrinks. The layout it is added to takes
// ownership of it.
QSpacerItem* fixedSpacer(int w, int h)
{
    return new QSpacerItem(w, h, QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Takes up spare width but not height. A pair of these around a row centres what lies between
// them.
QSpacerItem* stretchingSpacer(int w, int h)
{
    return new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

PrintOptionsDlog::PrintOptionsDlog(QWidget* parent, PrintOptions* options, bool onePage,
                                   int panelsPerPage, bool calledBasesOnly)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      mOptions(options)
{
    setWindowTitle(QStringLiteral("Morvane - Print Options"));

    auto* top = new QVBoxLayout(this);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);
    top->addItem(fixedSpacer(21, 20));

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(15, 15, 15, 15);
    mOnePageButton = new QRadioButton(QStringLiteral("Print entire trace on one page"), frame);
    frameLayout->addWidget(mOnePageButton);
    frameLayout->addItem(fixedSpacer(15, 10));
    mPanelsButton = new QRadioButton(QStringLiteral("Select number of panels per page"), frame);
    frameLayout->addWidget(mPanelsButton);
    auto* panelsRow = new QHBoxLayout;
    panelsRow->setSpacing(0);
    panelsRow->addItem(fixedSpacer(25, 30));
    mPanelsLabel = new QLabel(QStringLiteral("Number of panels:  "), frame);
    panelsRow->addWidget(mPanelsLabel);
    mPanelsSpinBox = new QSpinBox(frame);
    // A panelsPerPage outside these bounds is clamped into them by setValue below.
    mPanelsSpinBox->setRange(PrintOptions::MIN_PANELS, PrintOptions::MAX_PANELS);
    mPanelsSpinBox->setSingleStep(1);
    // Room for two wide digits, and never less than the box needs to show
    // its number beside its arrows.
    mPanelsSpinBox->setFixedWidth(
        std::max(fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 10,
                 mPanelsSpinBox->minimumSizeHint().width()));
    mPanelsSpinBox->setValue(panelsPerPage);
    panelsRow->addWidget(mPanelsSpinBox);
    panelsRow->addItem(stretchingSpacer(20, 10));
    frameLayout->addLayout(panelsRow);
    top->addWidget(frame);

    mOptionGroup = new QButtonGroup(this);
    mOptionGroup->setExclusive(true);
    // These ids are what onOptionGroupClicked receives: 1 means one page, and any other id means
    // panels.
    mOptionGroup->addButton(mOnePageButton, 1);
    mOptionGroup->addButton(mPanelsButton, 2);

    auto* checkRow = new QHBoxLayout;
    checkRow->setSpacing(2);
    checkRow->setContentsMargins(5, 5, 5, 5);
    checkRow->addItem(fixedSpacer(25, 30));
    mCalledBasesCheckBox = new QCheckBox(QStringLiteral("Print region with called bases only"), this);
    mCalledBasesCheckBox->setChecked(calledBasesOnly);
    checkRow->addWidget(mCalledBasesCheckBox);
    checkRow->addItem(new QSpacerItem(20, 30, QSizePolicy::Expanding, QSizePolicy::Minimum));
    top->addLayout(checkRow);
    top->addItem(fixedSpacer(21, 20));

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(10);
    buttonRow->addItem(stretchingSpacer(20, 15));
    mOKButton = new QPushButton(QStringLiteral("OK"), this);
    mOKButton->setDefault(true);
    buttonRow->addWidget(mOKButton);
    mCancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    buttonRow->addWidget(mCancelButton);
    buttonRow->addItem(stretchingSpacer(20, 15));
    top->addLayout(buttonRow);

    top->setSpacing(10);
    top->setContentsMargins(10, 10, 10, 10);
    // idClicked fires only on the user's clicks, not on setChecked, which is why the constructor
    // calls the slot itself below.
    connect(mOptionGroup, &QButtonGroup::idClicked, this, &PrintOptionsDlog::onOptionGroupClicked);
    connect(mOKButton, &QPushButton::clicked, this, &PrintOptionsDlog::onOKButtonClicked);
    connect(mCancelButton, &QPushButton::clicked, this, &PrintOptionsDlog::onCancelButtonClicked);

    // The slot is called directly so that the spin box and its label start in the enabled state
    // that matches the checked button.
    if (onePage) {
        mOnePageButton->setChecked(true);
        onOptionGroupClicked(1);
        // This comes after the slot, because the slot takes focus away from the disabled spin box
        // and OK should then hold it.
        mOKButton->setFocus();
    } else {
        mPanelsButton->setChecked(true);
        onOptionGroupClicked(2);
    }
    resize(sizeHint());
}

PrintOptionsDlog::~PrintOptionsDlog() = default;

int PrintOptionsDlog::exec()
{
    // An empty std::function tests false, so without a handler the real modal loop runs.
    if (const Seam::Handler& handler = Seam::handler())
        return handler(*this);
    return QDialog::exec();
}

void PrintOptionsDlog::run(QWidget* parent, PrintOptions& options)
{
    // The dialog writes back through &options only when OK is pressed. By the time exec() returns,
    // the options have been updated or left as they were, so its result is not needed.
    PrintOptionsDlog dialog(parent, &options, options.onePage(), options.mPanelsPerPage,
                            options.calledBasesOnly());
    dialog.exec();
}

void PrintOptionsDlog::onOptionGroupClicked(int id)
{
    // Any id other than 1, including 2, counts as the panels choice.
    const bool panels = id != 1;
    // Focus leaves the spin box before it is disabled.
    if (!panels && mPanelsSpinBox->hasFocus())
        mPanelsSpinBox->clearFocus();
    mPanelsSpinBox->setEnabled(panels);
    mPanelsLabel->setEnabled(panels);
    if (panels)
        mPanelsSpinBox->setFocus();
}

void PrintOptionsDlog::onOKButtonClicked()
{
    // Without an options object nothing is written, but the dialog still closes as accepted.
    if (mOptions) {
        mOptions->setPanelsPerPage(mPanelsSpinBox->value());
        mOptions->setCalledBasesOnly(mCalledBasesCheckBox->isChecked());
        mOptions->setOnePage(mOnePageButton->isChecked());
    }
    accept();
}

void PrintOptionsDlog::onCancelButtonClicked()
{
    reject();
}
