/*
 * Builds one page of the trace display: the go-to-base and find boxes with the colour key above a
 * trace view, a vertical scale slider at its left, and the reset button with the horizontal slider
 * below. The constructor only makes widgets and parentless layouts; setup() must follow once to
 * place them, have the subclass create its view through createTraceView() and connect the
 * controls. setTraceData() then hands a document to the view and enables the controls. While the
 * page is hidden it keeps the main window's maximised state or normal size, so that showing it
 * again restores them, and it runs its own Tab ring.
 */
#include "displaypage.h"

#include "appservices.h"
#include "colorlegend.h"
#include "constants.h"
#include "pagecontrols.h"
#include "tracedata.h"
#include "traceview.h"
#include "traceviewstandard.h"
#include "traceviewwrapped.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Raises the page's setting-up flag for a scope and restores it afterwards.
class SettingUp
{
public:
    // Restoring the saved value rather than false leaves the flag as an outer scope set it when
    // scopes nest.
    explicit SettingUp(bool& flag) : mFlag(flag), mOld(flag) { mFlag = true; }
    ~SettingUp() { mFlag = mOld; }
    SettingUp(const SettingUp&) = delete;
    SettingUp& operator=(const SettingUp&) = delete;

private:
    bool& mFlag;
    bool mOld;
};

// Layouts are made without a parent and have no owner until added to another layout, which the
// destructor relies on.
template <typename Layout>
Layout* makeLayout(const char* name, int spacing = 6)
{
    auto* layout = new Layout;
    layout->setObjectName(QString::fromLatin1(name));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QLabel* makeLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QSpacerItem* spacer(int w, int h, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    return new QSpacerItem(w, h, horizontal, vertical);
}

} // namespace

// Creates the child widgets and the empty layouts only; nothing is placed, sized or connected
// until setup().
DisplayPage::DisplayPage(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    mDisplayPageLayout = new QVBoxLayout(this);
    mDisplayPageLayout->setObjectName(QStringLiteral("mDisplayPageLayout"));
    mDisplayPageLayout->setContentsMargins(0, 0, 0, 0);
    mDisplayPageLayout->setSpacing(6);
    mTopBigRowLayout = makeLayout<QHBoxLayout>("mTopBigRowLayout");
    mLeftColumnLayout = makeLayout<QVBoxLayout>("mLeftColumnLayout");
    mVertSliderLayout = makeLayout<QHBoxLayout>("mVertSliderLayout");
    mOriginScrollViewLayout = makeLayout<QVBoxLayout>("mOriginScrollViewLayout", 1);
    mOriginRowLayout = makeLayout<QHBoxLayout>("mOriginRowLayout");
    mBottomRowLayout = makeLayout<QHBoxLayout>("mBottomRowLayout");

    mOriginEditLabel = makeLabel(this, "mOriginEditLabel");
    mOriginEditBox = new OriginEditBox(this, QStringLiteral("mOriginEditBox"));
    mSequenceSearchLabel = makeLabel(this, "mSequenceSearchLabel");
    mSearchEditBox = new SequenceSearchBox(this, QStringLiteral("mSearchEditBox"));
    mColorLegend = new ColorLegend(this, QFont());
    mVertScaleLabel = makeLabel(this, "mVertScaleLabel");
    mVertScaleSlider = new ScaleSlider(0, 100, 10, 50, Qt::Vertical, this);
    mResetScalesBtn = new ResetButton(this, QStringLiteral("mResetScalesBtn"));
    mHorizScaleLabel = makeLabel(this, "mHorizScaleLabel");
    mHorizScaleSlider = new ScaleSlider(0, 100, 10, 50, Qt::Horizontal, this);
}

// A layout added to another has its parent layout as owner and goes with the page's top layout, so
// only the parentless ones are deleted here.
DisplayPage::~DisplayPage()
{
    // Layouts that setup() never placed belong to nobody.
    for (QLayout* layout : {static_cast<QLayout*>(mBottomRowLayout),
                            static_cast<QLayout*>(mOriginRowLayout),
                            static_cast<QLayout*>(mOriginScrollViewLayout),
                            static_cast<QLayout*>(mVertSliderLayout),
                            static_cast<QLayout*>(mLeftColumnLayout),
                            static_cast<QLayout*>(mTopBigRowLayout)})
        if (!layout->parent())
            delete layout;
}

// Null before setup() and whenever the services give no widget.
QWidget* DisplayPage::mainWindow() const
{
    return mMainWindow ? mMainWindow->mainWindowWidget() : nullptr;
}

// Must run once after construction, with a window whose appFont() is not null, since it is
// dereferenced. The setting-up flag stays raised throughout, so hide and show calls made while the
// page is built leave the saved window state alone.
void DisplayPage::setup(AppServices* window)
{
    mSettingUp = true;
    mMainWindow = window;
    const QFont& appFont = *window->appFont();

    // The vertical slider left of the view.
    layOutVertScaleColumn(mLeftColumnLayout, mVertSliderLayout, mVertScaleLabel,
                          mVertScaleSlider);
    // The sliders, boxes and reset button stay disabled until a document arrives through
    // setTraceData() or the reset methods.
    mVertScaleSlider->setEnabled(false);
    mTopBigRowLayout->addLayout(mLeftColumnLayout);
    mTopBigRowLayout->setSizeConstraint(QLayout::SetMinimumSize);

    // The row above the view.
    mOriginRowLayout->addItem(spacer(7, 20, QSizePolicy::Fixed, QSizePolicy::Fixed));
    mOriginRowLayout->addWidget(mOriginEditLabel);
    mOriginEditBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mOriginEditBox->fitToBaseNumbers(30, 20);
    mOriginEditBox->setEnabled(false);
    mOriginRowLayout->addWidget(mOriginEditBox);
    mOriginRowLayout->addItem(spacer(15, 20, QSizePolicy::Fixed, QSizePolicy::Fixed));
    mOriginRowLayout->addWidget(mSequenceSearchLabel);
    mSearchEditBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mSearchEditBox->setFixedSize(200, 20);
    mSearchEditBox->setEnabled(false);
    mOriginRowLayout->addWidget(mSearchEditBox);
    mOriginRowLayout->addItem(
        spacer(30, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    mColorLegend->setLegendFont(appFont);
    mOriginRowLayout->addWidget(mColorLegend);
    mOriginRowLayout->addItem(spacer(7, 20, QSizePolicy::Fixed, QSizePolicy::Fixed));
    mOriginRowLayout->setContentsMargins(2, 2, 2, 2);
    mOriginScrollViewLayout->addLayout(mOriginRowLayout);

    // The view under it.
    createTraceView();
    // createTraceView() has just installed mTraceView through installTraceView(); the subclass
    // decides the view's kind and the default window size.
    mTraceView->setMinimumSize(561, 147);
    QSizePolicy expanding(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Keeps the view's own height-for-width setting while making it expand in both directions.
    expanding.setHeightForWidth(mTraceView->sizePolicy().hasHeightForWidth());
    mTraceView->setSizePolicy(expanding);
    QPalette pal = mTraceView->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 255));
    mTraceView->setPalette(pal);
    // Guards against a second entry when installTraceView() already put this view into the layout
    // by replacing an earlier one.
    if (mOriginScrollViewLayout->indexOf(mTraceView) < 0)
        mOriginScrollViewLayout->addWidget(mTraceView);
    mOriginScrollViewLayout->setSpacing(1);
    mTopBigRowLayout->addLayout(mOriginScrollViewLayout);
    mDisplayPageLayout->addLayout(mTopBigRowLayout);

    // The row under everything.
    mBottomRowLayout->addItem(spacer(5, 10, QSizePolicy::Fixed, QSizePolicy::Fixed));
    layOutHorizScaleRow(mBottomRowLayout, mResetScalesBtn, mHorizScaleLabel, mHorizScaleSlider);
    mResetScalesBtn->setEnabled(false);
    mHorizScaleSlider->setEnabled(false);
    mBottomRowLayout->setSizeConstraint(QLayout::SetMinimumSize);
    mBottomRowLayout->setContentsMargins(3, 3, 3, 3);
    mDisplayPageLayout->addLayout(mBottomRowLayout);
    mDisplayPageLayout->setSizeConstraint(QLayout::SetMinimumSize);
    mDisplayPageLayout->setSpacing(0);
    mDisplayPageLayout->setContentsMargins(0, 0, 0, 0);

    // Made after the sliders were built with their starting positions, so those positions send
    // nothing to the view; every later change of value does.
    connect(mHorizScaleSlider, &QSlider::valueChanged, this, &DisplayPage::onHorizSliderMoved);
    connect(mVertScaleSlider, &QSlider::valueChanged, this, &DisplayPage::onVertSliderMoved);
    connect(mOriginEditBox, &QLineEdit::returnPressed, this, &DisplayPage::onBaseOriginChanged);
    connect(mResetScalesBtn, &QPushButton::clicked, this, &DisplayPage::onResetScales);

    languageChange();

    mVertScaleLabel->setFont(appFont);
    mResetScalesBtn->setFont(appFont);
    mOriginEditLabel->setFont(appFont);
    mHorizScaleLabel->setFont(appFont);

    // No extra edit box yet: the ring runs from the go-to-base box to the horizontal slider.
    updateTabOrder(nullptr);
    mSettingUp = false;
}

void DisplayPage::languageChange()
{
    setScaleControlTexts("DisplayPage", mVertScaleLabel, mResetScalesBtn, mHorizScaleLabel);
    mOriginEditLabel->setText(tr("Go to Base No."));
    mSequenceSearchLabel->setText(tr("Find Sequence"));
}

// Replaces any earlier view in the layout, deleting both the layout item replaceWidget returns and
// the old view. The normal geometry then becomes the window's current top-left with the subclass's
// default size, which restoreWindowGeometry() later applies, for example 690x537 for the wrapped
// page.
void DisplayPage::installTraceView(TraceView* view, const QSize& defaultWindowSize)
{
    if (mTraceView) {
        delete mOriginScrollViewLayout->replaceWidget(mTraceView, view);
        delete mTraceView;
    }
    mTraceView = view;
    const QWidget* window = mainWindow();
    // Without a main window the top-left is the origin.
    mNormalGeometry = QRect(window ? window->geometry().topLeft() : QPoint(), defaultWindowSize);
}

void DisplayPageStandard::createTraceView()
{
    installTraceView(new TraceViewStandard(this, true, QStringLiteral("Trace View Standard")),
                     QSize(690, 263));
}

void DisplayPageWrapped::createTraceView()
{
    installTraceView(new TraceViewWrapped(this, QStringLiteral("Trace View Wrapped")),
                     QSize(690, 537));
}

// Rebuilds the Tab ring in a fixed order, with editBox after the vertical slider; null entries,
// such as a missing editBox, are left out. setTabOrder links each neighbouring pair, so Qt's own
// focus chain follows the same order.
void DisplayPage::updateTabOrder(QWidget* editBox)
{
    mTabRing.clear();
    for (QWidget* widget : {static_cast<QWidget*>(mOriginEditBox),
                            static_cast<QWidget*>(mSearchEditBox),
                            static_cast<QWidget*>(mVertScaleSlider), editBox,
                            static_cast<QWidget*>(mTraceView),
                            static_cast<QWidget*>(mResetScalesBtn),
                            static_cast<QWidget*>(mHorizScaleSlider)})
        if (widget)
            mTabRing.emplace_back(widget);
    for (size_t i = 1; i < mTabRing.size(); ++i)
        setTabOrder(mTabRing[i - 1], mTabRing[i]);
}

// Finds the focused widget in the ring and moves to the next entry in the given direction that is
// enabled, visible and takes Tab focus. When focus is outside the ring, or no entry qualifies,
// Qt's default handling runs.
bool DisplayPage::focusNextPrevChild(bool next)
{
    // Tab and Backtab go round the page's ring: from the horizontal slider
    // back to the go-to-base box, and the other way.
    const QWidget* focus = QApplication::focusWidget();
    const int n = int(mTabRing.size());
    int at = -1;
    for (int i = 0; i < n && at < 0; ++i)
        if (mTabRing[i] == focus)
            at = i;
    // Second pass: a widget inside a ring entry, such as a child of the view, counts as that
    // entry.
    for (int i = 0; i < n && at < 0; ++i)
        if (mTabRing[i] && focus && mTabRing[i]->isAncestorOf(focus))
            at = i;
    if (at >= 0) {
        // Tries at most n - 1 other entries, so the current one is never chosen again and the loop
        // ends even when none qualifies.
        for (int step = 1; step < n; ++step) {
            // The double modulo wraps negative steps: with 7 entries, Backtab from index 0 gives
            // ((0 - 1) % 7 + 7) % 7 = 6, the horizontal slider.
            QWidget* candidate = mTabRing[((at + (next ? step : -step)) % n + n) % n];
            if (candidate && candidate->isEnabled() && candidate->isVisible()
                && (candidate->focusPolicy() & Qt::TabFocus)) {
                candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    return QWidget::focusNextPrevChild(next);
}

// With resetScales, sets both sliders from the document and makes sure the view holds the scales
// they show before it gets the data; otherwise the view keeps its scales. The view then receives
// the data and orientation, and the page enables the view, the edit boxes and the reset button.
void DisplayPage::setTraceData(TraceData* data, bool resetScales, int orientation)
{
    if (resetScales) {
        resetHorizScale(data);
        resetVertScale(data);
        // A slider left where it was emits nothing, and the view's own
        // scales before its first document are not those of the sliders'
        // start: the view takes the scales the sliders show.
        const double hScale = horizScaleFromSlider(mHorizScaleSlider->value());
        const double vFactor = vertScaleFromSlider(mVertScaleSlider->value());
        if (mTraceView->mHScale != hScale)
            mTraceView->onHorizontalScaleChanged(hScale);
        if (mTraceView->mVScaleFactor != vFactor)
            mTraceView->onVerticalScaleChanged(vFactor);
    }
    // The scales are settled before the data is handed over, so the view gets the document at the
    // scales the sliders show.
    mTraceView->setTraceData(data, orientation);
    mTraceView->setEnabled(true);
    mOriginEditBox->setEnabled(true);
    mSearchEditBox->setEnabled(true);
    mResetScalesBtn->setEnabled(true);
}

// Aims at about 12 pixels per base: the last base's peak position divided by the base count is the
// average spacing, divided again by 12. Example: 500 bases with the last peak at 6000 give 6000 /
// 500 / 12 = 1.0. Without data or bases, or with fewer peak positions than bases, the scale is
// 1.0.
void DisplayPage::resetHorizScale(TraceData* data)
{
    SettingUp settingUp(mSettingUp);
    const short count = data ? short(data->mBases.size()) : 0;
    double scale = 1.0;
    // About 12 pixels per base on average.
    if (count > 0 && size_t(count) <= data->mPeakPositions.size())
        scale = data->mPeakPositions[count - 1] / double(count) / 12.0;
    // If the position changes, the slider's signal passes the new scale to the view through
    // onHorizSliderMoved().
    mHorizScaleSlider->setValue(sliderFromHorizScale(scale));
    mHorizScaleSlider->setEnabled(true);
}

void DisplayPage::resetVertScale(TraceData* data)
{
    SettingUp settingUp(mSettingUp);
    // The document's auto-scale factor, or 1.0 without a document, becomes a slider position; a
    // changed position reaches the view through onVertSliderMoved().
    mVertScaleSlider->setValue(sliderFromVertScale(data ? data->getAutoScaleFactor() : 1.0));
    mVertScaleSlider->setEnabled(true);
}

void DisplayPage::onHorizSliderMoved(int pos)
{
    // Before a view exists, a slider move is ignored.
    if (mTraceView)
        mTraceView->onHorizontalScaleChanged(horizScaleFromSlider(pos));
}

void DisplayPage::onVertSliderMoved(int pos)
{
    if (mTraceView)
        mTraceView->onVerticalScaleChanged(vertScaleFromSlider(pos));
}

void DisplayPage::onLogoBtnClicked()
{
    // Nothing happens before setup() has given the page its main window.
    if (mMainWindow)
        mMainWindow->goToUrl(QString::fromLatin1(HOME_PAGE_URL));
}

void DisplayPage::onResetScales()
{
    // The view's current document may be null, which gives both sliders the positions for a scale
    // of 1.0.
    resetHorizScale(mTraceView->traceData());
    resetVertScale(mTraceView->traceData());
    emit scalesReset();
}

// Reads the typed base number and moves the view there; the box is cleared afterwards whatever was
// typed.
void DisplayPage::onBaseOriginChanged()
{
    bool isNumber = false;
    // Text that is not a number, or lies outside the int range, fails here, so it only clears the
    // box.
    const long long number = mOriginEditBox->text().toInt(&isNumber, 10);
    const TraceData* data = mTraceView->traceData();
    if (isNumber && data) {
        // The number is the one the number band shows: deleted bases are not
        // counted, and the bases count from 1 in the shown direction.
        const int count = int(data->mBases.size());
        const int kept = count - int(data->mBases.count(DELETED_BASE));
        const bool reversed = mTraceView->mOrientation == REVERSE_COMPLEMENT;
        // The accepted range is 0 to kept. Example: 10 bases with 2 deleted give kept = 8; in the
        // reverse-complement direction number 3 asks getPositionOfBase for base 8 - 3 + 1 = 6, and
        // number 0 passes -1 forward or the full count of 10 reversed.
        if (number < 0 || number > kept)
            TraceView::showBaseOutOfRange(kept);
        else if (number == 0)
            mTraceView->goToBase(reversed ? count : -1);
        else
            mTraceView->goToBase(
                data->getPositionOfBase(short(reversed ? kept - number + 1 : number)));
    }
    mOriginEditBox->setText(QString());
}

void DisplayPage::onBaseCallsToggled(bool on)
{
    // Each display switch repaints the view at once, so the change shows without waiting for
    // another paint event.
    mTraceView->showBaseCalls(on);
    mTraceView->repaintContents(true);
}

void DisplayPage::onBaseNumsToggled(bool on)
{
    mTraceView->showBaseNumbers(on);
    mTraceView->repaintContents(true);
}

void DisplayPage::onQualityToggled(bool on)
{
    mTraceView->showQuality(on);
    mTraceView->repaintContents(true);
}

void DisplayPage::onFindSequenceFocus()
{
    // Ignored while the page is hidden, so that a hidden page does not take the focus.
    if (!mPageHidden)
        mSearchEditBox->setFocus();
}

void DisplayPage::mousePressEvent(QMouseEvent* event)
{
    // Accepting stops the press from going on to the parent widget; the signal tells listeners
    // that the page was clicked.
    event->accept();
    emit displayPageClicked();
}

void DisplayPage::showMaximized()
{
    // Toggles rather than sets: the XOR flips only the maximised bit. onDisplay() calls it only
    // when the window is not maximised, so there it maximises.
    if (QWidget* window = mainWindow())
        window->setWindowState(window->windowState() ^ Qt::WindowMaximized);
}

// Records the main window's state as this page is left: whether it is maximised, and otherwise its
// normal geometry. The record is skipped during setup and while the window is full screen, so
// neither overwrites what was saved.
void DisplayPage::onHide()
{
    if (mSettingUp)
        return;
    mPageHidden = true;
    QWidget* window = mainWindow();
    if (!window || window->isFullScreen())
        return;
    if (window->isMaximized()) {
        mWasMaximized = true;
    } else {
        mWasMaximized = false;
        mNormalGeometry = window->geometry();
        mGeometrySaved = true;
    }
}

// Brings the window back to how it was when this page was last left: it maximises a window that
// was maximised, returns a maximised one to normal when it was not, and otherwise reapplies the
// saved size. When both states are maximised, or the window is full screen, nothing changes.
void DisplayPage::onDisplay()
{
    if (mSettingUp)
        return;
    mPageHidden = false;
    QWidget* window = mainWindow();
    if (!window || window->isFullScreen())
        return;
    const bool maximized = window->isMaximized();
    if (mWasMaximized && !maximized) {
        showMaximized();
    } else if (maximized && !mWasMaximized) {
        mGeometrySaved = true;
        window->showNormal();
    } else if (!maximized && !mWasMaximized) {
        restoreWindowGeometry();
        mGeometrySaved = false;
    }
}

void DisplayPage::restoreWindowGeometry()
{
    QWidget* window = mainWindow();
    // Does nothing without a main window or with an invalid saved rectangle, such as one of zero
    // size.
    if (!window || !mNormalGeometry.isValid())
        return;
    // At its current place, with the kept size.
    window->resize(mNormalGeometry.size());
    window->updateGeometry();
}

bool DisplayPage::isPageHidden() const
{
    return mPageHidden;
}
