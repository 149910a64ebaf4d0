/*
 * Turns the device objects into the JSON that quorvexctl prints, and picks the keyboard its
 * commands act on. DescribeDevices matches each HID device the controller holds against the model
 * objects of DeviceTable. UsableKeyboard takes the first table entry that is a TClassDevice5126
 * and refuses it when it is not open or its firmware is not accepted. KeyboardSummary dereferences
 * its keyboard and indexes Profiles by ActiveProfile without checks, so it needs a keyboard
 * UsableKeyboard returned.
 */
#include "app/core/device_report.h"

#include "devices/device_5126.h"
#include "devices/device_table.h"
#include "platform/hid/hid_controller.h"
#include "platform/qel_text.h"

QJsonArray DescribeDevices(HidController* hid, bool simulated)
{
    QJsonArray found;
    if (!hid)
        return found;
    // Each device yields at most one entry, from the first model in table order that matches it. A
    // device no model matches is left out, so a null hid and a machine with nothing supported both
    // give an empty array.
    for (THidDevice* dev : hid->Devices()) {
        for (int i = 0; i < DeviceCount; ++i) {
            // Null table slots are skipped. A checked-out device is reported only under the model
            // whose HidDevice it is; other models are not asked about it.
            TClassDevice* model = DeviceTable[static_cast<size_t>(i)];
            // An object that claimed the device matches it; a free device is asked.
            if (!model || (model->HidDevice != dev && (dev->IsCheckedOut() || !model->MatchHidDevice(dev))))
                continue;
            QString name;
            model->GetDeviceName(name);
            // The accepted range is inclusive at both ends: with a range of 0x0004 to 0x0006,
            // version 0x0006 is accepted and 0x0007 is not.
            const uint16_t version = dev->Attributes().VersionNumber;
            found.append(QJsonObject{
                {"model", name},
                {"firmware", QelVersionText(version)},
                {"firmware-accepted",
                 model->GetMinFirmwareVersion() <= version && version <= model->GetMaxFirmwareVersion()},
                {"product", dev->ProductName()},
                {"path", dev->Path()},
                {"simulated", simulated},
            });
            break;
        }
    }
    return found;
}

QJsonObject KeyboardSummary(TClassDevice5126* kb)
{
    // active-profile is one-based for the user, so ActiveProfile 0 is printed as 1.
    return QJsonObject{
        {"firmware", QelVersionText(static_cast<uint16_t>(kb->FirmwareVersion))},
        {"active-profile", kb->ActiveProfile + 1},
        {"profile-name", kb->Profiles[static_cast<size_t>(kb->ActiveProfile)].Name},
        {"repeat-delay", kb->Profiles[static_cast<size_t>(kb->ActiveProfile)].RepeatDelay},
        {"repeat-rate", kb->Profiles[static_cast<size_t>(kb->ActiveProfile)].RepeatRate},
    };
}

TClassDevice5126* UsableKeyboard(HidController* hid, QString* why, int* exitCode)
{
    TClassDevice5126* kb = nullptr;
    // The search stops at the first TClassDevice5126 in the table, so a later one is never
    // considered.
    for (int i = 0; i < DeviceCount && !kb; ++i)
        kb = dynamic_cast<TClassDevice5126*>(DeviceTable[static_cast<size_t>(i)]);
    // With a null hid there is no open error to report, so the result is "not found" with exit
    // code 3.
    if (!kb || !kb->IsOpen()) {
        // A keyboard that is there but cannot be opened is a problem to fix
        // (its access rule), not a missing device.
        const QString openError = hid ? hid->LastOpenError() : QString();
        *why = openError.isEmpty() ? QStringLiteral("no V618-PX keyboard found") : openError;
        *exitCode = openError.isEmpty() ? 3 : 1;
        return nullptr;
    }
    if (!kb->FirmwareAccepted) {
        *why = QString("the keyboard's firmware %1 is not supported (accepted: %2 to %3)")
                   .arg(QelVersionText(static_cast<uint16_t>(kb->FirmwareVersion)),
                        QelVersionText(kb->GetMinFirmwareVersion()), QelVersionText(kb->GetMaxFirmwareVersion()));
        *exitCode = 1;
        return nullptr;
    }
    return kb;
}
