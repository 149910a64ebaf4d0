// Runs under a private X server (xvfb-run): the keys really go through it.
#include "platform/desktop/text_typer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

class TextTyperX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs the xcb platform";
        dpy = XOpenDisplay(nullptr);
        ASSERT_NE(dpy, nullptr);
        edit.resize(300, 40);
        edit.show();
        edit.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        edit.setFocus();
    }
    void TearDown() override
    {
        if (dpy)
            XCloseDisplay(dpy);
    }

    // Asks the server itself: Xlib's own copy of the layout is only renewed
    // when this connection reads its events.
    bool ServerHasKeyFor(unsigned long keysym)
    {
        int minCode = 0, maxCode = 0, per = 0;
        XDisplayKeycodes(dpy, &minCode, &maxCode);
        KeySym* map = XGetKeyboardMapping(dpy, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &per);
        bool found = false;
        for (int i = 0; map && i < (maxCode - minCode + 1) * per; ++i)
            found = found || map[i] == keysym;
        if (map)
            XFree(map);
        return found;
    }

    bool WaitForText(const QString& text)
    {
        return QTest::qWaitFor([&] { return edit.text() == text; }, 5000);
    }

    Display* dpy = nullptr;
    QLineEdit edit;
};

} // namespace

TEST_F(TextTyperX11, TypesLatinAndCharactersTheLayoutLacksIntoTheFocusedWindow)
{
    // "€" and "中" have no key in the server's layout: they go through
    // spare key codes bound for the moment.
    const QString text = QStringLiteral("aZ\u20AC\u4E2D");
    ASSERT_TRUE(TypeTextIntoFocusedWindow(text));
    EXPECT_TRUE(WaitForText(text)) << edit.text().toStdString();

    // The layout is put back once the text had time to arrive.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ServerHasKeyFor(0x01004E2D); }, 5000));
    EXPECT_FALSE(ServerHasKeyFor(0x010020AC));
}

TEST_F(TextTyperX11, TypesTheSameMissingCharacterTwiceInARow)
{
    ASSERT_TRUE(TypeTextIntoFocusedWindow(QStringLiteral("\u4E2D\u4E2D")));
    ASSERT_TRUE(TypeTextIntoFocusedWindow(QStringLiteral("\u4E2D")));
    EXPECT_TRUE(WaitForText(QStringLiteral("\u4E2D\u4E2D\u4E2D"))) << edit.text().toStdString();
}

TEST_F(TextTyperX11, CapsLockDoesNotTurnLettersRound)
{
    XkbLockModifiers(dpy, XkbUseCoreKbd, LockMask, LockMask);
    XSync(dpy, False);
    const bool typed = TypeTextIntoFocusedWindow(QStringLiteral("aZ1"));
    const bool arrived = WaitForText(QStringLiteral("aZ1"));
    XkbLockModifiers(dpy, XkbUseCoreKbd, LockMask, 0);
    XSync(dpy, False);
    EXPECT_TRUE(typed);
    EXPECT_TRUE(arrived) << edit.text().toStdString();
}

TEST_F(TextTyperX11, WithoutAFocusedWindowNothingIsTyped)
{
    EXPECT_TRUE(TypeTextIntoFocusedWindow(QString()));
    XSetInputFocus(dpy, None, RevertToNone, CurrentTime);
    XSync(dpy, False);
    EXPECT_FALSE(TypeTextIntoFocusedWindow(QStringLiteral("abc")));
    QTest::qWait(200);
    EXPECT_TRUE(edit.text().isEmpty());
}
