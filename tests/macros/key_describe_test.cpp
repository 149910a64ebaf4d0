// Captions of assignments, from records and from a device's buttons.
#include "devices/device_r27qd.h"
#include "devices/key_describe.h"
#include "devices/key_function_table.h"
#include "tests/support/sim_host.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Texts of the language table that the captions use; anything else shows
// its id so that a wrong id is seen.
QString Text(int id)
{
    static const std::map<int, QString> texts = {
        {36, "Copy"},     {31, "DPI up"},   {76, "Launch Program"}, {77, "Button off"},
        {101, "Assign a string"}, {102, "LB Click"}, {103, "RB Click"}, {104, "MB Click"},
    };
    const auto it = texts.find(id);
    return it != texts.end() ? it->second : QString("[%1]").arg(id);
}

// Builds a record with the given kind and function id; StepCount is the number of listed words,
// which fill Steps from index 0, so the list must fit in the array.
KeyAssignmentRecord Record(uint8_t kind, uint8_t functionId, std::initializer_list<uint16_t> steps)
{
    KeyAssignmentRecord rec;
    rec.Action.Kind = kind;
    rec.Action.FunctionId = functionId;
    rec.Action.StepCount = static_cast<uint8_t>(steps.size());
    size_t i = 0;
    for (uint16_t w : steps)
        rec.Action.Steps[i++] = w;
    return rec;
}

KeyAssignmentRecord Shortcut(std::array<uint8_t, 4> modifiers, uint16_t key, bool none = false)
{
    // The key goes into the fifth step word, after four zero words. Modifiers is read by position:
    // the cases show index 0 as Ctrl, 1 as Shift, 2 as Alt and 3 as Win, so {1, 0, 1, 0} with key
    // A captions as "Ctrl+Alt+A".
    KeyAssignmentRecord rec = Record(KIND_SHORTCUT, FUNCTION_SHORTCUT, {0, 0, 0, 0, key});
    rec.Modifiers = modifiers;
    rec.NoModifier = none ? 1 : 0;
    return rec;
}

KeyAssignmentRecord Named(const QString& name)
{
    // Starts from the default macro record, so only the name differs; the manager and select modes
    // caption such a record by its name alone.
    KeyAssignmentRecord rec = DefaultMacroRecord();
    rec.SetNameText(name);
    return rec;
}

} // namespace

TEST(DescribeAssignment, ByDialogMode)
{
    // StepCount stays 0 while Steps[0] holds a non-zero word, so these cases check that an empty
    // fire record falls back to "LB Click" or "" instead of decoding a word past the count.
    KeyAssignmentRecord emptyFire = Record(KIND_FIRE_BUTTON, FUNCTION_FIRE_BUTTON, {});
    emptyFire.Action.Steps[0] = 0xC00A; // the template's idle word has bit 1 set
    KeyAssignmentRecord emptyKey = Record(KIND_FIRE_KEY, FUNCTION_FIRE_KEY, {});
    emptyKey.Action.Steps[0] = 0xC00A;  // and would read as the key "G"
    struct Case {
        const char* what;
        MacroDialogMode mode;
        KeyAssignmentRecord record;
        QString expected;
    };
    // The caption follows the dialog mode, not the record's kind. "none wins over flags" sets
    // NoModifier with Ctrl and Shift flagged and still expects only "A". "key without a name"
    // expects the modifiers with no key part. In the fire cases only the first step word changes
    // between right, middle and left.
    const Case cases[] = {
        {"ctrl+alt+a", MACRO_MODE_SHORTCUT, Shortcut({1, 0, 1, 0}, 0x0004), "Ctrl+Alt+A"},
        {"all modifiers", MACRO_MODE_SHORTCUT, Shortcut({1, 1, 1, 1}, 0x10E2), "Ctrl+Shift+Alt+Win+Mute"},
        {"modifier only", MACRO_MODE_SHORTCUT, Shortcut({0, 1, 0, 0}, 0), "Shift"},
        {"none wins over flags", MACRO_MODE_SHORTCUT, Shortcut({1, 1, 0, 0}, 0x0004, true), "A"},
        {"key without a name", MACRO_MODE_SHORTCUT, Shortcut({1, 0, 0, 0}, 0x00FF), "Ctrl"},
        {"right button", MACRO_MODE_FIRE_BUTTON, Record(2, 0x12, {0x2002, 0xC01E, 0x6002, 0xC01E}), "RB Click"},
        {"middle button", MACRO_MODE_FIRE_BUTTON, Record(2, 0x12, {0x2004, 0xC01E, 0x6004, 0xC01E}), "MB Click"},
        {"left button", MACRO_MODE_FIRE_BUTTON, Record(2, 0x12, {0x2001, 0xC01E, 0x6001, 0xC01E}), "LB Click"},
        {"no steps is left", MACRO_MODE_FIRE_BUTTON, emptyFire, "LB Click"},
        {"fire key", MACRO_MODE_FIRE_KEY, Record(4, 0x11, {0x0004, 0xC00A, 0x4004, 0xC00A}), "A"},
        {"fire consumer key", MACRO_MODE_FIRE_KEY, Record(4, 0x11, {0x10E9, 0xC00A, 0x50E9, 0xC00A}), "Volume+"},
        {"fire key not set", MACRO_MODE_FIRE_KEY, emptyKey, ""},
        {"macro manager", MACRO_MODE_MANAGER, Named("Fire"), "Fire"},
        {"macro select", MACRO_MODE_SELECT, Named("Reload"), "Reload"},
    };
    // Each expectation carries the case label, so a failure names the case that broke.
    for (const Case& c : cases)
        EXPECT_EQ(DescribeAssignment(c.mode, c.record, Text), c.expected) << c.what;
}

TEST(DescribeAssignment, KeyRecords)
{
    struct Case {
        const char* what;
        KeyAssignmentRecord record;
        QString launch, text;
        QString expected;
    };
    KeyAssignmentRecord repeatingMacro = Named("Fire");
    // The until-press flag is ORed into the macro kind; the "macro" case still expects the plain
    // name.
    repeatingMacro.Action.Kind = KIND_MACRO | KIND_UNTIL_PRESS;
    // The launch path and the text come in as separate arguments. A path captions as its last
    // component ("/usr/bin/gimp" gives "gimp"), and an empty path or empty text falls back to the
    // caption of the function id (76 or 101). Kind 7 with function id 0 still captions as "Button
    // off".
    const Case cases[] = {
        {"button off", Record(7, 0, {}), "", "", "Button off"},
        {"template", Record(6, 36, {0x0100, 0x0006}), "", "", "Copy"},
        {"device function", Record(9, 31, {0x3005}), "", "", "DPI up"},
        {"launch", Record(9, 76, {0x3083}), "/usr/bin/gimp", "", "gimp"},
        {"launch without path", Record(9, 76, {0x3083}), "", "", "Launch Program"},
        {"text", Record(9, 101, {0x30C1}), "", "hello", "hello"},
        {"text empty", Record(9, 101, {0x30C1}), "", "", "Assign a string"},
        {"macro", repeatingMacro, "", "", "Fire"},
        {"shortcut", Shortcut({1, 0, 0, 0}, 0x0006), "", "", "Ctrl+C"},
        {"fire button", Record(2, 0x12, {0x2002}), "", "", "RB Click"},
        {"fire key", Record(4, 0x11, {0x0004}), "", "", "A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribeKeyRecord(c.record, c.launch, c.text, Text), c.expected) << c.what;
}

namespace {

// A dongle whose buttons hold what the test puts there.
class ButtonsDongle : public TClassDeviceR27QD {
public:
    // Button number to record. The returned pointers point into this map and stay valid only while
    // no buttons are added or removed.
    std::map<int, KeyAssignmentRecord> buttons;
    // Launch entry slot to path; a slot with no entry here makes GetLaunchEntry return nullptr.
    std::map<int, QString> launches;

    // The second argument is ignored. A button missing from the map yields nullptr, and the test
    // expects an empty caption for it (button 9).
    KeyAssignmentRecord* GetKeyAssignment(int key, int) override
    {
        const auto it = buttons.find(key);
        return it != buttons.end() ? &it->second : nullptr;
    }
    // When outSlot is given, it is set to the requested slot whether or not an entry exists.
    QString* GetLaunchEntry(int slot, int* outSlot, int) override
    {
        if (outSlot)
            *outSlot = slot;
        const auto it = launches.find(slot);
        return it != launches.end() ? &it->second : nullptr;
    }
};

} // namespace

TEST(DescribeAssignment, DeviceButtons)
{
    SimHost host;
    ButtonsDongle dongle;
    KeyAssignmentRecord launch;
    launch.Action = *FindKeyFunction("AssignLaunch");
    // WithEntrySlot rewrites only the first step word of the AssignLaunch template; every other
    // field stays as the template has it.
    launch.Action.Steps[0] = WithEntrySlot(launch.Action.Steps[0], 2);
    dongle.buttons[2] = launch;
    dongle.launches[2] = "/opt/tools/editor";
    // Buttons 2 and 3 hold identical records and only launch entry 2 is filled, yet their captions
    // differ. So the path looked up depends on the button asked for, not only on the record.
    dongle.buttons[3] = launch;
    dongle.buttons[4] = Shortcut({1, 0, 1, 0}, 0x0004);
    EXPECT_EQ(DescribeKeyAssignment(dongle, 2, Text), "editor");
    EXPECT_EQ(DescribeKeyAssignment(dongle, 3, Text), "Launch Program"); // no entry
    EXPECT_EQ(DescribeKeyAssignment(dongle, 4, Text), "Ctrl+Alt+A");
    EXPECT_EQ(DescribeKeyAssignment(dongle, 9, Text), "");
}
