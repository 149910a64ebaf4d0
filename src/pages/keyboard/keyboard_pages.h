// The keyboard's three pages (performance, backlight, assignment) and its LED
// picture: what they show of the keyboard's current profile and what a click
// on them changes. Every change of a keyboard setting is shown live at once
// through the keyboard model; key repeat goes to the desktop instead.
//
// Only the page the keyboard shows first and the LED picture over it are
// built with the view; the other pages are built the first time they are
// shown, with the texts, font and values of that moment, so that a page the
// user never opens costs neither start-up time nor memory.
#pragma once

#include "devices/device_page_view.h"
#include "pages/deferred_pages.h"
#include "platform/qel_bitmap.h"
#include "skin/color_picker.h"

#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <memory>

class PageHost;
class QAction;
class QWidget;
class TClassDevice5126;
class TSkin;
class TSkinButton;

class KeyboardPages : public DevicePageView {
public:
    static constexpr int PAGE_COUNT = 3;

    KeyboardPages(TClassDevice5126& keyboard, PageHost& host, QWidget* owner);
    ~KeyboardPages() override;
    KeyboardPages(const KeyboardPages&) = delete;
    KeyboardPages& operator=(const KeyboardPages&) = delete;

    // --- DevicePageView ----------------------------------------------------
    bool Build(const QString& skinFolder, int left, int top) override;
    void Free() override;
    bool HasPage(int page) const override;
    void BringToFront(int page) override;
    void SetVisible(bool visible) override;
    void ResetMouse() override;
    void SetFont(const QString& fontName, int charset) override;
    void RefreshTexts() override;
    void PageShown(int page) override;
    void Refresh(int page) override;
    void RefreshDevicePicture() override { RefreshLedPicture(true); }
    void StartPolling() override;
    void StopPolling() override;
    void RestartPolling() override;

    // --- the pages' parts ----------------------------------------------------
    // The page when it has been built, else null.
    TSkin* Page(int page) const;
    // The page, built now when it was not yet (null when it cannot be built).
    TSkin* EnsurePage(int page);
    TSkin* Picture() const { return picture_.get(); }
    QMenu* EffectMenu() const { return effectMenu_; }
    QLineEdit* RepeatTestEdit() const { return repeatTestEdit_; }
    // The timer runs only while polling is wanted and the window can be
    // seen and is the active one: hidden, minimised or behind another window
    // the picture is not looked at, and the process stays asleep.
    bool LedPolling() const { return ledTimer_.isActive(); }
    ColorPicker* ColorControls() const { return colorPicker_; }

    // --- what they show ------------------------------------------------------
    void RefreshModeButtons();
    void RefreshRepeatCaptions();
    void RefreshBacklightPage();
    void RefreshColorPreview(bool setPanel);
    // The keyboard's LED colours on the picture, read from the keyboard first
    // when asked.
    void RefreshLedPicture(bool read);

    // --- what a click changes ------------------------------------------------
    void OnPerformanceClick(TSkin* skin, TSkinButton* element);
    void OnBacklightClick(TSkin* skin, TSkinButton* element);
    void OnEffectMenuClick(QAction* item, int code);
    void OnAssignmentClick(TSkin* skin, TSkinButton* element);
    void OnColorEditChanged(int channel, const QString& text);
    // A colour picked in the colour field, its track bar or the typed numbers.
    void OnColorPicked(QelColor color, bool fromPanel);
    void OnColorEditsFinished();
    void LedTimerTick();

private:
    // Builds a page; one built after the view shows the current texts and
    // values at once (the first one gets them from the program's start).
    TSkin* MakePage(int page, bool refresh);
    void BuildPerformancePage(TSkin* page);
    void BuildBacklightPage(TSkin* page);
    void BuildAssignmentPage(TSkin* page);
    void BuildPicture();
    void RefreshPageTexts(int page);
    // One page's values from the current profile, the LED picture left alone.
    void RefreshPageValues(int page);
    void RefreshGameModeOptions();
    void FillEffectMenu();
    // The colour a page shows for the current block, when its effect has one.
    bool CurrentColorIndex(int* index) const;
    void PlaceColorControls(bool show);
    void SetColorControls(QelColor color, bool setPanel);
    bool WindowLetsPoll() const;
    // Starts or stops the timer after the window or the wish changed; a
    // window that comes back shows the current colours at once.
    void UpdatePolling();

    TClassDevice5126& keyboard_;
    PageHost& host_;
    QPointer<QWidget> owner_;
    std::array<std::unique_ptr<TSkin>, PAGE_COUNT> pages_;
    std::unique_ptr<TSkin> picture_;
    DeferredPages<PAGE_COUNT> deferred_; // laid out by Build, cleared by Free
    QPointer<QMenu> effectMenu_;
    QPointer<QLineEdit> repeatTestEdit_;
    QPointer<ColorPicker> colorPicker_;
    bool settingColorEdits_ = false;
    bool pickingInPanel_ = false; // the panel keeps the user's point while it is dragged
    QTimer ledTimer_;
    bool pollingWanted_ = false;
    std::unique_ptr<QObject> windowWatch_;
};
