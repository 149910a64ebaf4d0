/*
 * Tests MainServices' pools of popup menus, edits, number edits, timers and colour pickers. Each
 * CreatePooled call takes a QPointer slot and fills an empty one with a new hidden object owned by
 * the given form, or by the main window when no form is given. A filled slot is left untouched and
 * the call answers true. Each pool accepts CONTROL_POOL_CAPACITY objects and its count keeps
 * destroyed ones, so later calls are refused. The remaining tests check that edits and timers pass
 * keys, text changes and ticks to their callbacks.
 */
#include "skin/center_edit.h"
#include "skin/color_panel.h"
#include "skin/color_track_bar.h"
#include "app/services/main_services.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

namespace {

// mainWindow is declared before services, so it exists when services takes its address and is
// destroyed after services.
class PoolsTest : public ::testing::Test {
protected:
    QWidget mainWindow;
    MainServices services{&mainWindow};
};

// One pool: make an object into a fresh slot (false when the pool refused)
// and the pool's count.
struct PoolKind {
    const char* name;
    // Writes the new object, or nullptr when refused, into *made and returns the pool's answer.
    std::function<bool(MainServices&, QObject** made)> create;
    std::function<int(const MainServices&)> count;
};

// Wraps a typed CreatePooled call into an untyped create. A fresh empty QPointer is used each
// time, so the pool always sees an empty slot and has to make a new object.
template <class T, class Call>
std::function<bool(MainServices&, QObject**)> Maker(Call call)
{
    return [call](MainServices& s, QObject** made) {
        // Slots live as long as the objects; the test only counts.
        auto* slot = new QPointer<T>;
        const bool ok = call(s, slot);
        *made = slot->data();
        delete slot;
        return ok;
    };
}

// One entry per pool, with no owner and no callbacks. Edits use length 0 and number edits 3; the
// timer has a 1000 ms interval and is not enabled.
std::vector<PoolKind> Kinds()
{
    return {
        {"popup menu",
         Maker<QMenu>([](MainServices& s, QPointer<QMenu>* slot) { return s.CreatePooledPopupMenu(slot, nullptr); }),
         [](const MainServices& s) { return s.PopupMenuCount(); }},
        {"edit", Maker<QLineEdit>([](MainServices& s, QPointer<QLineEdit>* slot) {
             return s.CreatePooledEdit(slot, false, nullptr, nullptr, nullptr, 0);
         }),
         [](const MainServices& s) { return s.EditCount(); }},
        {"number edit", Maker<TCenterEdit>([](MainServices& s, QPointer<TCenterEdit>* slot) {
             return s.CreatePooledNumberEdit(slot, false, nullptr, nullptr, 3);
         }),
         [](const MainServices& s) { return s.NumberEditCount(); }},
        {"timer", Maker<QTimer>([](MainServices& s, QPointer<QTimer>* slot) {
             return s.CreatePooledTimer(slot, 1000, nullptr, nullptr, false);
         }),
         [](const MainServices& s) { return s.TimerCount(); }},
        {"colour picker", Maker<ColorPicker>([](MainServices& s, QPointer<ColorPicker>* slot) {
             return s.CreatePooledColorPicker(slot, nullptr, nullptr, nullptr);
         }),
         [](const MainServices& s) { return s.ColorPickerCount(); }},
    };
}

} // namespace

// Deleting the first object shows that destruction frees no place. CONTROL_POOL_CAPACITY - 1 more
// then fill the pool, and the next call must be refused.
TEST_F(PoolsTest, EveryPoolStopsAt256AndItsCountNeverGoesDown)
{
    for (const PoolKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        QObject* first = nullptr;
        ASSERT_TRUE(kind.create(services, &first));
        ASSERT_NE(first, nullptr);
        // A destroyed object still counts.
        delete first;
        // Starts at 1 because the deleted first object already used one place.
        for (int i = 1; i < CONTROL_POOL_CAPACITY; ++i) {
            QObject* made = nullptr;
            ASSERT_TRUE(kind.create(services, &made)) << i;
        }
        EXPECT_EQ(kind.count(services), CONTROL_POOL_CAPACITY);
        // A non-null preset proves that a refused call writes nullptr rather than leaving *made
        // unset.
        QObject* refused = reinterpret_cast<QObject*>(1);
        EXPECT_FALSE(kind.create(services, &refused));
        EXPECT_EQ(refused, nullptr); // the slot stays empty
        EXPECT_EQ(kind.count(services), CONTROL_POOL_CAPACITY);
    }
}

TEST_F(PoolsTest, AFilledSlotMakesNothingAndAnswersTrue)
{
    QPointer<QLineEdit> slot;
    ASSERT_TRUE(services.CreatePooledEdit(&slot, false, nullptr, nullptr, nullptr, 10));
    QLineEdit* first = slot;
    // Read-only true and length 5 would change the edit if the filled slot were not skipped.
    EXPECT_TRUE(services.CreatePooledEdit(&slot, true, nullptr, nullptr, nullptr, 5));
    EXPECT_EQ(slot, first);
    EXPECT_EQ(services.EditCount(), 1);
    EXPECT_FALSE(first->isReadOnly()); // untouched by the second call

    // A slot whose edit went with its form is empty again.
    delete first;
    // Deleting the edit cleared the QPointer, so this call makes a new one and the count reaches 2
    // while the first still counts.
    EXPECT_TRUE(services.CreatePooledEdit(&slot, false, nullptr, nullptr, nullptr, 10));
    EXPECT_NE(slot, nullptr);
    EXPECT_EQ(services.EditCount(), 2);

    // A null slot pointer is refused outright.
    EXPECT_FALSE(services.CreatePooledEdit(nullptr, false, nullptr, nullptr, nullptr, 10));
}

TEST_F(PoolsTest, ObjectsBelongToTheOwnerFormOrTheMainWindowAndStartHidden)
{
    QWidget dialog;
    QPointer<QLineEdit> own, shared;
    QPointer<QMenu> menu;
    QPointer<QTimer> timer;
    // A child created under a visible parent can become visible with it, which is why the hidden
    // checks below matter.
    mainWindow.show(); // children made later must still stay hidden
    ASSERT_TRUE(services.CreatePooledEdit(&own, false, &dialog, nullptr, nullptr, 0));
    ASSERT_TRUE(services.CreatePooledEdit(&shared, false, nullptr, nullptr, nullptr, 0));
    ASSERT_TRUE(services.CreatePooledPopupMenu(&menu, &dialog));
    ASSERT_TRUE(services.CreatePooledTimer(&timer, 50, &dialog, nullptr, false));
    EXPECT_EQ(own->parent(), &dialog);
    // No owner form was given, so the main window owns the edit.
    EXPECT_EQ(shared->parent(), &mainWindow);
    EXPECT_EQ(menu->parent(), &dialog);
    EXPECT_EQ(timer->parent(), &dialog);
    EXPECT_TRUE(own->isHidden());
    EXPECT_TRUE(shared->isHidden());
    EXPECT_FALSE(shared->hasFrame());

    // Without a main window and without an owner nothing can own them.
    MainServices orphan(nullptr);
    QPointer<QLineEdit> none;
    EXPECT_FALSE(orphan.CreatePooledEdit(&none, false, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(orphan.EditCount(), 0);
}

TEST_F(PoolsTest, EditsPassKeysAndChangesToTheirCallbacksAndShowNoContextMenu)
{
    std::vector<int> keys;
    QStringList changes;
    QPointer<QLineEdit> edit;
    ASSERT_TRUE(services.CreatePooledEdit(
        &edit, false, nullptr,
        [&](QLineEdit*, QKeyEvent* e) {
            keys.push_back(e->key());
            return e->key() == Qt::Key_X; // drops x
        },
        [&](QLineEdit* e) { changes << e->text(); }, 4));
    // Trace: a gives "a", x is dropped, b, c and d grow the text to "abcd", and e is refused by
    // the length 4. The key callback sees all six keys and the change callback fires four times.
    QTest::keyClicks(edit, QStringLiteral("axbcde"));
    EXPECT_EQ(edit->text(), QStringLiteral("abcd")); // x dropped, cut at 4
    EXPECT_EQ(keys.size(), 6u);
    EXPECT_EQ(changes, (QStringList{"a", "ab", "abc", "abcd"}));
    EXPECT_EQ(edit->contextMenuPolicy(), Qt::NoContextMenu);

    QPointer<QLineEdit> readOnly;
    ASSERT_TRUE(services.CreatePooledEdit(&readOnly, true, nullptr, nullptr, nullptr, 0));
    EXPECT_TRUE(readOnly->isReadOnly());
}

TEST_F(PoolsTest, NumberEditsTakeDigitsAndControlKeysOnly)
{
    QStringList changes;
    QPointer<TCenterEdit> edit;
    ASSERT_TRUE(services.CreatePooledNumberEdit(&edit, false, nullptr, [&](QLineEdit* e) { changes << e->text(); },
                                                4));
    // Letters, the minus sign and the space are rejected and the digits 1, 2, 3 pass, giving "123"
    // under the limit of 4.
    QTest::keyClicks(edit, QStringLiteral("a1-2 b3"));
    EXPECT_EQ(edit->text(), QStringLiteral("123"));
    // Backspace counts as a control key, so it passes and reports the change "12".
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_EQ(changes, (QStringList{"1", "12", "123", "12"}));
    EXPECT_EQ(edit->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

TEST_F(PoolsTest, TimersTickIntoTheirCallbackWhenEnabled)
{
    int ticks = 0, idle = 0;
    QPointer<QTimer> running, stopped;
    // The last argument enables the timer; "stopped" passes false and must never tick.
    ASSERT_TRUE(services.CreatePooledTimer(&running, 5, nullptr, [&](QTimer*) { ++ticks; }, true));
    ASSERT_TRUE(services.CreatePooledTimer(&stopped, 5, nullptr, [&](QTimer*) { ++idle; }, false));
    EXPECT_EQ(running->interval(), 5);
    // Waits up to 2000 ms for two ticks of the 5 ms timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 2000));
    EXPECT_EQ(idle, 0);
    EXPECT_FALSE(stopped->isActive());
}
