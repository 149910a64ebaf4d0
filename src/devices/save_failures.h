// What could not be stored while one action of the user ran: files the
// folder or the disk refused, a device that did not confirm a write. Actions
// nest (a save runs inside a reset, a reload inside a save); the user is told
// once, when the outermost one ends, through the device host.
#pragma once

#include <QString>
#include <QStringList>

class SaveFailures {
public:
    // Keeps the cause for the end of the running action, or reports it at
    // once when none runs.
    void Note(const QString& cause);
    bool Pending() const { return !causes_.isEmpty(); }

    class Scope {
    public:
        explicit Scope(SaveFailures& failures) : failures_(failures) { ++failures_.depth_; }
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        SaveFailures& failures_;
    };

private:
    void Report();

    int depth_ = 0;
    QStringList causes_;
};
