#include "platform/qel_tick.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace {

std::function<uint32_t()>& Source()
{
    static std::function<uint32_t()> source;
    return source;
}

int g_waitDepth = 0;

} // namespace

uint32_t QelGetTickCount()
{
    if (Source())
        return Source()();
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void QelSetTickSource(std::function<uint32_t()> source)
{
    Source() = std::move(source);
}

bool QelWaitUntil(const std::function<bool()>& done, uint32_t timeoutMs)
{
    const uint32_t start = QelGetTickCount();
    struct DepthGuard {
        DepthGuard() { ++g_waitDepth; }
        ~DepthGuard() { --g_waitDepth; }
    } depth;
    // A 1 ms heartbeat wakes the loop so the time-out is seen even when no
    // other event comes.
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.start(1);
    while (!done()) {
        if (QelIsTerminating() || QelTicksSince(start) >= timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

int QelWaitDepth()
{
    return g_waitDepth;
}

namespace {
bool g_terminating = false;
}

void QelSetTerminating(bool terminating)
{
    g_terminating = terminating;
}

bool QelIsTerminating()
{
    return g_terminating || QCoreApplication::closingDown();
}
