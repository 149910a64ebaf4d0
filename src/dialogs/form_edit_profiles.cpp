// The profile editor: names of the five profiles and the program each is
// linked to, edited on a copy that goes back on OK or "Profile Apply".
#include "dialogs/form_edit.h"
#include "dialogs/program_browser.h"

#include "dialogs/dialog_host.h"
#include "dialogs/forms.h"
#include "dialogs/dialog_depth.h"
#include "skin/names/skin_names.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>

namespace pm = skin_names::profile_manager;

namespace {

// Profile button n and label n share index n, and clicking either selects profile n.
const char* const kProfileButtons[5] = {pm::PROFILE1, pm::PROFILE2, pm::PROFILE3, pm::PROFILE4, pm::PROFILE5};
const char* const kProfileLabels[5] = {pm::PROFILE1_1, pm::PROFILE2_1, pm::PROFILE3_1, pm::PROFILE4_1,
                                       pm::PROFILE5_1};
// Maximum lengths for the edits, also used to cut stored text.
constexpr int NAME_CHARS = 20;
constexpr int PATH_CHARS = 520;

} // namespace

// Edits work_, a copy of block. caller_ points at block so Apply and Import can write and read it
// while the dialog is open. OK replaces block at the end; a block already written by Apply stays
// as it is after Cancel.
int TFormEdit::RunProfileManager(ProfileManagerBlock& block, const QRect& place)
{
    DialogHost* main = Dialogs();
    DialogDepthGuard depth;
    if (main)
        main->SetProgramWatchPaused(true);
    caller_ = &block;
    work_ = block;
    // Clamped to 0..4; for example, 7 becomes 4 and -1 becomes 0.
    work_.selected = std::clamp(work_.selected, 0, 4);
    if (!image1_)
        image1_ = new SkinView(this);
    HideEditControls(this);
    delete skin_;
    skin_ = TSkin::Create(main ? main->SkinsFolder() : QString(), pm::FILE_NAME, this, image1_,
                          [this](TSkin*, TSkinButton* b) { OnProfileManagerClick(b); });
    int result = 2;
    if (skin_) {
        // An empty place means the main window's rect is used and true is passed to PlaceWindow;
        // otherwise the given rect is used with false.
        const QRect over = place.isEmpty() && main ? main->MainWindowGeometry() : place;
        skin_->PlaceWindow(over.left(), over.top(), over.right() + 1, over.bottom() + 1, place.isEmpty(), 0xFFFFFF);
        setFixedSize(image1_->size());
        if (main && !main->FontName().isEmpty())
            skin_->SetFont(main->FontName(), main->FontCharset(), false);
        const std::pair<const char*, int> captions[] = {
            {pm::CAPTION_TITLE, 198},        {pm::CAPTION_PROFILE_LIST, 199}, {pm::CAPTION_PROFILE_ITEM, 200},
            {pm::CAPTION_PROFILE_NAME, 201}, {pm::CAPTION_HINT_PROFILE_NAME, 201}, {pm::CAPTION_PROFILE_PATH, 202}};
        for (const auto& [name, id] : captions)
            skin_->SetCaption(name, DialogText(id), -1, 10, 0xFFFFFF, SKIN_STYLE_BOLD, true, false, false);
        skin_->MakeCheckButtons({kProfileButtons[0], kProfileButtons[1], kProfileButtons[2], kProfileButtons[3],
                                 kProfileButtons[4]},
                                0);
        for (int n = 0; n < 5; ++n) {
            skin_->SetCaption4Colors(kProfileButtons[n], QString(), -1, 10, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x4B4B4B,
                                     SKIN_STYLE_BOLD, false, false, false);
            skin_->SetCaption(kProfileLabels[n], DialogText(86) + QString::number(n + 1), 0, 10, 0x808080,
                              SKIN_STYLE_BOLD, false, false, false);
            skin_->LinkButtons(kProfileLabels[n], kProfileButtons[n], true, true, false);
        }
        const std::pair<const char*, int> buttons[] = {{pm::OK, 80}, {pm::CANCEL, 82}, {pm::PROFILE_APPLY, 81}};
        for (const auto& [name, id] : buttons)
            skin_->SetCaption4Colors(name, DialogText(id), 0, 10, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x4B4B4B,
                                     SKIN_STYLE_BOLD, false, false, false);
        // The edits take their font and colours from the areas they cover.
        for (const char* area : {pm::PROFILE_NAME, pm::GAMING_PATH_TO_EXECUTEABLE})
            skin_->SetCaption(area, QString(), -1, 10, 0xFFFFFF, 0, true, false, false);
        for (const char* name : {pm::IMPORT, pm::EXPORT})
            skin_->SetCaption4Colors(name, DialogText(name == pm::IMPORT ? 166 : 167), 0, 10, 0x808080, 0xC0C0C0,
                                     0xFFFFFF, 0x4B4B4B, SKIN_STYLE_BOLD, false, false, false);

        // Both pooled edits share OnEditKey, which tells them apart by pointer.
        if (main) {
            const auto onKey = [this](QLineEdit* edit, QKeyEvent* event) { return OnEditKey(edit, event); };
            main->CreatePooledEdit(&nameEdit_, false, this, onKey, nullptr, NAME_CHARS);
            main->CreatePooledEdit(&pathEdit_, false, this, onKey, nullptr, PATH_CHARS);
        }
        // Button texts are set first, then selecting fills the edits for the chosen profile.
        RefreshProfileButtons();
        SelectEditedProfile(work_.selected);
        skin_->Redraw();
        result = exec() == 1 ? 1 : 2;
        if (result == 1)
            block = work_;
        delete skin_;
        skin_ = nullptr;
    }
    caller_ = nullptr;
    if (main)
        main->SetProgramWatchPaused(false);
    return result;
}

void TFormEdit::RefreshProfileButtons()
{
    for (int n = 0; n < 5; ++n)
        skin_->SetButtonText(kProfileButtons[n], work_.names[static_cast<size_t>(n)]);
}

// Refilling the edits from work_ drops any text typed without Enter.
void TFormEdit::SelectEditedProfile(int profile)
{
    work_.selected = std::clamp(profile, 0, 4);
    skin_->SetButtonDown(kProfileButtons[work_.selected], true);
    FillEdits();
}

void TFormEdit::FillEdits()
{
    DialogHost* main = Dialogs();
    // Without a host or either edit, nothing is filled or placed.
    if (!main || !nameEdit_ || !pathEdit_)
        return;
    nameEdit_->setText(work_.names[static_cast<size_t>(work_.selected)]);
    pathEdit_->setText(work_.paths[static_cast<size_t>(work_.selected)]);
    main->PlaceControlOnElement(skin_, pm::PROFILE_NAME, nameEdit_, true, QEL_NO_COLOR, QEL_NO_COLOR);
    main->PlaceControlOnElement(skin_, pm::GAMING_PATH_TO_EXECUTEABLE, pathEdit_, false, QEL_NO_COLOR,
                                    QEL_NO_COLOR);
}

// Enter stores the cut text into the selected profile, and a name also renames its button. Escape
// restores the stored text. Both return true as consumed; other keys return false so the edit
// handles them.
bool TFormEdit::OnEditKey(QLineEdit* edit, QKeyEvent* event)
{
    const bool isName = edit == nameEdit_;
    QString& stored = isName ? work_.names[static_cast<size_t>(work_.selected)]
                             : work_.paths[static_cast<size_t>(work_.selected)];
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        stored = edit->text().left(isName ? NAME_CHARS : PATH_CHARS);
        if (isName)
            RefreshProfileButtons();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        edit->setText(stored);
        return true;
    }
    return false;
}

void TFormEdit::OnProfileManagerClick(TSkinButton* element)
{
    if (!element)
        return;
    const QString& name = element->Name;
    DialogHost* main = Dialogs();
    for (int n = 0; n < 5; ++n) {
        if (name == kProfileButtons[n] || name == kProfileLabels[n]) {
            // Text typed without Enter is dropped.
            SelectEditedProfile(n);
            return;
        }
    }
    if (name == pm::OK) {
        done(1);
    } else if (name == pm::CANCEL || name == pm::EXIT) {
        done(2);
    } else if (name == pm::BROWSER) {
        // A set browseProgram replaces BrowseProgram. An empty choice leaves the path unchanged,
        // and a chosen path is stored at once, unlike typed text.
        const QString chosen = browseProgram ? browseProgram(pathEdit_ ? pathEdit_->text() : QString())
                                             : BrowseProgram(pathEdit_ ? pathEdit_->text() : QString());
        if (!chosen.isEmpty() && pathEdit_) {
            pathEdit_->setText(chosen.left(PATH_CHARS));
            work_.paths[static_cast<size_t>(work_.selected)] = pathEdit_->text();
        }
    } else if (name == pm::PROFILE_APPLY && caller_ && main) {
        *caller_ = work_;
        // Runs after the edited copy has been written into the caller's block.
        main->OpenProfileManager(1);
    } else if (name == pm::IMPORT && main) {
        // After a successful import, work_ is reloaded from the caller's block, keeping the
        // selection, so unsaved edits to any profile are lost.
        if (main->ImportProfile(work_.selected) && caller_) {
            main->OpenProfileManager(-1);
            const int selected = work_.selected;
            work_ = *caller_;
            work_.selected = selected;
            RefreshProfileButtons();
            FillEdits();
        }
    } else if (name == pm::EXPORT && main) {
        main->ExportProfile(work_.selected);
    }
}

QString TFormEdit::BrowseProgram(const QString& current)
{
    return BrowseForProgram(this, current);
}
