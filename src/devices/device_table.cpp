#include "devices/device_table.h"

#include "devices/device_5126.h"
#include "devices/device_r27qd.h"
#include "platform/qel_tick.h"

#include <QByteArray>

std::array<TClassDevice*, DEVICE_MAX_COUNT> DeviceTable{};
int DeviceCount = 0;
int ActiveDeviceIndex = 0;

bool CreateDeviceTable(bool demo, QString* error)
{
    DestroyDeviceTable();
    DeviceTable[DeviceCount++] = new TClassDevice5126();
    DeviceTable[DeviceCount++] = new TClassDeviceR27QD();
    if (DeviceCount < 1) {
        if (error)
            *error = QStringLiteral("deviceMaxCount <= 0");
        return false;
    }
    if (DeviceCount > DEVICE_MAX_COUNT) {
        if (error)
            *error = QStringLiteral("deviceMaxCount > DEVICE_MAX_COUNT!!");
        return false;
    }
    for (int i = 0; i < DeviceCount; ++i) {
        if (!DeviceTable[static_cast<size_t>(i)])
            return false;
        if (demo)
            DeviceTable[static_cast<size_t>(i)]->SetVirtual(true);
    }
    return true;
}

void DestroyDeviceTable()
{
    for (TClassDevice*& d : DeviceTable) {
        delete d;
        d = nullptr;
    }
    DeviceCount = 0;
}

bool DispatchToDeviceTable(const THidDevice* device, uint8_t reportId, const QByteArray& data)
{
    if (QelIsTerminating())
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
    for (int i = 0; i < DeviceCount; ++i) {
        TClassDevice* d = DeviceTable[static_cast<size_t>(i)];
        if (d && d->DispatchInput(device, reportId, static_cast<int>(data.size()), bytes))
            return true;
    }
    return false;
}

void PollDeviceTable(std::array<int, DEVICE_MAX_COUNT>* results)
{
    for (int i = 0; i < DeviceCount; ++i) {
        TClassDevice* d = DeviceTable[static_cast<size_t>(i)];
        const int r = d ? d->Poll() : 0;
        if (results)
            (*results)[static_cast<size_t>(i)] = r;
    }
}

int DeviceIndexOf(const TClassDevice* device)
{
    for (int i = 0; i < DeviceCount; ++i)
        if (DeviceTable[static_cast<size_t>(i)] == device)
            return i;
    return -1;
}
