// The dongle's two pages: performance (DPI level, double-click time, cursor
// speed and acceleration, report rate) and assignment (the mouse with its
// sixteen buttons). Both edit the current profile in memory only; the
// dongle, the desktop and the files get it when the user applies.
//
// A page is built the first time it is shown, with the texts, font and
// values of that moment: while the keyboard is the device on the window the
// dongle's pages cost nothing.
#pragma once

#include "devices/device_page_view.h"
#include "pages/deferred_pages.h"

#include <QPoint>
#include <QString>

#include <array>
#include <memory>

class PageHost;
class QWidget;
class TClassDeviceR27QD;
class TSkin;
class TSkinButton;

class DonglePages : public DevicePageView {
public:
    static constexpr int PAGE_COUNT = 2;
    static constexpr int PERFORMANCE = 0;
    static constexpr int ASSIGNMENT = 1;

    DonglePages(TClassDeviceR27QD& dongle, PageHost& host, QWidget* owner);
    ~DonglePages() override;
    DonglePages(const DonglePages&) = delete;
    DonglePages& operator=(const DonglePages&) = delete;

    // --- DevicePageView ----------------------------------------------------
    bool Build(const QString& skinFolder, int left, int top) override;
    void Free() override;
    bool HasPage(int page) const override;
    void BringToFront(int page) override;
    void SetVisible(bool visible) override;
    void ResetMouse() override;
    void SetFont(const QString& fontName, int charset) override;
    void RefreshTexts() override;
    // -1: both pages; 0: the mode elements (DPI level, report rate); 1: the
    // button captions.
    void Refresh(int page) override;

    // The page when it has been built, else null.
    TSkin* Page(int page) const;
    // The page, built now when it was not yet (null when it cannot be built).
    TSkin* EnsurePage(int page);

    // --- what they show ------------------------------------------------------
    void RefreshDonglePages();
    void RefreshModeElements();
    // One button (0..15), or all sixteen with -1.
    void RefreshButtonCaptions(int button);

    // --- what a click changes ------------------------------------------------
    void OnDonglePerformanceClick(TSkin* skin, TSkinButton* element);
    void OnDongleAssignmentClick(TSkin* skin, TSkinButton* element);

private:
    void BuildPerformancePage(TSkin* page);
    void BuildAssignmentPage(TSkin* page);

    TClassDeviceR27QD& dongle_;
    PageHost& host_;
    QWidget* owner_;
    std::array<std::unique_ptr<TSkin>, PAGE_COUNT> pages_;
    DeferredPages<PAGE_COUNT> deferred_; // laid out by Build, cleared by Free
    int shownPage_ = -1;
};
