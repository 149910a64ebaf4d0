/*
 * Tests the keyboard hook of MainServices. While the hook is installed, key events sent to widgets
 * of the active window become KeyHookEvent values and go to the recorder, and an event the
 * recorder returns true for never reaches its widget. The fixture's recorder takes only scan code
 * 0x1E, so the text of the line edit shows which keys got through. KeyHookEventFrom, which builds
 * the events from the X11 key code and the Qt key, is tested on its own at the end.
 */
#include "platform/key_codes.h"
#include "app/services/keyboard_hook.h"
#include "app/services/main_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace {

// X11 key codes: Linux input codes + 8.
constexpr quint32 X_A = 30 + 8;
constexpr quint32 X_B = 48 + 8;
constexpr quint32 X_RIGHT_CTRL = 97 + 8;

class KeyboardHookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(200, 100);
        edit = new QLineEdit(&window);
        plain = new QWidget(&window); // ignores keys: they travel on to the window
        edit->setGeometry(0, 0, 200, 40);
        plain->setGeometry(0, 50, 200, 40);
        window.show();
        // The hook records nothing while no window of the application is active, so the setup
        // waits for activation before any key is sent.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        services.SetKeyRecorder([this](const KeyHookEvent& e) {
            seen.push_back(e);
            // 0x1E is the scan code KeyHookEventFrom gives for X_A, so A is swallowed and B
            // reaches the edit.
            return e.scanCode == 0x1E; // takes A, lets the rest through
        });
    }

    void Send(QWidget* to, QEvent::Type type, int key, quint32 native, const QString& text, ulong time = 0,
              bool autoRepeat = false)
    {
        QKeyEvent e(type, key, Qt::NoModifier, native, 0, 0, text, autoRepeat);
        // The timestamp is what the recorder later sees as KeyHookEvent::time.
        e.setTimestamp(time);
        QApplication::sendEvent(to, &e);
    }
    // Sends a press and then a release, both with timestamp 0.
    void Tap(QWidget* to, int key, quint32 native, const QString& text)
    {
        Send(to, QEvent::KeyPress, key, native, text);
        Send(to, QEvent::KeyRelease, key, native, text);
    }

    QWidget window;
    QLineEdit* edit = nullptr;
    QWidget* plain = nullptr;
    MainServices services{&window};
    std::vector<KeyHookEvent> seen;
};

} // namespace

TEST_F(KeyboardHookTest, SwallowsExactlyWhatTheRecorderTakes)
{
    services.SetKeyboardHook(true);
    ASSERT_TRUE(services.KeyboardHookInstalled());
    Send(edit, QEvent::KeyPress, Qt::Key_A, X_A, QStringLiteral("a"), 1000);
    Send(edit, QEvent::KeyRelease, Qt::Key_A, X_A, QStringLiteral("a"), 1040);
    Tap(edit, Qt::Key_B, X_B, QStringLiteral("b"));
    // A was taken both on its way down and on its way up, so only b was typed.
    EXPECT_EQ(edit->text(), QStringLiteral("b"));

    // Four events arrive: A down and up, then B down and up; each release carries
    // KEY_HOOK_FLAG_UP.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].virtualKey, 'A');
    EXPECT_EQ(seen[0].scanCode, 0x1E);
    EXPECT_EQ(seen[0].flags, 0);
    EXPECT_EQ(seen[0].time, 1000u);
    EXPECT_TRUE(seen[0].Down());
    EXPECT_EQ(seen[1].flags, KEY_HOOK_FLAG_UP);
    EXPECT_EQ(seen[1].time, 1040u);
    // 0x30 is the scan code for X_B.
    EXPECT_EQ(seen[2].scanCode, 0x30);
}

TEST_F(KeyboardHookTest, WithTheHookRemovedKeysGoStraightThrough)
{
    services.SetKeyboardHook(true);
    // The second install does nothing, so one removal is enough to uninstall the hook.
    services.SetKeyboardHook(true); // installing twice is once
    services.SetKeyboardHook(false);
    EXPECT_FALSE(services.KeyboardHookInstalled());
    Tap(edit, Qt::Key_A, X_A, QStringLiteral("a"));
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
    EXPECT_TRUE(seen.empty());
}

TEST_F(KeyboardHookTest, AKeyPassedOnToParentWidgetsReachesTheRecorderOnce)
{
    services.SetKeyboardHook(true);
    Tap(plain, Qt::Key_B, X_B, QStringLiteral("b"));
    // plain ignores keys, so Qt forwards each event to the window. The press and the release are
    // still recorded once each, not once per widget.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(KeyboardHookTest, RepeatsArriveAsKeyDownsOnly)
{
    services.SetKeyboardHook(true);
    Send(edit, QEvent::KeyPress, Qt::Key_A, X_A, QStringLiteral("a"), 10);
    // An auto-repeat arrives as a release and a press pair. The repeated release is dropped, so
    // seen holds the press, the repeated press and the final release.
    Send(edit, QEvent::KeyRelease, Qt::Key_A, X_A, QStringLiteral("a"), 40, true);
    Send(edit, QEvent::KeyPress, Qt::Key_A, X_A, QStringLiteral("a"), 40, true);
    Send(edit, QEvent::KeyRelease, Qt::Key_A, X_A, QStringLiteral("a"), 60);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].Down());
    EXPECT_TRUE(seen[1].Down());
    EXPECT_FALSE(seen[2].Down());
    EXPECT_TRUE(edit->text().isEmpty()); // the repeated release of a taken key is swallowed too
}

TEST_F(KeyboardHookTest, NothingIsRecordedWhileNoWindowOfOursIsActive)
{
    services.SetKeyboardHook(true);
    // With no active window the hook lets keys through without showing them to the recorder.
    QApplication::setActiveWindow(nullptr);
    Tap(edit, Qt::Key_A, X_A, QStringLiteral("a"));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
}

namespace {

struct KeyCase {
    const char* what;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    quint32 native;
    int virtualKey;
    int scan;
    int flags;
};

} // namespace

TEST(KeyHookEventFrom, MapsX11KeysToScanCodesClassesAndVirtualKeys)
{
    // KEY_FLAG_EXTENDED marks the right-hand modifiers, the arrows and keypad Enter, and media
    // keys also get KEY_FLAG_INJECTED. The virtual key follows the key's position, so shifted 2
    // gives '2'. With no native code, the scan code and flags are 0 and the virtual key comes from
    // the Qt key alone.
    const KeyCase cases[] = {
        {"A", Qt::Key_A, {}, X_A, 'A', 0x1E, 0},
        {"shifted 2 is the 2 key", Qt::Key_At, Qt::ShiftModifier, 3 + 8, '2', 0x03, 0},
        {"F5", Qt::Key_F5, {}, 63 + 8, 0x74, 0x3F, 0},
        {"left Shift", Qt::Key_Shift, {}, 42 + 8, 0xA0, 0x2A, 0},
        {"right Shift", Qt::Key_Shift, {}, 54 + 8, 0xA1, 0x36, KEY_FLAG_EXTENDED},
        {"right Ctrl", Qt::Key_Control, {}, X_RIGHT_CTRL, 0xA3, 0x1D, KEY_FLAG_EXTENDED},
        {"right Alt", Qt::Key_Alt, {}, 100 + 8, 0xA5, 0x38, KEY_FLAG_EXTENDED},
        {"left arrow", Qt::Key_Left, {}, 105 + 8, 0x25, 0x4B, KEY_FLAG_EXTENDED},
        {"keypad 7", Qt::Key_7, Qt::KeypadModifier, 71 + 8, 0x67, 0x47, 0},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 96 + 8, 0x0D, 0x1C, KEY_FLAG_EXTENDED},
        {"volume up", Qt::Key_VolumeUp, {}, 115 + 8, 0xAF, 0x30, KEY_FLAG_EXTENDED | KEY_FLAG_INJECTED},
        {"semicolon", Qt::Key_Semicolon, {}, 39 + 8, 0xBA, 0x27, 0},
        {"no native code", Qt::Key_Escape, {}, 0, 0x1B, 0, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each event carries only the type, the key, the modifiers and the native scan code; its
        // native virtual key and native modifiers are 0.
        const QKeyEvent e(QEvent::KeyPress, c.qtKey, c.modifiers, c.native, 0, 0);
        const KeyHookEvent h = KeyHookEventFrom(e);
        EXPECT_EQ(h.virtualKey, c.virtualKey);
        EXPECT_EQ(h.scanCode, c.scan);
        EXPECT_EQ(h.flags, c.flags);
    }
}
