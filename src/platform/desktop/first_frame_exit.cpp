/*
 * Installs an application-wide event filter that notices the first paint of any widget in the
 * given window, then queues a one-shot call that prints the window size and ends the process at
 * once.
 */
#include "platform/desktop/first_frame_exit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class FirstFrameWatch : public QObject {
public:
    // Parented to the application object; the QPointer turns null if the window is destroyed
    // before it paints.
    explicit FirstFrameWatch(QWidget* window) : QObject(qApp), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || queued_ || !window_ || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != window_)
            return false;
        // Set before queuing, so later paints cannot queue a second exit.
        queued_ = true;
        // Queued, so that it runs after the paint of this frame is flushed.
        QTimer::singleShot(0, this, [this] {
            const QSize size = window_ ? window_->size() : QSize();
            std::printf("first-frame %dx%d\n", size.width(), size.height());
            std::fflush(stdout);
            // _Exit skips destructors and atexit handlers, so teardown stays out of the timing;
            // stdout is flushed by hand because nothing else will flush it.
            std::_Exit(0);
        });
        return false;
    }

private:
    QPointer<QWidget> window_;
    bool queued_ = false;
};

} // namespace

void ExitAfterFirstFrame(QWidget* window)
{
    qApp->installEventFilter(new FirstFrameWatch(window));
}
