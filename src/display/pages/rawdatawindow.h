#pragma once

#include <QDialog>
#include <QPointer>

class AppServices;
class QCloseEvent;
class QLabel;
class ResetButton;
class ScaleSlider;
class SignalScale;
class TraceData;
class TraceViewStandard;

// The unprocessed traces of a document in a window of their own, beside a
// signal ruler, with scale sliders, a reset button and the colour key. It
// deletes itself when closed and announces that with closing(), whichever way
// it is closed.
class RawDataWindow : public QDialog
{
    Q_OBJECT

public:
    RawDataWindow(AppServices* mainWindow, TraceData* data);
    ~RawDataWindow() override;

    // Shows the document's raw traces (as read) from about one sample per
    // pixel, the signal at full height.
    void setTraceData(TraceData* data);
    void resetHorizScale(TraceData* data);
    void resetVertScale(TraceData* data);

    // Closing by Escape ends here without a close event.
    void done(int result) override;

    AppServices* mMainWindow;
    QPointer<TraceViewStandard> mTraceView;
    QPointer<QLabel> mVertScaleLabel;
    QPointer<ScaleSlider> mVertScaleSlider;
    QPointer<SignalScale> mSignalScale;
    QPointer<ResetButton> mResetScalesBtn;
    QPointer<QLabel> mHorizScaleLabel;
    QPointer<ScaleSlider> mHorizScaleSlider;
    bool mSettingUp = false;

public slots:
    void onHorizSliderMoved(int pos);
    void onVertSliderMoved(int pos);
    void onResetScales();

signals:
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
    void languageChange();

private:
    void announceClosing();

    bool mClosingAnnounced = false;
};
