// Tells when the machine wakes from suspend: logind's PrepareForSleep signal
// on the system bus (true before sleeping, false after waking). Without a
// system bus or logind it stays silent.
#pragma once

#include <QObject>

class SleepWatch : public QObject {
    Q_OBJECT
public:
    explicit SleepWatch(QObject* parent = nullptr);

    // Subscribes to logind's signal; false when there is no system bus.
    bool Start();

public slots:
    // logind's PrepareForSleep(start); also what tests call.
    void OnPrepareForSleep(bool start);

signals:
    void Resumed();
};
