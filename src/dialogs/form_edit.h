// The editor window: colour chooser, profile editor, light sync editor and
// the program and text entry dialog share it.
#pragma once

#include "devices/light_sync_record.h"
#include "dialogs/color_chooser.h"
#include "dialogs/profile_manager_block.h"

#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <functional>

class ColorPicker;
class QKeyEvent;
class QLineEdit;
class SkinView;
class TSkin;
class TSkinButton;

class TFormEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFormEdit(QWidget* parent = nullptr);
    ~TFormEdit() override;

    // The profile editor on "skin_profile_manager.ini": 1 when the user
    // applied, with the block changed; otherwise the block is left as it was.
    int RunProfileManager(ProfileManagerBlock& block, const QRect& place);

    // The program and text entry dialog on skinFile (mode 0): a title, two
    // hint lines and one edit holding current. 1 when the user confirmed,
    // with the edit's text (at most 520 characters) in *result; 2 otherwise
    // and when the skin is missing.
    int RunTextDialog(const QString& skinFile, int mode, const QString& current, const QString& title,
                      const QString& hint, const QString& hint2, QString* result);

    // The light sync editor on skinFile. Every change is shown on the
    // devices at once; 1 when the user saved, with the record replaced
    // (colour and user colours included), 2 otherwise, when the devices are
    // given `record` back as it was.
    int RunLightSyncDialog(const QString& skinFile, LightSyncRecord& record);
    // The device kinds present that take part in light sync (a bit per
    // kind); an open editor enables its device icons by them.
    void SetLightSyncKinds(int kinds);
    bool InLightSyncMode() const { return lightSyncMode_; }
    const LightSyncRecord& LightSyncWorking() const { return lightSyncWork_; }
    QMenu* LightSyncEffectMenu() { return &lightSyncEffectMenu_; }

    // The colour chooser of the light sync editor.
    const ColorChooserState& Chooser() const { return chooser_; }
    ColorPicker* Picker() const;
    // Restarted by every edit of a number box; when it fires the colour is
    // taken from the three boxes and shown on the devices.
    const QTimer& TimerLightSync() const { return timerLightSync_; }

    TSkin* Skin() const { return skin_; }
    QLineEdit* NameEdit() const { return nameEdit_; }
    QLineEdit* PathEdit() const { return pathEdit_; }
    QLineEdit* TextEdit() const { return textEdit_; }
    const ProfileManagerBlock& WorkingBlock() const { return work_; }
    // Chooses a program for the path edits; replaceable for tests.
    std::function<QString(const QString& current)> browseProgram;

private:
    void OnProfileManagerClick(TSkinButton* element);
    void OnTextDialogClick(TSkinButton* element);
    bool OnEditKey(QLineEdit* edit, QKeyEvent* event);
    void SelectEditedProfile(int profile);
    void FillEdits();
    void RefreshProfileButtons();
    QString BrowseProgram(const QString& current);

    // Light sync editor (form_edit_light_sync.cpp).
    void SetUpLightSyncSkin();
    void OnLightSyncClick(TSkinButton* element);
    void ChooseLightSyncEffect(int effect);
    void LightSyncDisplay();
    void RefreshDeviceIcons();
    void TakeChooserColors();
    void LightSyncPreview(int kind);

    // Colour chooser (form_edit_color.cpp).
    void SetUpColorSection();
    void SetColorSectionEnabled(bool on);
    void PlaceColorControls(bool show);
    void ShowColor(bool updatePanel);
    void ColorChanged();
    bool OnColorClick(TSkinButton* element);
    void SetColorChannel(int channel, int value);
    void OnColorNumber(int channel);
    void OnPanelColor(QelColor color);
    void OnColorTimer();
    int NumberBoxValue(int channel) const;

    SkinView* image1_ = nullptr;
    TSkin* skin_ = nullptr;
    QPointer<QLineEdit> nameEdit_;
    QPointer<QLineEdit> pathEdit_;
    QPointer<QLineEdit> textEdit_;
    ProfileManagerBlock work_;
    ProfileManagerBlock* caller_ = nullptr;

    bool lightSyncMode_ = false;
    LightSyncRecord lightSyncWork_;
    int lightSyncKinds_ = 0;
    QMenu lightSyncEffectMenu_;

    ColorChooserState chooser_;
    bool customMode_ = false;     // the colour field and number boxes take input
    bool colorSectionOn_ = false; // the effect and mode use a colour
    bool updatingNumbers_ = false;
    QPointer<ColorPicker> colorPicker_;
    QTimer timerLightSync_;
};
