// The device objects of the program, one per supported model, in the order
// in which events and reports are offered to them.
#pragma once

#include "devices/t_class_device.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

constexpr int DEVICE_MAX_COUNT = 32;

extern std::array<TClassDevice*, DEVICE_MAX_COUNT> DeviceTable;
extern int DeviceCount;
extern int ActiveDeviceIndex;
// The device at index i of the table; null outside it.
TClassDevice* DeviceAt(int i);

// A model the program supports: its USB ids, a description for people and
// how its object is made.
struct SupportedModel {
    uint16_t VendorId;
    uint16_t ProductId;
    const char* Description;
    TClassDevice* (*Create)();
};

// The supported models in table order.
std::span<const SupportedModel> SupportedModels();

// (Re)creates the objects: the keyboard first, then the dongle. With demo
// set, every object stands for a device that is not there. False with a
// message in *error when the table cannot be made.
bool CreateDeviceTable(bool demo, QString* error = nullptr);
void DestroyDeviceTable();

// Offers an input report to the objects in table order; true when one took it.
bool DispatchToDeviceTable(const THidDevice* device, uint8_t reportId, const QByteArray& data);

// Polls every object in table order; the largest change seen (-1, 0 or 1)
// for each object is written to results when given.
void PollDeviceTable(std::array<int, DEVICE_MAX_COUNT>* results = nullptr);

int DeviceIndexOf(const TClassDevice* device);
