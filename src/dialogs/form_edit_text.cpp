// The program and text entry dialog: what a key launches or types, asked
// for on "skin_lanuch_program.ini" (with a program browser) or
// "skin_send_string.ini".
#include "dialogs/form_edit.h"

#include "devices/keyboard_profile.h"
#include "dialogs/dialog_depth.h"
#include "dialogs/dialog_host.h"
#include "dialogs/forms.h"
#include "skin/names/skin_names.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace lp = skin_names::launch_program;

// Returns 1 for OK or Enter and 2 otherwise, including when the skin fails to load. result is
// written only for 1 and only when non-null. The text is cut to ENTRY_CHARS both when shown and
// when returned.
int TFormEdit::RunTextDialog(const QString& skinFile, int mode, const QString& current, const QString& title,
                             const QString& hint, const QString& hint2, QString* result)
{
    (void)mode; // one form of the dialog so far
    DialogHost* main = Dialogs();
    DialogDepthGuard depth;
    if (main)
        main->SetProgramWatchPaused(true);
    if (!image1_)
        image1_ = new SkinView(this);
    HideEditControls(this);
    delete skin_;
    skin_ = TSkin::Create(main ? main->SkinsFolder() : QString(), skinFile, this, image1_,
                          [this](TSkin*, TSkinButton* b) { OnTextDialogClick(b); });
    int outcome = 2;
    if (skin_) {
        const QRect over = main ? main->MainWindowGeometry() : QRect();
        skin_->PlaceWindow(over.left(), over.top(), over.right() + 1, over.bottom() + 1, true, 0xFFFFFF);
        setFixedSize(image1_->size());
        if (main && !main->FontName().isEmpty())
            skin_->SetFont(main->FontName(), main->FontCharset(), false);
        skin_->SetCaption(lp::CAPTION_TITLE, title, -1, 16, 0xFFFFFF, SKIN_STYLE_BOLD, true, false, false);
        skin_->SetCaption(lp::HINT_CAPTION, hint, -1, 10, 0xFFFFFF, SKIN_STYLE_BOLD, true, true, false);
        skin_->SetCaption(lp::HINT1_CAPTION, hint2, -1, 8, 0xC0C0C0, 0, true, true, false);
        for (const auto& [name, id] : {std::pair{lp::OK, dialog_text::OK}, std::pair{lp::CANCEL, dialog_text::CANCEL}})
            skin_->SetCaption4Colors(name, DialogText(id), 0, 10, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x4B4B4B,
                                     SKIN_STYLE_BOLD, false, false, false);
        // The edit takes its font and colours from the area it covers.
        skin_->SetCaption(lp::GAMING_PATH_TO_EXECUTEABLE, QString(), -1, 10, 0xFFFFFF, 0, true, false, false);
        if (main) {
            // Enter closes the dialog with 1. Other keys return false and reach the edit.
            main->CreatePooledEdit(&textEdit_, false, this,
                                   [this](QLineEdit*, QKeyEvent* e) {
                                       if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
                                           return false;
                                       done(1); // one field: Enter confirms it
                                       return true;
                                   },
                                   nullptr, ENTRY_CHARS);
        }
        // Without an edit the dialog still runs, and OK then returns an empty string.
        if (textEdit_) {
            textEdit_->setText(current.left(ENTRY_CHARS));
            main->PlaceControlOnElementBackground(skin_, lp::GAMING_PATH_TO_EXECUTEABLE, textEdit_, 2, 2, true);
        }
        skin_->Redraw();
        outcome = exec() == 1 ? 1 : 2;
        if (outcome == 1 && result)
            *result = textEdit_ ? textEdit_->text().left(ENTRY_CHARS) : QString();
        // The pooled edit outlives this dialog, so it is hidden before the skin is deleted.
        if (textEdit_)
            textEdit_->hide();
        delete skin_;
        skin_ = nullptr;
    }
    if (main)
        main->SetProgramWatchPaused(false);
    return outcome;
}

void TFormEdit::OnTextDialogClick(TSkinButton* element)
{
    if (!element)
        return;
    const QString& name = element->Name;
    if (name == lp::OK) {
        done(1);
    } else if (name == lp::CANCEL || name == lp::EXIT) {
        done(2);
    } else if (name == lp::BROWSER && textEdit_) {
        // A set browseProgram replaces BrowseProgram, and an empty choice keeps the current text.
        const QString chosen = browseProgram ? browseProgram(textEdit_->text()) : BrowseProgram(textEdit_->text());
        if (!chosen.isEmpty())
            textEdit_->setText(chosen.left(ENTRY_CHARS));
    }
}
