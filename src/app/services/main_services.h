// What the main window offers the device pages and dialogs: popup menus at
// skin elements, native controls over elements, controls made on demand
// (at most CONTROL_POOL_CAPACITY of each kind) and the recorder's key hook.
// The main window owns one and passes its own operations through.
#pragma once

#include "skin/color_picker.h"
#include "app/services/control_pool.h"
#include "platform/desktop/edit_key_filter.h"
#include "app/services/keyboard_hook.h"
#include "app/services/popup_state.h"
#include "platform/qel_bitmap.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QMenu;
class QTimer;
class QWidget;
class TCenterEdit;
class TSkin;

using TimerCallback = std::function<void(QTimer* timer)>;

class MainServices : public QObject {
    Q_OBJECT
public:
    explicit MainServices(QWidget* mainWindow);
    ~MainServices() override;

    QWidget* MainWindow() const { return mainWindow_.data(); }

    // --- popup menus at skin elements --------------------------------------
    // Pops the menu up below the element (or beside it) and makes callback
    // the program's one popup callback, which every leaf item runs when
    // chosen. Nothing happens without the menu, skin, skin image or element.
    void PopupAtElement(QMenu* menu, TSkin* skin, const QString& element, PopupCallback callback, bool beside);
    // Runs just before a menu pops up, to show or hide its items.
    void SetBeforePopup(std::function<void(QMenu* menu)> hook) { beforePopup_ = std::move(hook); }

    // --- native controls over elements -------------------------------------
    // The family of the main window's font; without one, the skin's.
    void SetFontNameProvider(std::function<QString()> provider) { fontName_ = std::move(provider); }
    void HideEditControls(QWidget* form);
    void PlaceControl(const QRect& rect, QWidget* control, bool focus, QelColor fontColor, QelColor backColor);
    bool PlaceControlOnElement(TSkin* skin, const QString& name, QWidget* control, bool focus, QelColor fontColor,
                               QelColor backColor);
    bool PlaceControlOnElementBackground(TSkin* skin, const QString& name, QWidget* control, int x, int y,
                                         bool focus);

    // --- controls made on demand -------------------------------------------
    // Each fills the caller's slot when it is empty and the pool has room,
    // and returns whether the slot holds an object. The objects belong to
    // the owner form (the main window when null) and start hidden.
    bool CreatePooledPopupMenu(QPointer<QMenu>* slot, QWidget* owner);
    bool CreatePooledEdit(QPointer<QLineEdit>* slot, bool readOnly, QWidget* owner, EditKeyCallback onKey,
                          EditChangeCallback onChange, int maxLength);
    // Digits and control keys only.
    bool CreatePooledNumberEdit(QPointer<TCenterEdit>* slot, bool readOnly, QWidget* owner,
                                EditChangeCallback onChange, int maxLength);
    bool CreatePooledTimer(QPointer<QTimer>* slot, int intervalMs, QWidget* owner, TimerCallback onTick,
                           bool enabled);
    bool CreatePooledColorPicker(QPointer<ColorPicker>* slot, ColorCallback onColor, QWidget* owner,
                                 NumberCallback onNumber);

    int PopupMenuCount() const { return menus_.Count(); }
    int EditCount() const { return edits_.Count(); }
    int NumberEditCount() const { return numberEdits_.Count(); }
    int TimerCount() const { return timers_.Count(); }
    int ColorPickerCount() const { return colorPickers_.Count(); }

    // --- the macro recorder's key hook -------------------------------------
    void SetKeyboardHook(bool on) { keyboardHook_.SetInstalled(on); }
    bool KeyboardHookInstalled() const { return keyboardHook_.IsInstalled(); }
    void SetKeyRecorder(KeyRecorder recorder) { keyboardHook_.SetRecorder(std::move(recorder)); }

protected:
    // Shows the menu at a screen point until it closes; tests replace it.
    virtual void ExecPopup(QMenu* menu, const QPoint& screenPoint);

private:
    QString FontName() const;
    QWidget* OwnerOrMain(QWidget* owner) const;
    void ConnectLeafItems(QMenu* menu);
    void OnPopupItemTriggered();

    QPointer<QWidget> mainWindow_;
    std::function<QString()> fontName_;
    std::function<void(QMenu*)> beforePopup_;

    ControlPool<QMenu> menus_;
    ControlPool<QLineEdit> edits_;
    ControlPool<TCenterEdit> numberEdits_;
    ControlPool<QTimer> timers_;
    ControlPool<ColorPicker> colorPickers_;

    KeyboardHook keyboardHook_;
};
