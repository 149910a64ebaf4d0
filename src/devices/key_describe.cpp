/*
 * Turns a button's assignment record into the caption shown for it. DescribeKeyAssignment fetches
 * the record and, for a launch or text assignment, the stored path or text, then hands all of it
 * to DescribeKeyRecord. That function picks the caption by the block's kind: fire button,
 * shortcut, fire key and macro kinds go through DescribeAssignment, and every other kind is
 * captioned by its function id. Key names come only from key press and release words, through
 * KeyNameOfWord.
 */
#include "devices/key_describe.h"

#include "devices/key_function_table.h"
#include "devices/t_class_device.h"
#include "platform/key_codes.h"

#include <QStringList>

namespace {

// The part after the last folder separator.
QString FileNamePart(const QString& path)
{
    // When there is no '/', lastIndexOf gives -1 and mid(0) returns the whole path. A path ending
    // in '/' gives an empty name, which falls back to the launch caption.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Modifier names come from the dialog's flags, not from steps 0..3, and the key comes from step 4.
// A nonzero NoModifier drops every name even when flags are set. When step 4 is beyond the valid
// steps, Step gives 0, so no key name is added and only modifiers are joined.
QString ShortcutText(const KeyAssignmentRecord& record)
{
    static const char* const kModifierNames[] = {"Ctrl", "Shift", "Alt", "Win"};
    QStringList parts;
    if (!record.NoModifier) {
        for (size_t i = 0; i < record.Modifiers.size(); ++i)
            if (record.Modifiers[i])
                parts << QLatin1String(kModifierNames[i]);
    }
    const QString key = KeyNameOfWord(record.Action.Step(4));
    if (!key.isEmpty())
        parts << key;
    return parts.join(QLatin1Char('+'));
}

// Right is tested before middle, so a word with both bits set names the right click. Any other
// word, including the 0 of an empty block, names the left click.
int FireButtonTextId(const KeyActionBlock& block)
{
    const uint16_t step = block.Step(0);
    if (step & MOUSE_RIGHT)
        return TEXT_RB_CLICK;
    if (step & MOUSE_MIDDLE)
        return TEXT_MB_CLICK;
    return TEXT_LB_CLICK;
}

} // namespace

QString KeyNameOfWord(uint16_t word)
{
    const uint16_t code = KeyCodeOfWord(word);
    // A code of 0 means the word is not a key press or release, so no name lookup is made.
    return code ? KeyNameFromUsage(code, nullptr, nullptr) : QString();
}

QString DescribeAssignment(MacroDialogMode mode, const KeyAssignmentRecord& record, const TextLookup& text)
{
    switch (mode) {
    case MACRO_MODE_MANAGER:
    case MACRO_MODE_SELECT: return record.NameText();
    case MACRO_MODE_FIRE_BUTTON: return text(FireButtonTextId(record.Action));
    // Step 0 of an empty block may still hold the template's idle word,
    // which is no key: Step() reads nothing beyond the valid steps.
    case MACRO_MODE_FIRE_KEY: return KeyNameOfWord(record.Action.Step(0));
    case MACRO_MODE_SHORTCUT: return ShortcutText(record);
    }
    return QString();
}

QString DescribeKeyRecord(const KeyAssignmentRecord& record, const QString& launchPath, const QString& entryText,
                          const TextLookup& text)
{
    // Masking with 0x0F drops KIND_UNTIL_PRESS (0x80), so a macro that repeats until pressed still
    // takes the macro case.
    switch (record.Action.Kind & 0x0F) {
    case KIND_FIRE_BUTTON: return DescribeAssignment(MACRO_MODE_FIRE_BUTTON, record, text);
    case KIND_SHORTCUT: return DescribeAssignment(MACRO_MODE_SHORTCUT, record, text);
    case KIND_FIRE_KEY: return DescribeAssignment(MACRO_MODE_FIRE_KEY, record, text);
    case KIND_MACRO: return DescribeAssignment(MACRO_MODE_SELECT, record, text);
    default: break;
    }
    // Mouse, multimedia, editing, system and device function kinds end here. Their caption is the
    // text whose id equals FunctionId, because the table rows give each function the same id as
    // its caption.
    const int id = record.Action.FunctionId;
    if (id == 0 && record.Action.Count() == 0)
        return text(TEXT_BUTTON_OFF);
    // For example, "/usr/bin/calc" is captioned "calc".
    if (id == TEXT_ASSIGN_LAUNCH) {
        const QString name = FileNamePart(launchPath);
        return name.isEmpty() ? text(TEXT_ASSIGN_LAUNCH) : name;
    }
    if (id == TEXT_ASSIGN_STRING)
        return entryText.isEmpty() ? text(TEXT_ASSIGN_STRING) : entryText;
    return text(id);
}

QString DescribeKeyAssignment(TClassDevice& device, int key, const TextLookup& text)
{
    const KeyAssignmentRecord* rec = device.GetKeyAssignment(key, -1);
    if (!rec)
        return QString();
    QString launch;
    QString entry;
    // Only the entry that matches the function id is fetched; the other string stays empty.
    if (rec->Action.FunctionId == TEXT_ASSIGN_LAUNCH) {
        if (const QString* path = device.GetLaunchEntry(key, nullptr, -1))
            launch = *path;
    } else if (rec->Action.FunctionId == TEXT_ASSIGN_STRING) {
        if (const QString* t = device.GetTextEntry(key, nullptr, -1))
            entry = *t;
    }
    return DescribeKeyRecord(*rec, launch, entry, text);
}
