#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

class AppServices;
class ColorLegend;
class OriginEditBox;
class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QVBoxLayout;
class ResetButton;
class ScaleSlider;
class SequenceSearchBox;
class TraceData;
class TraceView;

// One page of the main window's widget stack: a trace view framed by the
// controls that act on it. The vertical-scale slider stands left of the view;
// above it are the go-to-base box, the find box and the colour key; below it
// the reset button and the horizontal-scale slider. The page turns slider
// positions into scales for its view and a typed base number into a base
// index, keeps the main window's normal geometry while it is hidden, and says
// when the user clicks on it or resets the scales.
class DisplayPage : public QWidget
{
    Q_OBJECT

public:
    explicit DisplayPage(QWidget* parent = nullptr, const QString& name = QString());
    ~DisplayPage() override;

    // Lays the page out and makes its trace view; once, after construction.
    virtual void setup(AppServices* window);
    // Shows a document in the given Direction; resetScales fits both scales
    // to it first. Enables the page.
    virtual void setTraceData(TraceData* data, bool resetScales, int orientation);
    // Fit the scales to a document: a base about 12 pixels wide, the signal
    // at the document's own height.
    void resetHorizScale(TraceData* data);
    void resetVertScale(TraceData* data);
    // Gives the main window back the normal size kept for it.
    void restoreWindowGeometry();
    // The tab ring: go-to-base box, find box, vertical slider, the edit box
    // when there is one, trace view, reset button, horizontal slider.
    void updateTabOrder(QWidget* editBox);
    bool isPageHidden() const;

    AppServices* mMainWindow = nullptr;
    QVBoxLayout* mDisplayPageLayout;
    QHBoxLayout* mTopBigRowLayout;
    QVBoxLayout* mLeftColumnLayout;
    QHBoxLayout* mVertSliderLayout;
    QVBoxLayout* mOriginScrollViewLayout;
    QHBoxLayout* mOriginRowLayout;
    QHBoxLayout* mBottomRowLayout;
    QLabel* mOriginEditLabel;
    OriginEditBox* mOriginEditBox;
    QLabel* mSequenceSearchLabel;
    SequenceSearchBox* mSearchEditBox;
    ColorLegend* mColorLegend;
    QLabel* mVertScaleLabel;
    ScaleSlider* mVertScaleSlider;
    ResetButton* mResetScalesBtn;
    QLabel* mHorizScaleLabel;
    ScaleSlider* mHorizScaleSlider;
    TraceView* mTraceView = nullptr;
    bool mSettingUp = true;
    QRect mNormalGeometry;
    bool mWasMaximized = false;
    bool mGeometrySaved = false;
    bool mPageHidden = false;

public slots:
    virtual void onHorizSliderMoved(int pos);
    virtual void onVertSliderMoved(int pos);
    virtual void onLogoBtnClicked();
    virtual void onResetScales();
    // Return in the go-to-base box: goes to the typed base number, counted
    // from 1 in the shown direction (0 is the start of the trace).
    virtual void onBaseOriginChanged();
    virtual void onBaseCallsToggled(bool on);
    virtual void onBaseNumsToggled(bool on);
    virtual void onQualityToggled(bool on);
    // The main window hides this page, or shows it.
    virtual void onHide();
    virtual void onDisplay();
    void onFindSequenceFocus();
    // Toggles the main window between maximized and not.
    void showMaximized();

signals:
    void displayPageClicked();
    void scalesReset();

protected slots:
    virtual void languageChange();

protected:
    // Makes the page's trace view.
    virtual void createTraceView() = 0;
    // Puts a new trace view in place of the old one, and keeps the default
    // size of the main window for this page at the window's position.
    void installTraceView(TraceView* view, const QSize& defaultWindowSize);

    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* mainWindow() const;

    std::vector<QPointer<QWidget>> mTabRing;
};

// The page of the standard view.
class DisplayPageStandard : public DisplayPage
{
    Q_OBJECT

public:
    using DisplayPage::DisplayPage;

protected:
    void createTraceView() override;
};

// The page of the wrapped view.
class DisplayPageWrapped : public DisplayPage
{
    Q_OBJECT

public:
    using DisplayPage::DisplayPage;

protected:
    void createTraceView() override;
};
