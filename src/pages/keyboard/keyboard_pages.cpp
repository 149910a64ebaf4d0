// The keyboard's three pages and its LED picture: building them, their
// texts, and which page is shown.
#include "pages/keyboard/keyboard_pages.h"

#include "devices/device_5126.h"
#include "devices/keyboard_effects.h"
#include "pages/keyboard/keyboard_page_style.h"
#include "pages/page_host.h"
#include "skin/names/skin_names.h"
#include "skin/skin_definition.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>

#include <functional>

namespace perf = skin_names::v618_performance;
namespace back = skin_names::v618_backlight;
namespace assign = skin_names::v618_assignment;
namespace pic = skin_names::v618_keyboard;

using namespace keyboard_page_style;

namespace {

// The order gives the page numbers used throughout: 0 performance, 1 backlight, 2 assignment.
const std::array<const char*, KeyboardPages::PAGE_COUNT> kPageFiles = {perf::FILE_NAME, back::FILE_NAME,
                                                                         assign::FILE_NAME};

void Heading(TSkin* s, const char* name)
{
    // Headings use size 12 in white, and minor captions use size 10 in grey. The text itself is
    // set later by RefreshPageTexts.
    s->SetCaption(name, QString(), -1, 12, WHITE, 0, true, false, false);
}

void Minor(TSkin* s, const char* name, int alignment = 0)
{
    s->SetCaption(name, QString(), alignment, 10, GREY, 0, true, false, false);
}

// Tells the pages when their window is shown, hidden, minimised, restored,
// activated or deactivated.
class WindowWatch : public QObject {
public:
    explicit WindowWatch(std::function<void()> changed) : changed_(std::move(changed)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate: changed_(); break;
        default: break;
        }
        // Returning false lets every event go on to the window as usual.
        return false;
    }

private:
    std::function<void()> changed_;
};

} // namespace

KeyboardPages::KeyboardPages(TClassDevice5126& keyboard, PageHost& host, QWidget* owner)
    : keyboard_(keyboard), host_(host), owner_(owner)
{
    // The picture is polled every 50 ms, but only while polling is wanted and the window allows
    // it.
    ledTimer_.setInterval(50);
    QObject::connect(&ledTimer_, &QTimer::timeout, [this] { LedTimerTick(); });
    if (owner_) {
        // Watching the top-level window lets each show, hide, minimise or activation start or stop
        // polling through UpdatePolling.
        windowWatch_ = std::make_unique<WindowWatch>([this] { UpdatePolling(); });
        owner_->window()->installEventFilter(windowWatch_.get());
    }
}

void KeyboardPages::StartPolling()
{
    pollingWanted_ = true;
    UpdatePolling();
}

void KeyboardPages::StopPolling()
{
    pollingWanted_ = false;
    ledTimer_.stop();
}

bool KeyboardPages::WindowLetsPoll() const
{
    const QWidget* window = owner_ ? owner_->window() : nullptr;
    // Without an owner there is no window, so polling never runs.
    return window && window->isVisible() && !window->isMinimized() && window->isActiveWindow();
}

void KeyboardPages::UpdatePolling()
{
    // The timer runs only while both the caller wants polling and the window is visible, not
    // minimised and active.
    if (!pollingWanted_ || !WindowLetsPoll()) {
        ledTimer_.stop();
        return;
    }
    // An already running timer is left as it is, so a burst of window events does not restart it.
    if (ledTimer_.isActive())
        return;
    ledTimer_.start();
    // Back in view: what the keyboard shows now, not what it showed when
    // the window was left. A refresh that cannot run now waits for the tick.
    QTimer::singleShot(0, &ledTimer_, [this] {
        if (ledTimer_.isActive())
            LedTimerTick();
    });
}

KeyboardPages::~KeyboardPages()
{
    // The filter is removed before windowWatch_ is destroyed with the other members, so the window
    // never calls a deleted filter.
    if (owner_ && windowWatch_)
        owner_->window()->removeEventFilter(windowWatch_.get());
    // Free stops polling and drops the pages and picture. After that the menu and the test edit
    // are deleted, since the pages do not own them.
    Free();
    delete effectMenu_;
    delete repeatTestEdit_;
}

bool KeyboardPages::Build(const QString& skinFolder, int left, int top)
{
    // The menu and the test edit are made once and survive rebuilds, unlike the pages that Free
    // drops next.
    if (!effectMenu_)
        effectMenu_ = new QMenu(owner_);
    if (!repeatTestEdit_) {
        repeatTestEdit_ = new QLineEdit(owner_);
        repeatTestEdit_->setFrame(false);
        repeatTestEdit_->hide();
    }
    Free();

    if (!deferred_.LayOut(skinFolder, kPageFiles, left, top))
        return false;
    // Only the shown page is built now; an out-of-range current page falls back to 0. With refresh
    // false, no font, texts or values are applied here, unlike pages built later through
    // EnsurePage.
    const int first = keyboard_.CurrentPage >= 0 && keyboard_.CurrentPage < PAGE_COUNT ? keyboard_.CurrentPage : 0;
    return MakePage(first, false) != nullptr;
}

TSkin* KeyboardPages::EnsurePage(int page)
{
    return MakePage(page, true);
}

TSkin* KeyboardPages::MakePage(int i, bool refresh)
{
    if (TSkin* s = Page(i))
        return s;
    // MayBuild is false for numbers with no laid-out page, and between Free and the next Build.
    if (!deferred_.MayBuild(i))
        return nullptr;
    // Each page's clicks go to its own handler, indexed in the same order as kPageFiles.
    const OnSkinClick handlers[PAGE_COUNT] = {
        [this](TSkin* s, TSkinButton* b) { OnPerformanceClick(s, b); },
        [this](TSkin* s, TSkinButton* b) { OnBacklightClick(s, b); },
        [this](TSkin* s, TSkinButton* b) { OnAssignmentClick(s, b); },
    };
    auto& slot = pages_[static_cast<size_t>(i)];
    slot = deferred_.Create(i, kPageFiles, owner_, handlers[i]);
    TSkin* s = slot.get();
    if (!s)
        return nullptr;
    // A new view lies on top of its siblings: until it is brought to the
    // front it goes under the page shown now.
    for (int k = 0; k < PAGE_COUNT; ++k)
        if (TSkin* shown = Page(k); shown && k != i && k == keyboard_.CurrentPage && shown->Image())
            s->Image()->stackUnder(shown->Image());
    // A page built while the pages are hidden starts hidden, so building on demand never shows it
    // early.
    if (!deferred_.Visible())
        s->Image()->setVisible(false);
    switch (i) {
    case 0: BuildPerformancePage(s); break;
    case 1: BuildBacklightPage(s); break;
    default: BuildAssignmentPage(s); break;
    }
    // The picture is made along with whichever page is built first. BuildPicture reads its place
    // from the backlight page or its definition.
    if (!picture_)
        BuildPicture();
    // Pages built on demand get the font, texts and values current at that moment, since they
    // missed the earlier SetFont and refresh calls.
    if (refresh) {
        deferred_.ApplyFont(s);
        RefreshPageTexts(i);
        RefreshPageValues(i);
    }
    return s;
}

void KeyboardPages::Free()
{
    // Polling stops before the picture is reset, so no tick reaches a deleted picture.
    pollingWanted_ = false;
    ledTimer_.stop();
    picture_.reset();
    for (auto& page : pages_)
        page.reset();
    // Clearing the layout makes HasPage false for unbuilt pages until the next Build.
    deferred_.Clear();
}

TSkin* KeyboardPages::Page(int page) const
{
    return page >= 0 && page < PAGE_COUNT ? pages_[static_cast<size_t>(page)].get() : nullptr;
}

bool KeyboardPages::HasPage(int page) const
{
    // A page counts as present when it is built or can still be built from the layout.
    return Page(page) || deferred_.MayBuild(page);
}

void KeyboardPages::BringToFront(int page)
{
    // Bringing a page forward builds it first when needed; a page that cannot be built is ignored.
    if (TSkin* s = EnsurePage(page))
        s->BringToFront();
}

void KeyboardPages::SetVisible(bool visible)
{
    // The layout keeps the visibility for pages built later, which read it in MakePage and
    // BuildPicture.
    deferred_.SetVisible(visible);
    for (auto& page : pages_)
        if (page && page->Image())
            page->Image()->setVisible(visible);
    if (picture_ && picture_->Image())
        picture_->Image()->setVisible(visible);
    // Hiding stops polling and hides the colour controls and test edit. Showing again does not
    // restart polling; that needs StartPolling.
    if (!visible) {
        StopPolling();
        PlaceColorControls(false);
        if (repeatTestEdit_)
            repeatTestEdit_->hide();
    }
}

void KeyboardPages::ResetMouse()
{
    for (auto& page : pages_)
        if (page)
            page->ResetMouse();
}

void KeyboardPages::SetFont(const QString& fontName, int charset)
{
    // The layout keeps the font so MakePage can apply it to pages built later.
    deferred_.SetFont(fontName, charset);
    for (auto& page : pages_)
        if (page)
            page->SetFont(fontName, charset);
}

void KeyboardPages::BuildPerformancePage(TSkin* s)
{
    Heading(s, perf::KEY_MODE_CAPTION);
    Minor(s, perf::KEY_STD_MODE_CAPTION);
    Minor(s, perf::KEY_GAME_MODE_CAPTION);
    Heading(s, perf::REPEAT_DELAY_CAPTION);
    Minor(s, perf::SLOW_CAPTION);
    Minor(s, perf::FAST_CAPTION);
    Heading(s, perf::REPEAT_SPEED_CAPTION);
    Minor(s, perf::REPEAT_SPEED_SLOW_CAPTION);
    Minor(s, perf::REPEAT_SPEED_FAST_CAPTION);
    s->SetCaption(perf::TEST_REPEAT_CAPTION, QString(), -1, 10, GREY, 0, true, false, false);
    // Standard and game mode are made as one group of check buttons; the click handler reads them
    // by name.
    s->MakeCheckButtons({perf::KEY_STD_MODE, perf::KEY_GAME_MODE}, 0);
    for (const char* name : {perf::KEY_STD_MODE, perf::KEY_GAME_MODE})
        s->SetCaption4Colors(name, QString(), -1, 10, GREY, LIGHT_GREY, WHITE, DARK_GREY, 0, false, false, false);
    // The ranges 0..3 and 0..31 are the positions that the captions in RefreshRepeatCaptions turn
    // into seconds and rates.
    s->MakeTrackBar(perf::REPEAT_DELAY, 0, 3, 0, false, true, false, {}, false);
    s->MakeTrackBar(perf::REPEAT_SPEED, 0, 31, 0, false, true, false, {}, false);
}

void KeyboardPages::BuildBacklightPage(TSkin* s)
{
    Heading(s, back::BACKLIGHT_EFFECT_CAPTION);
    for (const char* name : {back::LIGHTEFFECT, back::LIGHTEFFECT_USERMODE, back::LIGHTEFFECT_BREATHMODE}) {
        s->MakeCheckButton(name, -1, false);
        s->SetCaption3Colors(name, QString(), -1, 12, GREY, LIGHT_GREY, WHITE, 0, false, false, false);
    }
    // The keyboard has no user-defined lighting to switch to: the switch
    // stays off and looks it, instead of turning on to no effect.
    s->SetButtonEnabled(back::LIGHTEFFECT_USERMODE, false);
    s->SetCaption(back::BACKLIGHT_EFFECT_USERMODE, QString(), -1, 10, GREY, 0, true, false, false);
    s->SetCaption3Colors(back::BACKLIGHT_EFFECT, QString(), -1, 12, GREY, LIGHT_GREY, RED, 0, false, false, false);
    FillEffectMenu();

    Heading(s, back::BASIC_COLOR_CAPTION);
    const char* boxes[8] = {back::BASIC_COLOR1, back::BASIC_COLOR2, back::BASIC_COLOR3, back::BASIC_COLOR4,
                            back::BASIC_COLOR5, back::BASIC_COLOR6, back::BASIC_COLOR7, back::BASIC_COLOR8};
    for (int i = 0; i < 8; ++i) {
        s->MakeCheckButton(boxes[i], -1, false);
        // The eight swatches are check buttons so the current one can be shown down, and colour
        // boxes filled with BasicColor(i).
        s->MakeColorBox(boxes[i], false);
        s->SetButtonColor(boxes[i], BasicColor(i), 100, false);
    }
    const std::pair<const char*, const char*> rgbCaptions[3] = {
        {back::COLOR_PREVIEW_R_CAPTION, "R:"}, {back::COLOR_PREVIEW_G_CAPTION, "G:"}, {back::COLOR_PREVIEW_B_CAPTION, "B:"}};
    for (const auto& [name, text] : rgbCaptions)
        s->SetCaption(name, QString::fromLatin1(text), 1, 10, GREY, 0, true, false, false);
    s->SetCaption(back::COLOR_PREVIEW_CAPTION, QString(), -1, 10, GREY, 0, true, false, false);
    s->MakeColorBox(back::COLOR_PREVIEW, false);
    s->SetButtonEnabled(back::COLOR_PREVIEW, false);
    for (const char* name : {back::COLOR_PREVIEW_R, back::COLOR_PREVIEW_G, back::COLOR_PREVIEW_B}) {
        s->SetCaption(name, QString(), 0, 10, GREY, 0, false, false, false);
        // The spins run 0..255, one per channel of the preview colour.
        s->MakeSpinButton(name, 0, 255, 0, true, QString());
    }
    Heading(s, back::BRIGHTNESS_CAPTION);
    Minor(s, back::BRIGHTNESS_DARK_CAPTION);
    Minor(s, back::BRIGHTNESS_LIGHT_CAPTION);
    // Brightness and speed both have positions 0..5, stored directly as bytes by OnBacklightClick.
    s->MakeTrackBar(back::BRIGHTNESS, 0, 5, 0, false, true, false, {}, false);
    Heading(s, back::SPEED_CAPTION);
    Minor(s, back::SPEED_SLOW_CAPTION);
    Minor(s, back::SPEED_FAST_CAPTION);
    s->MakeTrackBar(back::SPEED, 0, 5, 0, false, true, false, {}, false);
    // Real Qt controls from the picker are placed over these elements, so the skin's own elements
    // take no clicks.
    s->SetButtonsEnabled({back::COLOR_SELECT_PANEL, back::COLOR_SELECT_PANEL1, back::COLOR_PREVIEW_EDIT_R,
                          back::COLOR_PREVIEW_EDIT_G, back::COLOR_PREVIEW_EDIT_B},
                         false);

    // The LED picture stands in for this element.
    s->SetButtonVisible(back::KEYBOARD_POS, false);
}

void KeyboardPages::BuildPicture()
{
    // The picture sits at the backlight page's "Keyboard Pos", over every
    // page, and takes no clicks. Its place is read from the page's
    // definition, so the page need not be built for it.
    std::optional<QPoint> pos;
    // A built backlight page gives its element's rectangle. Otherwise the place is read from the
    // page's definition file.
    if (TSkin* backlight = Page(1)) {
        if (TSkinButton* b = backlight->FindButton(back::KEYBOARD_POS))
            pos = QPoint(b->BaseRect.left, b->BaseRect.top);
    } else {
        pos = SkinElementTopLeft(ReadSkinDefinitionFile(deferred_.Folder(), QLatin1String(back::FILE_NAME)),
                                 QLatin1String(back::KEYBOARD_POS));
    }
    if (!pos)
        return;
    // The position is relative to the layout's origin, so the picture lines up with the pages.
    picture_.reset(TSkin::CreateOnForm(deferred_.Folder(), pic::FILE_NAME, owner_, nullptr, deferred_.Origin() + *pos));
    if (!picture_)
        return;
    if (!deferred_.Visible())
        picture_->Image()->setVisible(false);
    picture_->RubberBandMode = true;
    picture_->RubberBandEnabled = false;
    picture_->DragWindow = false;
    // Every picture element becomes a colour mask and starts hidden; RefreshLedPicture sets their
    // colours.
    for (const char* name : pic::ALL_NAMES) {
        picture_->MakeColorMask(name, 0, 100);
        picture_->SetButtonVisible(name, false);
    }
}

void KeyboardPages::BuildAssignmentPage(TSkin* s)
{
    Heading(s, assign::MACRO_BUTTON_CAPTION);
    Heading(s, assign::G_MODE_FUNCTION_CAPTION);
    Minor(s, assign::G_MODE_ON_CAPTION);
    Minor(s, assign::G_MODE_OFF_CAPTION);
    s->MakeCheckButtons({assign::G_MODE_ON, assign::G_MODE_OFF}, 0);
    for (const char* name : {assign::G_MODE_ON, assign::G_MODE_OFF})
        s->SetCaption4Colors(name, QString(), 0, 10, GREY, LIGHT_GREY, WHITE, DARK_GREY, 0, false, false, false);
    for (const char* name : {assign::G_MODE_OPTION_DIS_ALT_TAB, assign::G_MODE_OPTION_DIS_ALT_F4,
                             assign::G_MODE_OPTION_DIS_SHIFT_TAB, assign::G_MODE_OPTION_SWAP_WASD}) {
        s->MakeCheckButton(name, -1, false);
        s->SetCaption3Colors(name, QString(), -1, 10, GREY, LIGHT_GREY, WHITE, 0, false, false, false);
    }
    s->MakeCheckButton(assign::G_MODE_OPTION_DIS_WIN, -1, false);
    // The Windows-key option gets a white caption and is set down here.
    s->SetCaption(assign::G_MODE_OPTION_DIS_WIN, QString(), -1, 10, WHITE, 0, false, false, false);
    s->SetButtonDown(assign::G_MODE_OPTION_DIS_WIN, true);
}

void KeyboardPages::FillEffectMenu()
{
    if (!effectMenu_)
        return;
    // The menu is cleared first, because it is filled again each time the texts are refreshed,
    // which would otherwise add every effect twice.
    effectMenu_->clear();
    // Each item's data holds its effect code, which RefreshBacklightPage matches to find the
    // caption.
    for (const KeyboardEffect& e : KEYBOARD_EFFECTS)
        effectMenu_->addAction(host_.Text(e.textId))->setData(e.code);
}

void KeyboardPages::RefreshTexts()
{
    for (int i = 0; i < PAGE_COUNT; ++i)
        RefreshPageTexts(i);
}

void KeyboardPages::RefreshPageTexts(int page)
{
    if (TSkin* s = page == 0 ? Page(0) : nullptr) {
        const std::pair<const char*, int> texts[] = {
            {perf::KEY_MODE_CAPTION, 94},  {perf::KEY_STD_MODE_CAPTION, 252}, {perf::KEY_GAME_MODE_CAPTION, 97},
            {perf::KEY_STD_MODE, 252},     {perf::KEY_GAME_MODE, 97},         {perf::SLOW_CAPTION, 98},
            {perf::FAST_CAPTION, 99},      {perf::REPEAT_SPEED_SLOW_CAPTION, 98},
            {perf::REPEAT_SPEED_FAST_CAPTION, 99}, {perf::TEST_REPEAT_CAPTION, 85}};
        for (const auto& [name, id] : texts)
            s->SetButtonText(name, host_.Text(id));
        // The repeat captions start with Text(95) and Text(100), so they are rebuilt when the
        // language changes.
        RefreshRepeatCaptions();
    }
    if (TSkin* s = page == 1 ? Page(1) : nullptr) {
        s->SetButtonText(back::LIGHTEFFECT, host_.Text(110));
        s->SetButtonText(back::LIGHTEFFECT_USERMODE, host_.Text(133));
        s->SetButtonText(back::LIGHTEFFECT_BREATHMODE, host_.Text(128));
        FillEffectMenu();
        const int effect = keyboard_.CurrentBlock()[SB_EFFECT];
        QString caption;
        // The effect caption is looked up in the effect table itself. It stays empty for a code
        // the table lacks.
        for (const KeyboardEffect& e : KEYBOARD_EFFECTS)
            if (e.code == effect)
                caption = host_.Text(e.textId);
        s->SetButtonText(back::BACKLIGHT_EFFECT, caption);
        const std::pair<const char*, int> texts[] = {
            {back::BASIC_COLOR_CAPTION, 109},    {back::BACKLIGHT_EFFECT_CAPTION, 110},
            {back::BRIGHTNESS_CAPTION, 111},     {back::BRIGHTNESS_DARK_CAPTION, 112},
            {back::BRIGHTNESS_LIGHT_CAPTION, 113}, {back::SPEED_CAPTION, 114},
            {back::SPEED_SLOW_CAPTION, 98},      {back::SPEED_FAST_CAPTION, 99},
            {back::COLOR_PREVIEW_CAPTION, 115}};
        for (const auto& [name, id] : texts)
            s->SetButtonText(name, host_.Text(id));
    }
    if (TSkin* s = page == 2 ? Page(2) : nullptr) {
        const std::pair<const char*, int> texts[] = {
            {assign::MACRO_BUTTON_CAPTION, 116},      {assign::G_MODE_ON_CAPTION, 117},
            {assign::G_MODE_OFF_CAPTION, 118},        {assign::G_MODE_FUNCTION_CAPTION, 119},
            {assign::G_MODE_ON, 117},                 {assign::G_MODE_OFF, 118},
            {assign::G_MODE_OPTION_DIS_ALT_TAB, 120}, {assign::G_MODE_OPTION_DIS_ALT_F4, 121},
            {assign::G_MODE_OPTION_DIS_SHIFT_TAB, 122}, {assign::G_MODE_OPTION_DIS_WIN, 123},
            {assign::G_MODE_OPTION_SWAP_WASD, 176}};
        for (const auto& [name, id] : texts)
            s->SetButtonText(name, host_.Text(id));
    }
}

void KeyboardPages::PageShown(int i)
{
    // The repeat test edit is emptied and placed on page 0 each time that page is shown.
    if (i == 0 && Page(0) && repeatTestEdit_) {
        repeatTestEdit_->clear();
        host_.PlaceControlOnElement(Page(0), perf::REPEAT_DELAY_TEST, repeatTestEdit_, true, QEL_NO_COLOR,
                                    QEL_NO_COLOR);
    } else if (i == 1) {
        // Showing the backlight page places or hides the colour controls to match the current
        // effect.
        RefreshBacklightPage();
    }
    // The LED picture is raised over whichever page is now in front.
    if (i >= 0 && i < PAGE_COUNT && picture_)
        picture_->BringToFront();
}

void KeyboardPages::RestartPolling()
{
    // Starting an active timer again postpones its next tick by a full 50 ms. A stopped timer
    // stays stopped.
    if (ledTimer_.isActive())
        ledTimer_.start();
}
