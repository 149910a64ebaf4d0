/*
 * Subscribes to logind's PrepareForSleep signal on the system bus and turns its waking case into
 * the Resumed signal.
 */
#include "app/shell/sleep_watch.h"

#include <QDBusConnection>

SleepWatch::SleepWatch(QObject* parent) : QObject(parent) {}

bool SleepWatch::Start()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    return bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                       QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                       SLOT(OnPrepareForSleep(bool)));
}

void SleepWatch::OnPrepareForSleep(bool start)
{
    // True arrives just before sleeping and is ignored; only false, after waking, emits.
    if (!start)
        emit Resumed();
}
