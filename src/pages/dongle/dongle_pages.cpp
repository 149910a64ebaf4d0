// The dongle's pages: building them, their texts, and what they show of the
// current profile.
#include "pages/dongle/dongle_pages.h"

#include "devices/device_r27qd.h"
#include "devices/dongle_track_mappings.h"
#include "devices/key_describe.h"
#include "pages/keyboard/keyboard_page_style.h"
#include "pages/page_host.h"
#include "skin/names/skin_names.h"
#include "skin/skin_font.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

namespace dperf = skin_names::r27qd_performance;
namespace dassign = skin_names::r27qd_assignment;

using namespace keyboard_page_style;

namespace {

// The six DPI level buttons, indexed by level; RefreshModeElements and the click handler map
// levels to elements through this order.
constexpr const char* kDpiElements[DPI_LEVEL_COUNT] = {dperf::DPI1_MODE, dperf::DPI2_MODE, dperf::DPI3_MODE,
                                                       dperf::DPI4_MODE, dperf::DPI5_MODE, dperf::DPI6_MODE};
// The sixteen assignment buttons, indexed by button 0..15, as RefreshButtonCaptions and
// DescribeKeyAssignment number them.
constexpr const char* kButtonElements[DONGLE_BUTTON_COUNT] = {
    dassign::BTN1,  dassign::BTN2,  dassign::BTN3,  dassign::BTN4,  dassign::BTN5,  dassign::BTN6,
    dassign::BTN7,  dassign::BTN8,  dassign::BTN9,  dassign::BTN10, dassign::BTN11, dassign::BTN12,
    dassign::BTN13, dassign::BTN14, dassign::BTN15, dassign::BTN16};

constexpr int TEXT_KEY_SETTING = 116;

// Page files in page index order; the handler table in EnsurePage follows the same order of
// PERFORMANCE and ASSIGNMENT.
const std::array<const char*, DonglePages::PAGE_COUNT> kDonglePageFiles = {dperf::FILE_NAME, dassign::FILE_NAME};

// Every caption of these pages is bold.
void DongleHeading(TSkin* s, const char* name)
{
    // The text starts empty; RefreshTexts fills it in once the page exists.
    s->SetCaption(name, QString(), -1, 12, WHITE, SKIN_STYLE_BOLD, true, false, true);
}

void DongleMinor(TSkin* s, const char* name, const QString& text = QString())
{
    s->SetCaption(name, text, 0, 10, GREY, SKIN_STYLE_BOLD, true, false, true);
}

void Choice(TSkin* s, const char* name)
{
    // Four colours for a selectable element, which unlike headings does not take the final flag.
    s->SetCaption4Colors(name, QString(), 0, 10, GREY, LIGHT_GREY, WHITE, DARK_GREY, SKIN_STYLE_BOLD, false, false,
                         false);
}

} // namespace

DonglePages::DonglePages(TClassDeviceR27QD& dongle, PageHost& host, QWidget* owner)
    : dongle_(dongle), host_(host), owner_(owner)
{
}

DonglePages::~DonglePages()
{
    Free();
}

// Only checks the page files and records folder and position; no page is made here. False when any
// page file is missing, and then EnsurePage builds nothing.
bool DonglePages::Build(const QString& skinFolder, int left, int top)
{
    Free();
    return deferred_.LayOut(skinFolder, kDonglePageFiles, left, top);
}

// Returns the page if it exists, else builds it on first use. Gives null before a successful Build
// and for a page whose file failed once. A new page takes over the view's visibility and font,
// then gets its elements and all texts and values.
TSkin* DonglePages::EnsurePage(int i)
{
    if (TSkin* s = Page(i))
        return s;
    if (!deferred_.MayBuild(i))
        return nullptr;
    // Indexed by page number, so a page gets the click handler of its own kind.
    const OnSkinClick handlers[PAGE_COUNT] = {
        [this](TSkin* s, TSkinButton* b) { OnDonglePerformanceClick(s, b); },
        [this](TSkin* s, TSkinButton* b) { OnDongleAssignmentClick(s, b); },
    };
    auto& slot = pages_[static_cast<size_t>(i)];
    slot = deferred_.Create(i, kDonglePageFiles, owner_, handlers[i]);
    TSkin* s = slot.get();
    if (!s)
        return nullptr;
    // A new view lies on top of its siblings: until it is brought to the
    // front it goes under the page shown now.
    if (TSkin* shown = Page(shownPage_); shown && shownPage_ != i && shown->Image())
        s->Image()->stackUnder(shown->Image());
    if (!deferred_.Visible())
        s->Image()->setVisible(false);
    if (i == PERFORMANCE)
        BuildPerformancePage(s);
    else
        BuildAssignmentPage(s);
    deferred_.ApplyFont(s);
    // Both refreshes cover every page that exists, so the new page gets the current texts and
    // profile values.
    RefreshTexts();
    Refresh(-1);
    return s;
}

// Also forgets the layout, so nothing is built again until Build; -1 means no page is on view.
void DonglePages::Free()
{
    for (auto& page : pages_)
        page.reset();
    deferred_.Clear();
    shownPage_ = -1;
}

TSkin* DonglePages::Page(int page) const
{
    return page >= 0 && page < PAGE_COUNT ? pages_[static_cast<size_t>(page)].get() : nullptr;
}

// True for a page that is built or may still be built, so it can be offered before it exists.
bool DonglePages::HasPage(int page) const
{
    return Page(page) || deferred_.MayBuild(page);
}

// Builds the page on demand; shownPage_ changes only when the page could be made.
void DonglePages::BringToFront(int page)
{
    if (TSkin* s = EnsurePage(page)) {
        s->BringToFront();
        shownPage_ = page;
    }
}

void DonglePages::SetVisible(bool visible)
{
    // Stored so that pages built later start hidden or shown as the view is.
    deferred_.SetVisible(visible);
    for (auto& page : pages_)
        if (page && page->Image())
            page->Image()->setVisible(visible);
}

void DonglePages::ResetMouse()
{
    for (auto& page : pages_)
        if (page)
            page->ResetMouse();
}

void DonglePages::SetFont(const QString& fontName, int charset)
{
    // Kept so that pages built later get the same font through ApplyFont.
    deferred_.SetFont(fontName, charset);
    for (auto& page : pages_)
        if (page)
            page->SetFont(fontName, charset);
}

void DonglePages::BuildPerformancePage(TSkin* s)
{
    DongleHeading(s, dperf::DPI_CAPTION);
    s->MakeCheckButtons({kDpiElements, kDpiElements + DPI_LEVEL_COUNT}, 0);
    for (const char* name : kDpiElements)
        Choice(s, name);
    DongleHeading(s, dperf::DOUBLE_CLICK_CAPTION);
    DongleMinor(s, dperf::CLICK_FAST_CAPTION);
    DongleMinor(s, dperf::CLICK_SLOW_CAPTION);
    s->MakeTrackBar(dperf::CLICK_TRACKBAR, 0, 10, 0, true, true, false, {}, false);
    DongleHeading(s, dperf::CURSOR_SPEED_CAPTION);
    DongleMinor(s, dperf::CURSOR_SPEED_FAST_CAPTION);
    DongleMinor(s, dperf::CURSOR_SPEED_SLOW_CAPTION);
    s->MakeTrackBar(dperf::CURSOR_SPEED_TRACKBAR, -5, 5, 0, false, true, false, {}, false);
    s->SetCaption3Colors(dperf::CURSOR_ACCELERATION, QString(), -1, 10, GREY, LIGHT_GREY, WHITE, SKIN_STYLE_BOLD, false,
                         false, true);
    s->MakeCheckButton(dperf::CURSOR_ACCELERATION, -1, false);
    DongleHeading(s, dperf::REPORT_RATE_CAPTION);
    // Two positions only; the four labels below are fixed and take no text from RefreshTexts.
    s->MakeTrackBar(dperf::REPORT_RATE_TRACKBAR, 0, 1, 0, false, true, false, {}, false);
    // Which rates the two positions stand for is the dongle's business; the
    // four labels only mark the scale.
    DongleMinor(s, dperf::REPORT_RATE_125_CAPTION, QStringLiteral("125"));
    DongleMinor(s, dperf::REPORT_RATE_250_CAPTION, QStringLiteral("250"));
    DongleMinor(s, dperf::REPORT_RATE_500_CAPTION, QStringLiteral("500"));
    DongleMinor(s, dperf::REPORT_RATE_1000_CAPTION, QStringLiteral("1000"));
}

void DonglePages::BuildAssignmentPage(TSkin* s)
{
    DongleHeading(s, dassign::KEY_CAPTION);
    for (const char* name : kButtonElements)
        Choice(s, name);
}

void DonglePages::RefreshTexts()
{
    if (TSkin* s = Page(PERFORMANCE)) {
        s->SetButtonText(dperf::DPI_CAPTION, host_.Text(241));
        for (int k = 0; k < DPI_LEVEL_COUNT; ++k)
            s->SetButtonText(kDpiElements[k], QString::number(DpiOfLevel(k)));
        const std::pair<const char*, int> texts[] = {
            {dperf::DOUBLE_CLICK_CAPTION, 243},      {dperf::CLICK_FAST_CAPTION, 99},
            {dperf::CLICK_SLOW_CAPTION, 98},         {dperf::CURSOR_SPEED_CAPTION, 244},
            {dperf::CURSOR_SPEED_FAST_CAPTION, 99},  {dperf::CURSOR_SPEED_SLOW_CAPTION, 98},
            {dperf::CURSOR_ACCELERATION, 245},       {dperf::REPORT_RATE_CAPTION, 250}};
        for (const auto& [name, id] : texts)
            s->SetButtonText(name, host_.Text(id));
    }
    if (TSkin* s = Page(ASSIGNMENT)) {
        s->SetButtonText(dassign::KEY_CAPTION, host_.Text(TEXT_KEY_SETTING));
        RefreshButtonCaptions(-1);
    }
}

// Any other value, such as -1, refreshes both pages and the performance trackbars.
void DonglePages::Refresh(int page)
{
    if (page == PERFORMANCE)
        RefreshModeElements();
    else if (page == ASSIGNMENT)
        RefreshButtonCaptions(-1);
    else
        RefreshDonglePages();
}

void DonglePages::RefreshDonglePages()
{
    RefreshModeElements();
    if (TSkin* s = Page(PERFORMANCE)) {
        // Values come from the dongle's current profile record, converted to trackbar positions.
        const DongleProfile& p = dongle_.CurrentRecord();
        s->SetTrackPosition(dperf::CLICK_TRACKBAR, PositionOfDoubleClickTime(p.DoubleClickTime));
        s->SetTrackPosition(dperf::CURSOR_SPEED_TRACKBAR, PositionOfCursorSpeed(p.CursorSpeed));
        s->SetButtonDown(dperf::CURSOR_ACCELERATION, p.PointerPrecision != 0);
    }
    if (Page(ASSIGNMENT))
        RefreshButtonCaptions(-1);
}

void DonglePages::RefreshModeElements()
{
    TSkin* s = Page(PERFORMANCE);
    if (!s)
        return;
    // The report rate and the DPI level are both read from the one Mode byte of the profile.
    const uint8_t mode = dongle_.CurrentRecord().Mode;
    s->SetTrackPosition(dperf::REPORT_RATE_TRACKBAR, ModeReportRate(mode));
    const int level = ModeDpiLevel(mode);
    if (level < DPI_LEVEL_COUNT) {
        s->SetButtonDown(kDpiElements[level], true); // releases the other five
    } else {
        // Levels 6 and 7 (a dongle can report them) have no element to mark.
        for (const char* name : kDpiElements)
            s->SetButtonDown(name, false);
    }
}

void DonglePages::RefreshButtonCaptions(int button)
{
    TSkin* s = Page(ASSIGNMENT);
    if (!s)
        return;
    // Captions describing a key need program texts; the lookup passes them through the host.
    const TextLookup text = [this](int id) { return host_.Text(id); };
    // A negative button redraws all sixteen captions; 0..15 redraws only that one, as after the
    // assignment menu closes.
    for (int j = 0; j < DONGLE_BUTTON_COUNT; ++j)
        if (button < 0 || button == j)
            s->SetButtonText(kButtonElements[j], DescribeKeyAssignment(dongle_, j, text));
    // The heading is set again on each call, also when only one button was redrawn.
    s->SetButtonText(dassign::KEY_CAPTION, host_.Text(TEXT_KEY_SETTING));
}

void DonglePages::OnDonglePerformanceClick(TSkin* s, TSkinButton* element)
{
    if (!element || !Page(PERFORMANCE) || s != Page(PERFORMANCE))
        return;
    const QString& name = element->Name;
    DongleProfile& p = dongle_.CurrentRecord();
    // Each control changes only the current profile record; this handler sends nothing to the
    // dongle.
    if (name == dperf::CLICK_TRACKBAR) {
        p.DoubleClickTime = DoubleClickTimeOfPosition(element->Slider.Position);
    } else if (name == dperf::CURSOR_SPEED_TRACKBAR) {
        p.CursorSpeed = CursorSpeedOfPosition(element->Slider.Position);
    } else if (name == dperf::CURSOR_ACCELERATION) {
        p.PointerPrecision = element->Down ? 1 : 0;
    } else if (name == dperf::REPORT_RATE_TRACKBAR) {
        // Report rate and DPI level share the Mode byte, so each is written through a helper that
        // takes the old Mode.
        p.Mode = WithReportRate(p.Mode, element->Slider.Position);
    } else {
        // Any other element is matched against the six DPI buttons; an unknown name changes
        // nothing.
        for (int k = 0; k < DPI_LEVEL_COUNT; ++k)
            if (name == kDpiElements[k])
                p.Mode = WithDpiLevel(p.Mode, k);
    }
}
