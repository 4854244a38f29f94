/*
 * Builds a modeless top-level dialog showing one document's traces: the colour key on top, the
 * vertical slider left of a ScaleTraceDisplay (signal ruler plus trace view), and the reset button
 * and horizontal slider below. Slider changes go through the pagecontrols conversions to the trace
 * view's scale slots, and the reset button puts both sliders back to their starting positions. The
 * dialog deletes itself on close; announceClosing makes sure closing() is emitted once whether it
 * ends by a close event or through done, and that signal reaches the main-window services as
 * onRawDataClose.
 */
#include "rawdatawindow.h"

#include "appservices.h"
#include "colorlegend.h"
#include "constants.h"
#include "embeddedimages.h"
#include "pagecontrols.h"
#include "signalscale.h"
#include "traceviewstandard.h"

#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

// With no parent the dialog is a window of its own and is not deleted along with the main window;
// WA_DeleteOnClose below does the deleting.
RawDataWindow::RawDataWindow(AppServices* mainWindow, TraceData* data)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                           | Qt::WindowCloseButtonHint),
      mMainWindow(mainWindow)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // Requires a non-null services object that has an application font.
    const QFont& appFont = *mMainWindow->appFont();

    mVertScaleLabel = new QLabel(this);
    mVertScaleLabel->setObjectName(QStringLiteral("mVertScaleLabel"));
    // Both sliders run 0 to 100 with page step 10 and start at 50; setTraceData below moves them
    // to their reset positions.
    mVertScaleSlider = new ScaleSlider(0, 100, 10, 50, Qt::Vertical, this);
    mResetScalesBtn = new ResetButton(this, QStringLiteral("mResetScalesBtn"));
    mHorizScaleLabel = new QLabel(this);
    mHorizScaleLabel->setObjectName(QStringLiteral("mHorizScaleLabel"));
    mHorizScaleSlider = new ScaleSlider(0, 100, 10, 50, Qt::Horizontal, this);

    auto* legendRow = new QHBoxLayout;
    legendRow->setObjectName(QStringLiteral("legend row layout"));
    legendRow->setContentsMargins(2, 2, 2, 2);
    legendRow->setSpacing(6);
    legendRow->addItem(
        new QSpacerItem(30, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    auto* legend = new ColorLegend(this, QFont());
    legend->setLegendFont(appFont);
    legendRow->addWidget(legend);
    legendRow->addItem(new QSpacerItem(7, 20, QSizePolicy::Fixed, QSizePolicy::Fixed));

    auto* leftColumn = new QVBoxLayout;
    leftColumn->setObjectName(QStringLiteral("leftColumnLayout"));
    leftColumn->setSpacing(6);
    auto* vertSliderRow = new QHBoxLayout;
    vertSliderRow->setObjectName(QStringLiteral("vertSliderLayout"));
    layOutVertScaleColumn(leftColumn, vertSliderRow, mVertScaleLabel, mVertScaleSlider);

    auto* display = new ScaleTraceDisplay(this);
    auto* topRow = new QHBoxLayout;
    topRow->setObjectName(QStringLiteral("topTallRowLayout"));
    topRow->setSizeConstraint(QLayout::SetMinimumSize);
    topRow->addLayout(leftColumn);
    topRow->addWidget(display);

    auto* bottomRow = new QHBoxLayout;
    bottomRow->setObjectName(QStringLiteral("bottomRowLayout"));
    layOutHorizScaleRow(bottomRow, mResetScalesBtn, mHorizScaleLabel, mHorizScaleSlider);
    bottomRow->setSizeConstraint(QLayout::SetMinimumSize);
    bottomRow->setContentsMargins(3, 3, 3, 3);

    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setObjectName(QStringLiteral("mDisplayPageLayout"));
    pageLayout->addLayout(legendRow);
    pageLayout->addLayout(topRow);
    pageLayout->addLayout(bottomRow);
    pageLayout->setSizeConstraint(QLayout::SetMinimumSize);
    pageLayout->setSpacing(2);
    pageLayout->setContentsMargins(4, 4, 4, 4);

    languageChange();

    // These connections exist before setTraceData runs, so the slider resets it does reach the
    // trace view.
    connect(mHorizScaleSlider, &QSlider::valueChanged, this, &RawDataWindow::onHorizSliderMoved);
    connect(mVertScaleSlider, &QSlider::valueChanged, this, &RawDataWindow::onVertSliderMoved);
    connect(mResetScalesBtn, &QPushButton::clicked, this, &RawDataWindow::onResetScales);
    QWidget* window = mMainWindow->mainWindowWidget();
    // The lambda copies the services pointer instead of capturing this, so it reads no member of
    // the dialog while it is being closed.
    connect(this, &RawDataWindow::closing, window ? static_cast<QObject*>(window) : this,
            [services = mMainWindow] { services->onRawDataClose(); });

    mVertScaleLabel->setFont(appFont);
    mResetScalesBtn->setFont(appFont);
    mHorizScaleLabel->setFont(appFont);

    // Placed 50 pixels below the main window's position, or at the origin when there is no main
    // window widget.
    setGeometry(QRect((window ? window->pos() : QPoint()) + QPoint(0, 50), QSize(324, 397)));

    // The view and ruler are taken from the display once it is built; setTraceData and the slider
    // slots need mTraceView.
    mTraceView = display->mTraceView;
    mSignalScale = display->mSignalScale;
    setTraceData(data);
    // Setting the ruler's font also fits the ruler's width again.
    mSignalScale->setFont(mTraceView->traceFont());

    setWindowIcon(QIcon(pixmapFromMimeSource(QStringLiteral("Win_App_16.PNG"))));
    setSizeGripEnabled(true);
}

RawDataWindow::~RawDataWindow() = default;

void RawDataWindow::languageChange()
{
    setScaleControlTexts("RawDataWindow", mVertScaleLabel, mResetScalesBtn, mHorizScaleLabel);
}

void RawDataWindow::setTraceData(TraceData* data)
{
    resetHorizScale(data);
    resetVertScale(data);
    // Raw traces are always shown in the FORWARD direction here.
    mTraceView->setTraceData(data, FORWARD);
    mTraceView->setEnabled(true);
    mResetScalesBtn->setEnabled(true);
    // setValue emits valueChanged only when the value changes, so a vertical slider already at 100
    // would not send its scale; this call always does.
    onVertSliderMoved(mVertScaleSlider->value());
    setWindowTitle(tr("Morvane Raw Data Display - ") + mMainWindow->chromatBaseName());
}

void RawDataWindow::resetHorizScale(TraceData* /*data*/)
{
    mSettingUp = true;
    // sliderFromHorizScale(1.0) is 40, which converts back to a scale of about 1.008.
    mHorizScaleSlider->setValue(sliderFromHorizScale(1.0));
    mHorizScaleSlider->setEnabled(true);
    mSettingUp = false;
}

void RawDataWindow::resetVertScale(TraceData* /*data*/)
{
    mSettingUp = true;
    // Position 100 is a vertical factor of about 1.0, the signal at full height.
    mVertScaleSlider->setValue(100);
    mVertScaleSlider->setEnabled(true);
    mSettingUp = false;
}

void RawDataWindow::onHorizSliderMoved(int pos)
{
    mTraceView->onHorizontalScaleChanged(horizScaleFromSlider(pos));
}

void RawDataWindow::onVertSliderMoved(int pos)
{
    mTraceView->onVerticalScaleChanged(vertScaleFromSlider(pos));
}

void RawDataWindow::onResetScales()
{
    // Neither reset reads its document argument; both put the sliders back to fixed positions.
    resetHorizScale(mTraceView->traceData());
    resetVertScale(mTraceView->traceData());
}

void RawDataWindow::announceClosing()
{
    // A single close can pass through both closeEvent and done; the flag lets closing() go out
    // only once.
    if (mClosingAnnounced)
        return;
    mClosingAnnounced = true;
    emit closing();
}

void RawDataWindow::closeEvent(QCloseEvent* event)
{
    announceClosing();
    QDialog::closeEvent(event);
}

void RawDataWindow::done(int result)
{
    // Escape rejects the dialog, which hides it and has it deleted without a
    // close event; the window is still there while closing() is heard.
    QPointer<RawDataWindow> self(this);
    QDialog::done(result);
    // QPointer becomes null if the dialog was destroyed during QDialog::done, so nothing is
    // emitted from a deleted object.
    if (self)
        announceClosing();
}
