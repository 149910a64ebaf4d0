// The frame every mode shares: opening and closing, the skin, the number
// edits, the key hook with the keyboard grab, and macros that arrive in the
// library while the dialog is open.
#include "dialogs/macro/form_setup.h"

#include "devices/macro_library.h"
#include "dialogs/dialog_depth.h"
#include "dialogs/dialog_host.h"
#include "dialogs/forms.h"
#include "dialogs/macro/setup_texts.h"
#include "dialogs/macro/skin_list.h"
#include "skin/center_edit.h"
#include "skin/names/skin_names.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace mm = skin_names::macro_manager;

TFormSetup::TFormSetup(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setWindowTitle(QStringLiteral("FormSetup"));
    image1_ = new SkinView(this);
    stepList_ = new SkinList(this);
    stepList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    stepList_->hide();
    macroList_ = new SkinList(this);
    macroList_->setSelectionMode(QAbstractItemView::SingleSelection);
    macroList_->hide();
    insertSettings_ = DefaultMacroRecord();
    for (QWidget* w : {static_cast<QWidget*>(image1_), stepList_->viewport(), macroList_->viewport()})
        w->installEventFilter(this);

    connect(macroList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!selecting_ && open_)
            SelectMacro(row);
    });
    connect(macroList_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { BeginRename(macroList_->row(item)); });
    connect(stepList_, &QListWidget::itemSelectionChanged, this, [this] {
        if (open_ && !selecting_)
            RefreshEnableStates();
    });
    connect(stepList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = stepList_->row(item);
        if (StepEditingAllowed() && (item->data(SKIN_LIST_OBJECT_ROLE).toUInt() & 0xFF) == 2)
            OpenDelayEdit(row);
    });
    connect(stepList_, &SkinList::RightClicked, this, &TFormSetup::OpenEditMenu);
    connect(&editMenu_, &QMenu::triggered, this, [this](QAction* a) { OnEditMenuItem(a->data().toInt()); });

    // The hook follows the program's activation: keys typed into other
    // programs are none of the recorder's business, and whatever happened
    // while away makes the recorder's memory of the last key stale.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] {
        if (open_)
            ApplyHook();
    });
    MacroLibrary::SetAdoptedHandler([] {
        if (TFormSetup* form = FormSetup())
            form->MacroDialogRefresh(false);
    });
    SetFormSetup(this, true);
}

TFormSetup::~TFormSetup()
{
    MacroLibrary::SetAdoptedHandler(nullptr);
    if (DialogHost* host = Dialogs()) {
        host->SetKeyboardHook(false);
        host->SetKeyRecorder(nullptr);
    }
    DestroySkins();
    SetFormSetup(this, false);
}

int TFormSetup::SelectedMacro() const
{
    const int row = macroList_->currentRow();
    const bool valid = library_ && row >= 0 && row < library_->Count() && macroList_->item(row) &&
                       macroList_->item(row)->isSelected();
    return valid ? row : -1;
}

int TFormSetup::RunDialog(const QString& skinFile, int mode, KeyAssignmentRecord& record)
{
    DialogHost* host = Dialogs();
    if (!host || mode < MACRO_MODE_SHORTCUT || mode > MACRO_MODE_SELECT || open_)
        return 2;
    DialogDepthGuard depth;
    open_ = true;
    mode_ = mode;
    editRecord_ = record;
    insertRun_ = false;
    insertPageShown_ = false;
    backup_ = {};
    recording_ = false;
    recordInsertPos_ = -1;
    delayEditRow_ = -1;
    renameRow_ = -1;
    capturedWord_ = 0;
    library_ = std::make_unique<MacroLibrary>(host->ConfigFolder());
    baseline_.clear();

    int result = 2;
    const bool macros = mode == MACRO_MODE_MANAGER || mode == MACRO_MODE_SELECT;
    // A key that never had a macro brings no playback option at all (the
    // menu hands over a zeroed record); it starts from a new macro's.
    if (macros && !editRecord_.LoopTimes && !editRecord_.LoopUntilPress && !editRecord_.LoopUntilRelease)
        CopyRecordSettings(DefaultMacroRecord(), &editRecord_);
    if (macros) {
        library_->Load();
        baseline_.assign(library_->Macros().begin(), library_->Macros().end());
    }
    // Selecting from an empty library has nothing to offer: no window at all.
    const bool nothingToSelect = mode == MACRO_MODE_SELECT && library_->Count() == 0;
    DestroySkins();
    HideEditControls(this);
    const bool built = !nothingToSelect && (mode == MACRO_MODE_MANAGER ? BuildManager(skinFile) : BuildFunctionDialog(skinFile));
    if (built) {
        host->SetProgramWatchPaused(true);
        host->SetKeyRecorder([this](const KeyHookEvent& e) { return OnRecorderKey(e); });
        SetHook(false);
        if (macros) {
            FillMacroList();
            BuildMacroMenu();
            // An unnamed record selects nothing, not the first unnamed macro.
            const int found = editRecord_.NameText().isEmpty() ? -1 : library_->FindByName(editRecord_.NameText());
            SetMacroCaption(found >= 0 ? editRecord_.NameText() : QString());
            SelectMacro(found);
        } else {
            ShowFunctionRecord();
        }
        if (mode == MACRO_MODE_SHORTCUT || mode == MACRO_MODE_FIRE_KEY)
            SetHook(true);
        MacroDialogRefresh(true);
        skin_->Redraw();
        result = exec() == 1 ? 1 : 2;
        if (result == 1)
            record = editRecord_;
        StopEverything();
        host->SetKeyRecorder(nullptr);
        host->SetProgramWatchPaused(false);
    }
    DestroySkins();
    HideEditControls(this);
    stepList_->hide();
    macroList_->hide();
    open_ = false;
    pendingRefresh_ = 0;
    return result;
}

void TFormSetup::DestroySkins()
{
    insertPage_.reset();
    insertDelayPage_.reset();
    stepList_->SetSkin(nullptr);
    macroList_->SetSkin(nullptr);
    delete skin_;
    skin_ = nullptr;
}

void TFormSetup::StopEverything()
{
    if (delayEditRow_ >= 0)
        CloseDelayEdit(false);
    if (recording_)
        StopRecording();
    insertRun_ = false;
    SetHook(false);
    releaseKeyboard();
}

void TFormSetup::done(int result)
{
    // However the dialog ends (its buttons, Esc, the program closing its
    // windows), the recorder stops and the keyboard is given back first.
    if (open_)
        StopEverything();
    QDialog::done(result);
}

void TFormSetup::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        // Esc belongs to the recorder while it records, and to the name
        // edit while a name is typed; only otherwise does it cancel.
        if (!recording_ && !NameEditing() && delayEditRow_ < 0)
            done(2);
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept(); // no default button: Enter never closes a skinned dialog
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormSetup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == keyEdit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        recorder_.ClearMemory();
        UpdateKeyboardGrab();
    } else if (watched == delayEdit_ && event->type() == QEvent::FocusOut) {
        // Leaving the edit commits it; after the click that caused it, which
        // may be a right click that cancels instead.
        QMetaObject::invokeMethod(
            this, [this] {
                if (delayEditRow_ >= 0 && delayEdit_ && !delayEdit_->hasFocus())
                    CloseDelayEdit(true);
            },
            Qt::QueuedConnection);
    } else if (event->type() == QEvent::MouseButtonPress && open_ && isVisible() && watched->isWidgetType()) {
        // The dialog watches the widgets a click can land on: the skins, the
        // lists and the edits (each press reaches exactly one of them).
        const auto* mouse = static_cast<QMouseEvent*>(event);
        OnMouseOutside(static_cast<QWidget*>(watched), mouse->globalPosition().toPoint(), mouse->button());
    }
    return QDialog::eventFilter(watched, event);
}

// --- the key hook -------------------------------------------------------------

bool TFormSetup::IsDialogActive() const
{
    if (activeProbe)
        return activeProbe();
    return isVisible() && QApplication::activeWindow() == this;
}

bool TFormSetup::IsCapturing() const
{
    return keyEdit_ && keyEdit_->isVisible() && keyEdit_->hasFocus() &&
           (mode_ == MACRO_MODE_SHORTCUT || mode_ == MACRO_MODE_FIRE_KEY);
}

void TFormSetup::SetHook(bool on)
{
    wantHook_ = on;
    ApplyHook();
}

void TFormSetup::ApplyHook()
{
    DialogHost* host = Dialogs();
    const bool on = wantHook_ && open_ && QGuiApplication::applicationState() == Qt::ApplicationActive;
    if (host)
        host->SetKeyboardHook(on);
    recorder_.ClearMemory();
    UpdateKeyboardGrab();
}

void TFormSetup::UpdateKeyboardGrab()
{
    // While keys are recorded or captured they come to this window even when
    // the window manager would act on them (shortcuts of the desktop).
    const bool grab = open_ && isVisible() && wantHook_ &&
                      QGuiApplication::applicationState() == Qt::ApplicationActive &&
                      (recording_ || IsCapturing());
    if (grab)
        grabKeyboard();
    else
        releaseKeyboard();
}

bool TFormSetup::OnRecorderKey(const KeyHookEvent& event)
{
    // Only keys typed into this dialog are recorded, not those of the main
    // window or a message box of ours.
    if (!open_ || !IsDialogActive())
        return false;
    const bool capture = IsCapturing();
    if (!capture && !recording_)
        return false;
    if (const std::optional<RecorderKey> key = recorder_.Take(event)) {
        if (capture) {
            if (key->down) {
                capturedWord_ = key->Word();
                keyEdit_->setText(key->name);
            }
        } else {
            RecordKey(*key);
        }
    }
    return true;
}

// --- macros arriving from elsewhere --------------------------------------------

void TFormSetup::MacroDialogRefresh(bool now)
{
    if (!open_ || !library_ || (mode_ != MACRO_MODE_MANAGER && mode_ != MACRO_MODE_SELECT))
        return;
    if (!isVisible() && !now) {
        ++pendingRefresh_;
        return;
    }
    if (!isVisible() && pendingRefresh_ == 0)
        return;
    pendingRefresh_ = 0;
    DialogHost* host = Dialogs();
    if (!host)
        return;
    MacroLibrary file(host->ConfigFolder());
    file.Load();
    // Adoption only adds macros to the file. Those this dialog has not seen
    // are added to its copy; everything the user did here stays as it is,
    // unsaved until OK. A name the user has since given to another macro
    // makes the newcomer take a "#n" suffix instead of replacing it.
    std::vector<KeyAssignmentRecord> seen = baseline_;
    bool added = false;
    for (const KeyAssignmentRecord& macro : file.Macros()) {
        const auto known = std::find(seen.begin(), seen.end(), macro);
        if (known != seen.end()) {
            seen.erase(known);
            continue;
        }
        if (library_->IsFull())
            break;
        KeyAssignmentRecord copy = macro;
        const int index = library_->Append(QString(), &copy);
        QString name = macro.NameText();
        for (int n = 1; !name.isEmpty() && library_->FindByName(name) >= 0 && n <= MACRO_LIBRARY_CAPACITY; ++n)
            name = MacroLibrary::SuffixedName(macro.NameText(), n);
        KeyAssignmentRecord stored = macro;
        stored.SetNameText(name);
        library_->Store(index, stored);
        added = true;
    }
    baseline_.assign(file.Macros().begin(), file.Macros().end());
    if (!added)
        return;
    const QSignalBlocker block(macroList_);
    for (int i = macroList_->count(); i < library_->Count(); ++i)
        macroList_->addItem(library_->At(i)->NameText());
    BuildMacroMenu();
    if (mode_ == MACRO_MODE_MANAGER)
        RefreshEnableStates();
}

// --- building blocks of every face ----------------------------------------------

void TFormSetup::SetUpFrame(int titleText, int okText)
{
    DialogHost* host = Dialogs();
    const QRect over = host ? host->MainWindowGeometry() : QRect();
    skin_->PlaceWindow(over.left(), over.top(), over.right() + 1, over.bottom() + 1, true, 0xFFFFFF);
    setFixedSize(image1_->size());
    if (host && !host->FontName().isEmpty())
        skin_->SetFont(host->FontName(), host->FontCharset(), false);
    skin_->SetCaption(mm::CAPTION_TITLE, DialogText(titleText), -1, 16, 0xFFFFFF, SKIN_STYLE_BOLD, true, false,
                      false);
    SetButtonCaption(mm::OK, DialogText(okText));
    SetButtonCaption(mm::CANCEL, DialogText(setup_text::CANCEL));
}

void TFormSetup::SetLabel(const char* name, int textId, int alignment, int size)
{
    skin_->SetCaption(name, DialogText(textId), alignment, size, 0xC0C0C0, SKIN_STYLE_BOLD, true, true, false);
}

void TFormSetup::SetButtonCaption(const char* name, const QString& text)
{
    skin_->SetCaption4Colors(name, text, 0, 10, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x4B4B4B, SKIN_STYLE_BOLD, false,
                             false, false);
}

bool TFormSetup::MakeNumberEdit(QPointer<TCenterEdit>* slot, int minimum, int maximum, int maxLength,
                                std::function<void(int)> onValue)
{
    DialogHost* host = Dialogs();
    if (!host)
        return false;
    // The edit belongs to this dialog and is made once, so its range and
    // receiver stay those of its first making.
    return host->CreatePooledNumberEdit(
        slot, false, this,
        [minimum, maximum, onValue = std::move(onValue)](QLineEdit* edit) {
            bool ok = false;
            const qlonglong typed = edit->text().toLongLong(&ok);
            // Empty or too small: the minimum; too large: the maximum.
            const int value = !ok || typed < minimum ? minimum : (typed > maximum ? maximum : static_cast<int>(typed));
            if (edit->text() != QString::number(value)) {
                const QSignalBlocker block(edit);
                edit->setText(QString::number(value));
            }
            if (onValue)
                onValue(value);
        },
        maxLength);
}

int TFormSetup::EditValue(const TCenterEdit* edit, int fallback)
{
    bool ok = false;
    const int value = edit ? edit->text().toInt(&ok) : 0;
    return ok ? value : fallback;
}

void TFormSetup::PlaceEdit(TSkin* skin, const char* element, QWidget* edit, bool focus)
{
    DialogHost* host = Dialogs();
    if (!host || !skin || !edit)
        return;
    // A control takes its font and text colour from the area it covers, and
    // its background from the picture there, so that it blends in.
    if (skin->FindButton(element))
        skin->SetCaption(element, QString(), -1, 10, 0xFFFFFF, 0, true, false, false);
    host->PlaceControlOnElementBackground(skin, element, edit, 2, 2, focus);
}

void TFormSetup::OnSkinClick(TSkinButton* element)
{
    if (!element)
        return;
    if (mode_ == MACRO_MODE_MANAGER)
        OnManagerClick(element);
    else
        OnFunctionClick(element);
}
