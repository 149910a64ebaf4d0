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

namespace perf = skin_names::r27qd_performance;
namespace assign = skin_names::r27qd_assignment;

using namespace keyboard_page_style;

namespace {

constexpr const char* kDpiElements[DPI_LEVEL_COUNT] = {perf::DPI1_MODE, perf::DPI2_MODE, perf::DPI3_MODE,
                                                       perf::DPI4_MODE, perf::DPI5_MODE, perf::DPI6_MODE};
constexpr const char* kButtonElements[DONGLE_BUTTON_COUNT] = {
    assign::BTN1,  assign::BTN2,  assign::BTN3,  assign::BTN4,  assign::BTN5,  assign::BTN6,
    assign::BTN7,  assign::BTN8,  assign::BTN9,  assign::BTN10, assign::BTN11, assign::BTN12,
    assign::BTN13, assign::BTN14, assign::BTN15, assign::BTN16};

constexpr int TEXT_KEY_SETTING = 116;

const std::array<const char*, DonglePages::PAGE_COUNT> kPageFiles = {perf::FILE_NAME, assign::FILE_NAME};

// Every caption of these pages is bold.
void Heading(TSkin* s, const char* name)
{
    s->SetCaption(name, QString(), -1, 12, WHITE, SKIN_STYLE_BOLD, true, false, true);
}

void Minor(TSkin* s, const char* name, const QString& text = QString())
{
    s->SetCaption(name, text, 0, 10, GREY, SKIN_STYLE_BOLD, true, false, true);
}

void Choice(TSkin* s, const char* name)
{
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

bool DonglePages::Build(const QString& skinFolder, int left, int top)
{
    Free();
    return deferred_.LayOut(skinFolder, kPageFiles, left, top);
}

TSkin* DonglePages::EnsurePage(int i)
{
    if (TSkin* s = Page(i))
        return s;
    if (!deferred_.MayBuild(i))
        return nullptr;
    const OnSkinClick handlers[PAGE_COUNT] = {
        [this](TSkin* s, TSkinButton* b) { OnDonglePerformanceClick(s, b); },
        [this](TSkin* s, TSkinButton* b) { OnDongleAssignmentClick(s, b); },
    };
    auto& slot = pages_[static_cast<size_t>(i)];
    slot = deferred_.Create(i, kPageFiles, owner_, handlers[i]);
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
    RefreshTexts();
    Refresh(-1);
    return s;
}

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

bool DonglePages::HasPage(int page) const
{
    return Page(page) || deferred_.MayBuild(page);
}

void DonglePages::BringToFront(int page)
{
    if (TSkin* s = EnsurePage(page)) {
        s->BringToFront();
        shownPage_ = page;
    }
}

void DonglePages::SetVisible(bool visible)
{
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
    deferred_.SetFont(fontName, charset);
    for (auto& page : pages_)
        if (page)
            page->SetFont(fontName, charset);
}

void DonglePages::BuildPerformancePage(TSkin* s)
{
    Heading(s, perf::DPI_CAPTION);
    s->MakeCheckButtons({kDpiElements, kDpiElements + DPI_LEVEL_COUNT}, 0);
    for (const char* name : kDpiElements)
        Choice(s, name);
    Heading(s, perf::DOUBLE_CLICK_CAPTION);
    Minor(s, perf::CLICK_FAST_CAPTION);
    Minor(s, perf::CLICK_SLOW_CAPTION);
    s->MakeTrackBar(perf::CLICK_TRACKBAR, 0, 10, 0, true, true, false, {}, false);
    Heading(s, perf::CURSOR_SPEED_CAPTION);
    Minor(s, perf::CURSOR_SPEED_FAST_CAPTION);
    Minor(s, perf::CURSOR_SPEED_SLOW_CAPTION);
    s->MakeTrackBar(perf::CURSOR_SPEED_TRACKBAR, -5, 5, 0, false, true, false, {}, false);
    s->SetCaption3Colors(perf::CURSOR_ACCELERATION, QString(), -1, 10, GREY, LIGHT_GREY, WHITE, SKIN_STYLE_BOLD, false,
                         false, true);
    s->MakeCheckButton(perf::CURSOR_ACCELERATION, -1, false);
    Heading(s, perf::REPORT_RATE_CAPTION);
    s->MakeTrackBar(perf::REPORT_RATE_TRACKBAR, 0, 1, 0, false, true, false, {}, false);
    // Which rates the two positions stand for is the dongle's business; the
    // four labels only mark the scale.
    Minor(s, perf::REPORT_RATE_125_CAPTION, QStringLiteral("125"));
    Minor(s, perf::REPORT_RATE_250_CAPTION, QStringLiteral("250"));
    Minor(s, perf::REPORT_RATE_500_CAPTION, QStringLiteral("500"));
    Minor(s, perf::REPORT_RATE_1000_CAPTION, QStringLiteral("1000"));
}

void DonglePages::BuildAssignmentPage(TSkin* s)
{
    Heading(s, assign::KEY_CAPTION);
    for (const char* name : kButtonElements)
        Choice(s, name);
}

void DonglePages::RefreshTexts()
{
    if (TSkin* s = Page(PERFORMANCE)) {
        s->SetButtonText(perf::DPI_CAPTION, host_.Text(241));
        for (int k = 0; k < DPI_LEVEL_COUNT; ++k)
            s->SetButtonText(kDpiElements[k], QString::number(DpiOfLevel(k)));
        const std::pair<const char*, int> texts[] = {
            {perf::DOUBLE_CLICK_CAPTION, 243},      {perf::CLICK_FAST_CAPTION, 99},
            {perf::CLICK_SLOW_CAPTION, 98},         {perf::CURSOR_SPEED_CAPTION, 244},
            {perf::CURSOR_SPEED_FAST_CAPTION, 99},  {perf::CURSOR_SPEED_SLOW_CAPTION, 98},
            {perf::CURSOR_ACCELERATION, 245},       {perf::REPORT_RATE_CAPTION, 250}};
        for (const auto& [name, id] : texts)
            s->SetButtonText(name, host_.Text(id));
    }
    if (TSkin* s = Page(ASSIGNMENT)) {
        s->SetButtonText(assign::KEY_CAPTION, host_.Text(TEXT_KEY_SETTING));
        RefreshButtonCaptions(-1);
    }
}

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
        const DongleProfile& p = dongle_.CurrentRecord();
        s->SetTrackPosition(perf::CLICK_TRACKBAR, PositionOfDoubleClickTime(p.DoubleClickTime));
        s->SetTrackPosition(perf::CURSOR_SPEED_TRACKBAR, PositionOfCursorSpeed(p.CursorSpeed));
        s->SetButtonDown(perf::CURSOR_ACCELERATION, p.PointerPrecision != 0);
    }
    if (Page(ASSIGNMENT))
        RefreshButtonCaptions(-1);
}

void DonglePages::RefreshModeElements()
{
    TSkin* s = Page(PERFORMANCE);
    if (!s)
        return;
    const uint8_t mode = dongle_.CurrentRecord().Mode;
    s->SetTrackPosition(perf::REPORT_RATE_TRACKBAR, ModeReportRate(mode));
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
    const TextLookup text = [this](int id) { return host_.Text(id); };
    for (int j = 0; j < DONGLE_BUTTON_COUNT; ++j)
        if (button < 0 || button == j)
            s->SetButtonText(kButtonElements[j], DescribeKeyAssignment(dongle_, j, text));
    s->SetButtonText(assign::KEY_CAPTION, host_.Text(TEXT_KEY_SETTING));
}

void DonglePages::OnDonglePerformanceClick(TSkin* s, TSkinButton* element)
{
    if (!element || !Page(PERFORMANCE) || s != Page(PERFORMANCE))
        return;
    const QString& name = element->Name;
    DongleProfile& p = dongle_.CurrentRecord();
    if (name == perf::CLICK_TRACKBAR) {
        p.DoubleClickTime = DoubleClickTimeOfPosition(element->Slider.Position);
    } else if (name == perf::CURSOR_SPEED_TRACKBAR) {
        p.CursorSpeed = CursorSpeedOfPosition(element->Slider.Position);
    } else if (name == perf::CURSOR_ACCELERATION) {
        p.PointerPrecision = element->Down ? 1 : 0;
    } else if (name == perf::REPORT_RATE_TRACKBAR) {
        p.Mode = WithReportRate(p.Mode, element->Slider.Position);
    } else {
        for (int k = 0; k < DPI_LEVEL_COUNT; ++k)
            if (name == kDpiElements[k])
                p.Mode = WithDpiLevel(p.Mode, k);
    }
}
