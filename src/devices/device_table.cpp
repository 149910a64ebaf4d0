/*
 * Holds the global table of device objects, one per MODELS entry, and routes input reports and
 * polls to them in table order. CreateDeviceTable first destroys any earlier table, then builds
 * each object through its model's factory. DestroyDeviceTable deletes the objects and resets
 * DeviceCount, which bounds every loop here. In DispatchToDeviceTable the first object that
 * accepts a report ends dispatch, so table order decides precedence.
 */
#include "devices/device_table.h"

#include "devices/device_5126.h"
#include "devices/device_r27qd.h"
#include "platform/qel_tick.h"

#include <QByteArray>

std::array<TClassDevice*, DEVICE_MAX_COUNT> DeviceTable{};
int DeviceCount = 0;
int ActiveDeviceIndex = 0;

TClassDevice* DeviceAt(int i)
{
    // Bounded by DeviceCount rather than the array size, so slots past the built objects give
    // null.
    return i >= 0 && i < DeviceCount ? DeviceTable[static_cast<size_t>(i)] : nullptr;
}

namespace {

template <class Model>
TClassDevice* CreateModel()
{
    return new Model();
}

template <class Model>
constexpr SupportedModel Entry(const char* description)
{
    // The ids come from the model's own static constants, so the table cannot disagree with the
    // class.
    return {Model::USB_VENDOR, Model::USB_PRODUCT, description, &CreateModel<Model>};
}

// Every supported model once, in table order. The device access rule and the
// hardware probe are made from this list, so a model added here is reachable
// everywhere.
constexpr SupportedModel MODELS[] = {
    Entry<TClassDevice5126>("Quorvex V618-PX keyboard"),
    Entry<TClassDeviceR27QD>("Quorvex R27QD keyboard/mouse dongle"),
};

} // namespace

std::span<const SupportedModel> SupportedModels()
{
    return MODELS;
}

bool CreateDeviceTable(bool demo, QString* error)
{
    // Earlier objects are deleted first, so a second call leaks nothing.
    DestroyDeviceTable();
    bool tooMany = false;
    for (const SupportedModel& model : MODELS) {
        // Checked before each insert, so tooMany is set only when a model is still left and all 32
        // slots are taken.
        tooMany = DeviceCount == DEVICE_MAX_COUNT;
        if (tooMany)
            break; // the table holds no more; DeviceCount stays a valid bound
        DeviceTable[static_cast<size_t>(DeviceCount++)] = model.Create();
    }
    if (DeviceCount < 1) {
        if (error)
            *error = QStringLiteral("deviceMaxCount <= 0");
        return false;
    }
    if (tooMany) {
        if (error)
            *error = QStringLiteral("deviceMaxCount > DEVICE_MAX_COUNT!!");
        return false;
    }
    for (int i = 0; i < DeviceCount; ++i) {
        // A factory that returned null fails the call without a message. DeviceCount still counts
        // that slot, which is why the other loops test for null.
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
    // Reports arriving during shutdown are refused.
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
        // An empty slot reports 0, no change.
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
