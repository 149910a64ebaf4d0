// What a firmware update shows on a page of the update window: the
// transfer's state texts and its progress on two elements of the page, the
// question before anything is written and a refused file, both in the
// program's message box.
#pragma once

#include "devices/firmware_update.h"

#include <QString>

class TSkin;

class UpdatePageProgress : public FirmwareUpdateUi {
public:
    // Without a page the states and the progress go nowhere; the questions
    // are still asked.
    UpdatePageProgress(TSkin* page, const QString& stateElement, const QString& progressElement);

    void ShowUpdateState(int textId) override;
    void SetUpdateProgressRange(int min, int max, int value) override;
    void SetUpdateProgress(int value) override;
    void FinishUpdateProgress() override;
    bool ConfirmUpdate(TClassDevice& device, const FirmwareFileCheck& file) override;
    void ShowFileError(TClassDevice& device, const FirmwareFileCheck& file) override;

    // The bar shows per cent of the phase under way.
    static constexpr int BAR_MAX = 100;

private:
    void ShowPercent(int value);

    TSkin* page_;
    QString state_;
    QString bar_;
    int min_ = 0;
    int max_ = 0;
};

// "V618(V: 0.07)": a device with the version of the firmware the program carries for it.
QString DeviceWithImageVersion(TClassDevice& device);
