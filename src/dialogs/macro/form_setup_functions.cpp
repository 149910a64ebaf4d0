// The smaller faces of the dialog: a key combination (mode 0), auto-fire of
// a mouse button (1) or of a key (2), and picking a library macro with its
// playback option (4).
#include "dialogs/macro/form_setup.h"

#include "devices/key_describe.h"
#include "devices/macro_library.h"
#include "dialogs/dialog_host.h"
#include "dialogs/forms.h"
#include "dialogs/macro/setup_texts.h"
#include "skin/center_edit.h"
#include "skin/names/skin_names.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QSignalBlocker>

namespace sc = skin_names::shortcut;
namespace fb = skin_names::fire_button;
namespace sm = skin_names::select_macro;

namespace {

// These four tables run in parallel. Index i pairs a toggle element, its caption and the word
// written into a shortcut block, and editRecord_.Modifiers[i] holds the stored flag, so their
// order must match.
const char* const kModifierToggles[4] = {sc::CTRL, sc::SHIFT, sc::ALT, sc::WIN_PLUS};
const char* const kModifierCaptions[4] = {"Ctrl", "Shift", "Alt", "Win"};
constexpr uint16_t kModifierWords[4] = {MODIFIER_WORD_CTRL, MODIFIER_WORD_SHIFT, MODIFIER_WORD_ALT, MODIFIER_WORD_WIN};
// Indexed by fireButton_ (0 to 2), in the same order as the LB_CLICK + i items of the button menu.
constexpr uint8_t kFireMasks[3] = {MOUSE_LEFT, MOUSE_RIGHT, MOUSE_MIDDLE};
// Cap for speed and times. Repeat is stored as uint8_t and the speed is read back from a low byte,
// so neither may exceed this value.
constexpr int MAX_FIRE_VALUE = 255;

// Every mode other than 0, 1 and 2 gets the selection title; RunDialog only sends modes 0, 1, 2
// and 4 here.
int TitleOf(int mode)
{
    switch (mode) {
    case MACRO_MODE_SHORTCUT: return setup_text::COMBO_KEY;
    case MACRO_MODE_FIRE_BUTTON: return setup_text::MOUSE_CLICK;
    case MACRO_MODE_FIRE_KEY: return setup_text::KEYBOARD_KEYS;
    default: return setup_text::SELECT_A_MACRO;
    }
}

} // namespace

// Dereferences the host without a check; RunDialog returns before this call when there is none.
bool TFormSetup::BuildFunctionDialog(const QString& skinFile)
{
    DialogHost* host = Dialogs();
    skin_ = TSkin::Create(host->SkinsFolder(), skinFile, this, image1_, [this](TSkin*, TSkinButton* b) { OnSkinClick(b); });
    if (!skin_)
        return false;
    SetUpFrame(TitleOf(mode_), setup_text::OK);
    if (mode_ == MACRO_MODE_SHORTCUT || mode_ == MACRO_MODE_FIRE_KEY) {
        // Shows the captured key; it cannot be typed into, keys go to the capture.
        if (host->CreatePooledNumberEdit(&keyEdit_, true, this, nullptr, 64) && keyEdit_ &&
            !keyEdit_->property("qvWatched").toBool()) {
            keyEdit_->setProperty("qvWatched", true);
            keyEdit_->installEventFilter(this);
        }
    }
    if (mode_ == MACRO_MODE_SHORTCUT) {
        // The None toggle and the four modifiers are independent check buttons (group -1), not a
        // radio set.
        skin_->MakeCheckButton(sc::NONE, -1, false);
        SetButtonCaption(sc::NONE, DialogText(setup_text::NONE));
        for (int i = 0; i < 4; ++i) {
            skin_->MakeCheckButton(kModifierToggles[i], -1, false);
            SetButtonCaption(kModifierToggles[i], QLatin1String(kModifierCaptions[i]));
        }
        SetLabel(sc::CAPTION_SINGLE_KEY, setup_text::SINGLE_KEY);
        PlaceEdit(skin_, sc::SINGLE_KEY, keyEdit_, true);
    } else if (mode_ == MACRO_MODE_FIRE_BUTTON || mode_ == MACRO_MODE_FIRE_KEY) {
        const std::pair<const char*, int> labels[] = {
            {fb::BUTTON_CAPTION, setup_text::BUTTON}, {fb::SPEED_CAPTION, setup_text::SPEED},
            {fb::TIMES_CAPTION, setup_text::FREQUENCY}};
        for (const auto& [name, id] : labels)
            SetLabel(name, id);
        SetLabel(fb::SPEED_HINT_CAPTION, setup_text::SPEED_HINT, -1, 8);
        SetLabel(fb::TIMES_HINT_CAPTION, setup_text::TIMES_HINT, -1, 8);
        // Speed runs from 1 to 255 and times from 0 to 255, each with at most three digits. There
        // is no receiver: BuildFunctionBlock reads both edits through EditValue at OK.
        MakeNumberEdit(&speedEdit_, 1, MAX_FIRE_VALUE, 3, nullptr);
        MakeNumberEdit(&timesEdit_, 0, MAX_FIRE_VALUE, 3, nullptr);
        PlaceEdit(skin_, fb::SPEED, speedEdit_);
        PlaceEdit(skin_, fb::TIMES, timesEdit_);
        if (mode_ == MACRO_MODE_FIRE_BUTTON) {
            // The menu is rebuilt on every build; each action's data i is the tag that
            // SetFireButton receives.
            buttonMenu_.clear();
            for (int i = 0; i < 3; ++i)
                buttonMenu_.addAction(DialogText(setup_text::LB_CLICK + i))->setData(i);
        } else {
            PlaceEdit(skin_, fb::BTN, keyEdit_, true);
        }
    } else {
        SetLabel(sm::CAPTION_MACRO_SELECT, setup_text::SELECT_FROM_LIST, 0);
        // The three repeat options share check group 1, and each is linked to its caption.
        skin_->MakeCheckButtons({sm::REPEAT_TIMES, sm::REPEAT_ALWAYS, sm::REPEAT_BREAK}, 1);
        const std::pair<const char*, int> labels[] = {{sm::CAPTION_REPEAT_TIMES, setup_text::REPEAT},
                                                      {sm::CAPTION_REPEAT_ALWAYS, setup_text::REPEAT_UNTIL_PRESS},
                                                      {sm::CAPTION_REPEAT_BREAK, setup_text::REPEAT_UNTIL_RELEASE}};
        for (const auto& [name, id] : labels)
            SetLabel(name, id);
        skin_->LinkButtons(sm::REPEAT_TIMES, sm::CAPTION_REPEAT_TIMES, true, true, false);
        skin_->LinkButtons(sm::REPEAT_ALWAYS, sm::CAPTION_REPEAT_ALWAYS, true, true, false);
        skin_->LinkButtons(sm::REPEAT_BREAK, sm::CAPTION_REPEAT_BREAK, true, true, false);
    }
    return true;
}

void TFormSetup::ShowModifierToggles()
{
    // With NoModifier set, all four toggles show up and are disabled; otherwise each one shows its
    // stored flag and stays clickable.
    const bool none = editRecord_.NoModifier;
    skin_->SetButtonDown(sc::NONE, none);
    for (int i = 0; i < 4; ++i) {
        skin_->SetButtonDown(kModifierToggles[i], !none && editRecord_.Modifiers[static_cast<size_t>(i)]);
        skin_->SetButtonEnabled(kModifierToggles[i], !none);
    }
}

void TFormSetup::SetFireButton(int tag)
{
    // Tags outside 0 to 2 fall back to the left button.
    fireButton_ = tag >= 0 && tag <= 2 ? tag : 0;
    SetButtonCaption(fb::BTN, DialogText(setup_text::LB_CLICK + fireButton_));
}

void TFormSetup::ShowFunctionRecord()
{
    const KeyActionBlock& block = editRecord_.Action;
    const auto showKey = [this](uint16_t word) {
        const QString name = KeyNameOfWord(word);
        // A word with no key name clears capturedWord_, so OK then fails for fire-key, and also
        // for a shortcut that has no modifier.
        capturedWord_ = name.isEmpty() ? 0 : word;
        if (keyEdit_)
            keyEdit_->setText(name);
    };
    // The speed is the low byte of step 1, where BuildFunctionBlock writes the delay, capped at
    // 255.
    const auto speedOf = [&block] { return std::min<int>(block.Step(1) & 0xFF, MAX_FIRE_VALUE); };
    switch (block.Kind & 0x0F) {
    case KIND_SHORTCUT:
        // Shortcut layout: steps 0 to 3 hold the modifier words and step 4 the key, so an empty
        // block shows no key.
        showKey(block.Count() ? block.Step(4) : 0);
        ShowModifierToggles();
        break;
    case KIND_FIRE_BUTTON: {
        const uint16_t step = block.Step(0);
        // The right button takes precedence over the middle one; with neither bit set, the left
        // button is shown.
        SetFireButton(step & MOUSE_RIGHT ? 1 : (step & MOUSE_MIDDLE ? 2 : 0));
        speedEdit_->setText(QString::number(speedOf()));
        timesEdit_->setText(QString::number(block.Repeat));
        break;
    }
    case KIND_FIRE_KEY: {
        // A fire-key block whose first step has no key name is shown as empty, with speed and
        // times 0.
        const bool known = block.Count() && !KeyNameOfWord(block.Step(0)).isEmpty();
        showKey(known ? block.Step(0) : 0);
        speedEdit_->setText(QString::number(known ? speedOf() : 0));
        timesEdit_->setText(QString::number(known ? block.Repeat : 0));
        break;
    }
    default: break;
    }
}

bool TFormSetup::BuildFunctionBlock()
{
    KeyActionBlock& block = editRecord_.Action;
    // Empty or unreadable edits fall back to a speed of 1 and 0 times.
    const int speed = std::min(EditValue(speedEdit_, 1), MAX_FIRE_VALUE);
    const int times = std::min(EditValue(timesEdit_, 0), MAX_FIRE_VALUE);
    switch (block.Kind & 0x0F) {
    case KIND_FIRE_BUTTON: {
        const uint16_t mask = kFireMasks[fireButton_];
        // Fire blocks always have four steps: press, delay, release, delay. For example, the right
        // button at speed 10 gives a right press, DelayWord(10), a right release and
        // DelayWord(10), with Repeat set to times.
        block.Steps.fill(0);
        block.Steps[0] = ACTION_MOUSE | mask;
        block.Steps[1] = DelayWord(speed);
        block.Steps[2] = ACTION_MOUSE | ACTION_RELEASE | mask;
        block.Steps[3] = DelayWord(speed);
        block.StepCount = 4;
        block.Repeat = static_cast<uint8_t>(times);
        return true;
    }
    case KIND_FIRE_KEY:
        if (capturedWord_ == 0)
            return false;
        block.Steps.fill(0);
        block.Steps[0] = capturedWord_;
        block.Steps[1] = DelayWord(speed);
        // The release keeps only the low 14 bits of the press word and then adds ACTION_RELEASE.
        block.Steps[2] = static_cast<uint16_t>((capturedWord_ & 0x3FFF) | ACTION_RELEASE);
        block.Steps[3] = DelayWord(speed);
        block.StepCount = 4;
        block.Repeat = static_cast<uint8_t>(times);
        return true;
    case KIND_SHORTCUT: {
        std::array<uint16_t, 4> words{};
        // With None down, the stored modifier flags are left as they are, but every word stays 0.
        const bool none = skin_->IsButtonDown(sc::NONE);
        editRecord_.NoModifier = none;
        if (!none) {
            for (size_t i = 0; i < 4; ++i) {
                const bool down = skin_->IsButtonDown(kModifierToggles[i]);
                editRecord_.Modifiers[i] = down;
                words[i] = down ? kModifierWords[i] : 0;
            }
        }
        // Fails only when there is neither a key nor a modifier. Ctrl alone gives words {CTRL, 0,
        // 0, 0} with step 4 at 0, and is accepted.
        if (capturedWord_ == 0 && words == std::array<uint16_t, 4>{})
            return false;
        block.Steps.fill(0);
        std::copy(words.begin(), words.end(), block.Steps.begin());
        block.Steps[4] = capturedWord_;
        block.StepCount = 5;
        block.Repeat = 0;
        return true;
    }
    // Selection mode uses the manager's own block builder.
    case KIND_MACRO: return BuildActionBlock();
    default: return false;
    }
}

void TFormSetup::OnFunctionClick(TSkinButton* element)
{
    const QString& name = element->Name;
    if (name == sc::OK) {
        // When the block cannot be built, the dialog ends as cancelled, and RunDialog copies
        // editRecord_ back to the caller only on 1.
        done(BuildFunctionBlock() ? 1 : 2);
    } else if (name == sc::CANCEL || name == sc::EXIT) {
        done(2);
    } else if (mode_ == MACRO_MODE_SHORTCUT && name == sc::NONE) {
        // Toggle clicks only copy the button state into the record; the block itself is built at
        // OK.
        editRecord_.NoModifier = skin_->IsButtonDown(sc::NONE);
        ShowModifierToggles();
    } else if (mode_ == MACRO_MODE_SHORTCUT) {
        for (size_t i = 0; i < 4; ++i)
            if (name == kModifierToggles[i])
                editRecord_.Modifiers[i] = skin_->IsButtonDown(kModifierToggles[i]);
    } else if (mode_ == MACRO_MODE_FIRE_BUTTON && name == fb::BTN) {
        if (DialogHost* host = Dialogs())
            host->PopupAtElement(&buttonMenu_, skin_, fb::BTN, [this](QAction*, int tag) { SetFireButton(tag); },
                                 false);
    } else if (mode_ == MACRO_MODE_SELECT && name == sm::MACRO_SELECT) {
        if (DialogHost* host = Dialogs())
            host->PopupAtElement(&macroMenu_, skin_, sm::MACRO_SELECT, [this](QAction*, int tag) { SelectMacro(tag); },
                                 false);
    } else if (mode_ == MACRO_MODE_SELECT &&
               (name == sm::REPEAT_TIMES || name == sm::REPEAT_ALWAYS || name == sm::REPEAT_BREAK)) {
        // Each click sets exactly one of the three loop flags and clears the other two.
        editRecord_.LoopTimes = name == sm::REPEAT_TIMES;
        editRecord_.LoopUntilPress = name == sm::REPEAT_ALWAYS;
        editRecord_.LoopUntilRelease = name == sm::REPEAT_BREAK;
        ShowLoopButtons();
    }
}
