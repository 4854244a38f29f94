#pragma once

#include <QEventLoop>
#include <QTimer>

// Paces a loop that runs while a mouse button is held. Between its passes the
// loop waits in an event loop of its own, which the next tick or a call of
// wake() (a move or a release, say) ends; a timed step, such as one
// auto-scroll step, is due at most once per tick.
class DragPacer
{
public:
    // Where pacers take their time from while a test sets one: `now` is read
    // as milliseconds, and the pacers have no tick of their own, so that they
    // wake only when woken. Every pacer counts its wake-ups into `wakeUps`.
    struct Clock
    {
        qint64 now = 0;
        int wakeUps = 0;
    };

    explicit DragPacer(int tickMs);
    ~DragPacer();
    DragPacer(const DragPacer&) = delete;
    DragPacer& operator=(const DragPacer&) = delete;

    // Waits for the next tick or wake(), handling events meanwhile.
    void wait();
    // Ends the running wait at once; nothing when none runs.
    void wake();
    // Whether a tick has passed since the last due step (or since the pacer
    // was made); when it answers yes, the next step is a tick away again.
    bool stepDue();

    // The pacer whose wait runs now (the innermost one), null when none.
    static DragPacer* waiting();
    // For tests: the clock of every pacer until it is set back to null.
    static void setClock(Clock* clock);

private:
    qint64 now() const;

    QEventLoop mLoop;
    QTimer mTick;
    Clock* mClock;
    const int mTickMs;
    qint64 mLastStep;
    bool mWaiting = false;
};
