// The light sync editor on a real main window over the simulated keyboard,
// with a device of the mouse kind that takes part in light sync and records
// every record it is handed (the program's own models ignore them).
#pragma once

#include "tests/shell/shell_fixture.h"

#include "devices/device_table.h"
#include "devices/light_sync.h"
#include "skin/center_edit.h"
#include "skin/color_picker.h"
#include "skin/names/skin_names.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace sy = skin_names::synchronize;

struct LightSyncCall {
    std::optional<LightSyncRecord> record; // nothing: light sync off
    int a = 0;
};

class LightSyncMouse : public TClassDevice {
public:
    LightSyncMouse() : TClassDevice(-1, -1) {}
    void ApplyLightSync(const LightSyncRecord* record, int a, uint8_t) override
    {
        calls.push_back({record ? std::optional<LightSyncRecord>(*record) : std::nullopt, a});
    }
    bool MatchHidDevice(THidDevice*) override { return false; }
    uint8_t GetCommandReportId() override { return 0; }
    void DeleteSettingsFiles() override {}
    QString GetDeviceImageFile() override { return {}; }
    void GetDeviceName(QString& out) override { out = QStringLiteral("Light sync mouse"); }
    int GetLightSyncKinds() override { return 1 << LIGHT_SYNC_KIND_MOUSE; }
    uint16_t GetMinFirmwareVersion() override { return 0; }
    uint16_t GetMaxFirmwareVersion() override { return 0xFFFF; }
    QString GetProfileFileExt() override { return QStringLiteral(".mouse"); }
    QString GetProfileFileCaption() override { return {}; }
    bool SupportsFirmwareUpdate() override { return false; }
    int GetFirmwareUpdateMethod() override { return 0; }
    QString GetFirmwareFileMask() override { return {}; }
    QString GetFirmwareFamilyId() override { return {}; }
    bool ParseFirmwareFileName(const QString&, int*, int*) override { return false; }

    std::vector<LightSyncCall> calls;
};

constexpr uint32_t KEYBOARD_BIT = 1u << LIGHT_SYNC_KIND_KEYBOARD;
constexpr uint32_t MOUSE_BIT = 1u << LIGHT_SYNC_KIND_MOUSE;

class LightSyncEditorTest : public ShellTest {
protected:
    // Writes the light sync file the program finds at start, when given.
    void StartWith(const std::optional<LightSyncRecord>& stored, bool withMouse = true)
    {
        if (stored) {
            QFile f(FilePath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(SerializeLightSyncFile(*stored));
        }
        Start(true, false);
        if (withMouse)
            AttachMouse();
    }
    // The mouse arrives as a device does: the device change handler finds it.
    void AttachMouse()
    {
        mouse = new LightSyncMouse;
        DeviceTable[static_cast<size_t>(DeviceCount++)] = mouse;
        form->HidCtrlDeviceChange();
    }
    void TearDown() override
    {
        polls_.clear();
        // The mouse leaves the table before the main window tears it down.
        if (mouse) {
            const int i = DeviceIndexOf(mouse);
            if (i >= 0) {
                DeviceTable[static_cast<size_t>(i)] = nullptr;
                --DeviceCount;
            }
            delete mouse;
            mouse = nullptr;
        }
        ShellTest::TearDown();
    }

    QString FilePath() const { return config.filePath(LightSync::FileName()); }
    QByteArray FileBytes() const
    {
        QFile f(FilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Clicks "Light Sync", runs steps once the editor shows and cancels it
    // if the steps left it open (a failed assertion must not leave a modal
    // loop behind). Whether the editor showed.
    bool OpenEditor(const std::function<void()>& steps)
    {
        bool ran = false;
        QTimer* poll = NewPoll();
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, steps, &ran] {
            if (!edit->isVisible() || !edit->InLightSyncMode())
                return;
            poll->stop();
            ran = true;
            steps();
            if (edit->isVisible())
                edit->done(2);
        });
        poll->start();
        Click(skin_names::main_window::LIGHT_SYNC);
        poll->stop();
        return ran;
    }

    TSkin* Editor() const { return edit->Skin(); }
    // A click as the mouse makes it: over the element's middle, pressed, released.
    void MouseClick(const char* element)
    {
        TSkinButton* b = Editor()->FindButton(element);
        ASSERT_NE(b, nullptr) << element;
        const QPoint c = b->BaseRect.Centre();
        Editor()->HandleMouse(c.x(), c.y(), false, true);
        Editor()->HandleMouse(c.x(), c.y(), true, true);
        Editor()->HandleMouse(c.x(), c.y(), false, true);
    }
    // A slider moved to a position, as the skin reports it.
    void Slide(const char* element, int position)
    {
        Editor()->SetTrackPosition(element, position);
        Editor()->ClickButton(element);
    }
    // Picks an effect from the effect menu as the user does.
    void ChooseEffect(int effect)
    {
        QTimer* poll = NewPoll();
        QObject::connect(poll, &QTimer::timeout, poll, [poll, effect] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            poll->stop();
            if (effect >= 0 && effect < menu->actions().size())
                menu->actions()[effect]->trigger();
            menu->close();
        });
        poll->start();
        Editor()->ClickButton(sy::LIGHT_EFFECT_SELECT);
    }
    QLineEdit* NumberBox(int channel) const { return edit->Picker()->Edit(channel); }
    bool Enabled(const char* element) const { return Editor()->IsButtonEnabled(element); }
    bool Down(const char* element) const { return Editor()->IsButtonDown(element); }
    QString Caption(const char* element) const { return Editor()->FindButton(element)->Caption; }
    QelColor BoxColor(const char* element) const { return Editor()->FindButton(element)->Color; }
    // The last record the mouse was handed (nothing: light sync off or no call).
    std::optional<LightSyncRecord> LastSent() const
    {
        return mouse && !mouse->calls.empty() ? mouse->calls.back().record : std::nullopt;
    }

    QTimer* NewPoll()
    {
        polls_.push_back(std::make_unique<QTimer>());
        polls_.back()->setInterval(5);
        return polls_.back().get();
    }

    LightSyncMouse* mouse = nullptr;
    std::vector<std::unique_ptr<QTimer>> polls_;
};
