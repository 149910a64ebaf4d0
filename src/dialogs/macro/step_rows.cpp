/*
 * Turns action words into step-list rows and reads edited delays back into numbers. StepRowOf
 * picks a row type and text from the word's step type, StepRowsOf applies it to every valid step
 * of a block and drops the words it rejects, and DelayFromText reads an edit's text. Delay rows
 * show the value read back from their stored word, so the text matches what is saved.
 */
#include "dialogs/macro/step_rows.h"

#include "devices/key_describe.h"

#include <QStringList>

#include <algorithm>

QString MouseButtonText(uint16_t word)
{
    static const std::pair<uint8_t, const char*> kButtons[] = {
        {MOUSE_LEFT, "Left"}, {MOUSE_RIGHT, "Right"}, {MOUSE_MIDDLE, "Middle"},
        {MOUSE_BACKWARD, "Backward"}, {MOUSE_FORWARD, "Forward"},
    };
    QStringList names;
    // Each set button bit adds its name in the table's order, so a word with the left and right
    // bits gives "Left+Right".
    for (const auto& [mask, name] : kButtons)
        if (word & mask)
            names << QLatin1String(name);
    // Wheel and tilt words carry no button of these; show the word itself
    // rather than a row without a text.
    if (names.isEmpty())
        return QStringLiteral("%1").arg(word, 4, 16, QLatin1Char('0')).toUpper();
    return names.join(QLatin1Char('+'));
}

StepRow DelayRow(int ms)
{
    const uint16_t word = DelayWord(ms);
    return {word, STEP_ROW_DELAY, QStringLiteral("%1 ms").arg(DelayOfWord(word))};
}

std::optional<StepRow> StepRowOf(uint16_t word)
{
    switch (ActionStepType(word)) {
    case StepType::Delay: return DelayRow(DelayOfWord(word));
    case StepType::KeyPress:
    case StepType::KeyRelease: {
        const QString name = KeyNameOfWord(word);
        if (name.isEmpty())
            return std::nullopt;
        const bool release = ActionStepType(word) == StepType::KeyRelease;
        return StepRow{word, release ? STEP_ROW_KEY_RELEASE : STEP_ROW_KEY_PRESS, name};
    }
    case StepType::MousePress: return StepRow{word, STEP_ROW_MOUSE_PRESS, MouseButtonText(word)};
    case StepType::MouseRelease: return StepRow{word, STEP_ROW_MOUSE_RELEASE, MouseButtonText(word)};
    default: return std::nullopt;
    }
}

std::vector<StepRow> StepRowsOf(const KeyActionBlock& block, bool* hasDelay)
{
    std::vector<StepRow> rows;
    bool delay = false;
    for (const uint16_t word : block.ValidSteps()) {
        if (auto row = StepRowOf(word)) {
            delay |= row->type == STEP_ROW_DELAY;
            rows.push_back(std::move(*row));
        }
    }
    if (hasDelay)
        *hasDelay = delay;
    return rows;
}

int DelayFromText(const QString& text, int fallback)
{
    const qsizetype unit = text.indexOf(QLatin1String("ms"), 0, Qt::CaseInsensitive);
    bool ok = false;
    // Only the part before the first "ms", in any case, is read: "  250 MS" gives 250. "abc" does
    // not parse, so fallback is used, and the clamp applies to the fallback too.
    const qlonglong value = (unit < 0 ? text : text.left(unit)).trimmed().toLongLong(&ok);
    const qlonglong ms = ok ? value : fallback;
    return static_cast<int>(std::clamp<qlonglong>(ms, MIN_DELAY_MS, MAX_DELAY_MS));
}
