// A simulated HID device: its identity (ids, version, name, report
// descriptor) and the device side of its reports. Models of real products
// derive from it and answer the reports as their firmware does.
#pragma once

#include "platform/hid/hid_types.h"
#include "sim/sim_faults.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class SimBackend;

class SimDevice : public QObject {
    Q_OBJECT
public:
    SimDevice(const QString& name, uint16_t vendor, uint16_t product, const QByteArray& descriptor);
    ~SimDevice() override;

    const QString& Name() const { return name_; }
    // The identity the host sees; Caps and value caps follow the descriptor.
    HidDeviceInfo Info() const;
    bool IsPlugged() const { return plugged_; }
    uint64_t Identity() const { return identity_; }

    void SetVersion(uint16_t bcd) { version_ = bcd; }
    uint16_t Version() const { return version_; }
    void SetProductName(const QString& name) { productName_ = name; }
    void SetIds(uint16_t vendor, uint16_t product);
    // Replaces the descriptor, e.g. to present another usage page or report lengths.
    void SetDescriptor(const QByteArray& descriptor) { descriptor_ = descriptor; }

    SimFaults& Faults() { return faults_; }

    // Device side, to be answered by the model. Reports carry their id in byte 0.
    virtual void OnOutputReport(const QByteArray& report);
    // Fill `report` (id in byte 0, `length` bytes in all); false = the read fails.
    virtual bool OnGetFeature(QByteArray& report, size_t length);
    virtual bool OnSetFeature(const QByteArray& report);
    // Called when the device is plugged in (again): the firmware starts afresh.
    virtual void OnPlugged() {}

    // Sends an input report (id in byte 0) to the host, subject to the faults.
    void SendInput(const QByteArray& report);
    // An input report that is a reply to the host: drop, delay, mangle or
    // precede it as the faults say.
    void SendReply(const QByteArray& report, uint8_t otherCode);

signals:
    // Every report the device saw or sent, for tests that watch the device side.
    void ReportSeen(const QString& direction, const QByteArray& report);

protected:
    friend class SimBackend;
    friend class SimConnection;
    // True when the write made the device go away (fault injection).
    bool TakeUnplugFault();
    // The same for a feature report, set or get.
    bool TakeFeatureUnplugFault();

    SimBackend* backend_ = nullptr;

private:
    QString name_;
    uint16_t vendor_;
    uint16_t product_;
    uint16_t version_ = 0x0100;
    QString productName_;
    QByteArray descriptor_;
    SimFaults faults_;
    bool plugged_ = false;
    uint64_t identity_ = 0;
};
