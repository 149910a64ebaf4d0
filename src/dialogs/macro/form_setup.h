// The macro manager and the key function dialogs: one skinned window whose
// face and behaviour follow the mode it is opened in. The manager keeps the
// macro library (a copy in memory that only OK writes back), records key
// strokes into the selected macro and edits its steps; the other modes
// capture a key combination, set up auto-fire or pick a library macro.
#pragma once

#include "devices/key_action.h"
#include "dialogs/macro/macro_recorder.h"
#include "skin/center_edit.h"

#include <QColor>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MacroLibrary;
class SkinList;
class SkinView;
class TSkin;
class TSkinButton;
struct StepRow;

class TFormSetup : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetup(QWidget* parent = nullptr);
    ~TFormSetup() override;

    // Modes: 0 key combination, 1 mouse auto-fire, 2 key auto-fire, 3 the
    // macro manager, 4 macro selection. 1 when the user confirmed, with
    // record replaced by the edited one; 2 otherwise, record untouched.
    int RunDialog(const QString& skinFile, int mode, KeyAssignmentRecord& record);

    // The key hook hands every key event here while it is installed; true
    // when the dialog took it (it then goes no further).
    bool OnRecorderKey(const KeyHookEvent& event);
    // The library file gained macros behind the dialog (adopted from a
    // profile or a device). An open manager or selection takes them in
    // without losing its own unsaved edits; a hidden one does so when it
    // next shows (now = true).
    void MacroDialogRefresh(bool now);

    // --- what the shell's tests look at -------------------------------------
    int Mode() const { return mode_; }
    bool IsOpen() const { return open_; }
    TSkin* Skin() const { return skin_; }
    TSkin* InsertPage() const { return insertPage_.get(); }
    TSkin* InsertDelayPage() const { return insertDelayPage_.get(); }
    SkinList* StepList() const { return stepList_; }
    SkinList* MacroList() const { return macroList_; }
    QLineEdit* NameEdit() const { return nameEdit_; }
    QLineEdit* DelayEdit() const { return delayEdit_; }
    TCenterEdit* RepeatEdit() const { return repeatEdit_; }
    TCenterEdit* FixedDelayEdit() const { return fixedDelayEdit_; }
    TCenterEdit* InsertFixedDelayEdit() const { return insertFixedDelayEdit_; }
    TCenterEdit* InsertDelayEdit() const { return insertDelayEdit_; }
    TCenterEdit* SpeedEdit() const { return speedEdit_; }
    TCenterEdit* TimesEdit() const { return timesEdit_; }
    TCenterEdit* KeyEdit() const { return keyEdit_; }
    QMenu* MacroMenu() { return &macroMenu_; }
    QMenu* EditMenu() { return &editMenu_; }
    QMenu* InsertModeMenu() { return &insertModeMenu_; }
    QMenu* ButtonMenu() { return &buttonMenu_; }
    const KeyAssignmentRecord& EditRecord() const { return editRecord_; }
    const MacroLibrary* Library() const { return library_.get(); }
    bool Recording() const { return recording_; }
    bool InsertRunning() const { return insertRun_; }
    int SelectedMacro() const;
    uint16_t CapturedWord() const { return capturedWord_; }

    // The open and save dialogs of ".macro" files (empty: cancelled) and
    // whether this dialog is the active window; replaceable for tests.
    std::function<QString(bool save, const QString& proposed)> macroFileDialog;
    std::function<bool()> activeProbe;

    // Edit menu items, by their tag.
    enum EditMenuItem {
        EDIT_RECORD_BEFORE = 0,
        EDIT_RECORD_AFTER = 1,
        EDIT_DELAY_BEFORE = 2,
        EDIT_DELAY_AFTER = 3,
        EDIT_DELAY = 4,
        EDIT_DELETE = 5,
        // Mouse steps: EDIT_MOUSE + 3 x button (0 left .. 4 backward) + 0 down, 1 up, 2 click.
        EDIT_MOUSE = 16,
    };
    void OnEditMenuItem(int tag);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void done(int result) override;

private:
    // --- frame (form_setup.cpp) ----------------------------------------------
    void OnSkinClick(TSkinButton* element);
    bool IsDialogActive() const;
    bool IsCapturing() const;
    // The hook the dialog wants; installed while the program is active.
    void SetHook(bool on);
    void ApplyHook();
    void UpdateKeyboardGrab();
    void SetUpFrame(int titleText, int okText);
    void SetLabel(const char* name, int textId, int alignment = -1, int size = 10);
    void SetButtonCaption(const char* name, const QString& text);
    // A pooled number edit with its range; onValue gets the clamped value.
    bool MakeNumberEdit(QPointer<TCenterEdit>* slot, int minimum, int maximum, int maxLength,
                        std::function<void(int)> onValue);
    void PlaceEdit(TSkin* skin, const char* element, QWidget* edit, bool focus = false);
    static int EditValue(const TCenterEdit* edit, int fallback);
    void StopEverything();
    void DestroySkins();

    // --- the manager (form_setup_manager.cpp) ----------------------------------
    bool BuildManager(const QString& skinFile);
    void OnManagerClick(TSkinButton* element);
    void SelectMacro(int index, bool keepView = false);
    void ShowRecord();
    void ShowDelayOptions(TSkin* skin, const KeyAssignmentRecord& settings);
    bool BuildActionBlock();
    void OnOk();
    void RefreshEnableStates();
    void FillMacroList();
    void BuildMacroMenu();
    void SetMacroCaption(const QString& name);
    std::vector<int> SelectedRows() const;
    // Adds a row at the index when it is inside the list, else at the end;
    // false when the list is full.
    bool AddRow(const StepRow& row, int index);

    // --- the macro list (form_setup_library.cpp) -------------------------------
    void NewMacro();
    void CopyMacro();
    void DeleteMacro();
    void ImportMacro();
    void ExportMacro();
    void CommitName();
    void CancelName();
    void OnNameTyped();
    void BeginRename(int row);
    bool NameEditing() const;
    void NameIfUnnamed(int index);
    QString RunMacroFileDialog(bool save, const QString& proposed);
    void OnMouseOutside(QWidget* target, const QPoint& globalPos, Qt::MouseButton button);

    // --- steps (form_setup_steps.cpp) -------------------------------------------
    bool StepEditingAllowed() const;
    void OpenEditMenu(int row, const QPoint& globalPos);
    void InsertDelayRow(bool after);
    void InsertMouseSteps(int button, int action);
    void OpenDelayEdit(int row);
    void CloseDelayEdit(bool commit);
    void DeleteSteps();
    void DeleteAllSteps();
    void MoveSteps(int direction);
    void StepsChanged();

    // --- recording and the insert pages (form_setup_recording.cpp) ---------------
    void ToggleRecording(int insertPos);
    void StartRecording();
    void StopRecording();
    void RecordKey(const RecorderKey& key);
    void InsertRecordedWord(uint16_t word);
    void ShowRecordButtons();
    bool BuildInsertPages();
    void OnInsertPageClick(TSkin* page, TSkinButton* element);
    void ShowInsertPage(bool show);
    void StartInsertRun();
    void EndInsertRun(bool ok);
    TSkin* CurrentInsertPage() const;

    // --- key combination, auto-fire, selection (form_setup_functions.cpp) -------
    bool BuildFunctionDialog(const QString& skinFile);
    void OnFunctionClick(TSkinButton* element);
    void ShowFunctionRecord();
    bool BuildFunctionBlock();
    void ShowModifierToggles();
    void SetFireButton(int tag);
    void ShowLoopButtons();

    // Dialog state.
    int mode_ = MACRO_MODE_MANAGER;
    bool open_ = false;
    KeyAssignmentRecord editRecord_;
    bool recording_ = false;
    int recordInsertPos_ = -1;
    bool insertRun_ = false;
    bool insertPageShown_ = false;
    struct InsertBackup {
        KeyAssignmentRecord record;
        int top = 0;
        int selected = -1;
        int count = 0;
        bool valid = false;
    } backup_;
    KeyAssignmentRecord insertSettings_; // the insert page's delay options (bytes 0..45)
    int insertMode_ = 1;                 // 0 record before, 1 after, 2 delay before, 3 after
    int delayEditRow_ = -1;
    bool nameEditFixed_ = false;
    int renameRow_ = -1;
    QColor nameTextColour_; // the name edit's own text colour
    int pendingRefresh_ = 0;
    bool wantHook_ = false;
    bool selecting_ = false;
    int fireButton_ = 0;        // mode 1: 0 left, 1 right, 2 middle
    uint16_t capturedWord_ = 0; // modes 0 and 2: the captured key's press word
    MacroRecorder recorder_;
    std::unique_ptr<MacroLibrary> library_;
    // The file's macros as this dialog last read them, to tell macros that
    // arrived behind its back from its own edits.
    std::vector<KeyAssignmentRecord> baseline_;

    // The face.
    SkinView* image1_ = nullptr;
    TSkin* skin_ = nullptr;
    std::unique_ptr<TSkin> insertPage_;
    std::unique_ptr<TSkin> insertDelayPage_;
    SkinList* stepList_ = nullptr;
    SkinList* macroList_ = nullptr;
    QPointer<QLineEdit> nameEdit_;
    QPointer<QLineEdit> delayEdit_;
    QPointer<TCenterEdit> repeatEdit_;
    QPointer<TCenterEdit> fixedDelayEdit_;
    QPointer<TCenterEdit> insertFixedDelayEdit_;
    QPointer<TCenterEdit> insertDelayEdit_;
    QPointer<TCenterEdit> speedEdit_;
    QPointer<TCenterEdit> timesEdit_;
    QPointer<TCenterEdit> keyEdit_;
    QMenu macroMenu_;
    QMenu editMenu_;
    QMenu insertModeMenu_;
    QMenu buttonMenu_;
};
