/*
 * Shows a modal skinned message box with a title, a message and a third line, and returns 1 for
 * "Ok" and 2 otherwise. The window registers itself in the forms registry when constructed and
 * unregisters after freeing its skin when destroyed. Each call builds the skin from the host's
 * skins folder, places it over the main window, fills the captions, runs the modal loop and then
 * deletes the skin, so skin_ is non-null only while a box is on screen.
 */
#include "dialogs/form_hint.h"

#include "dialogs/dialog_host.h"
#include "dialogs/forms.h"
#include "dialogs/dialog_depth.h"
#include "dialogs/program_watch_pause.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

TFormHint::TFormHint(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setWindowTitle(QStringLiteral("FormHint"));
    image1_ = new SkinView(this);
    HideEditControls(this);
    SetFormHint(this, true);
}

TFormHint::~TFormHint()
{
    delete skin_;
    SetFormHint(this, false);
}

int TFormHint::ShowSkinMessage(const QString& skinFile, const QString& message, const QString& title,
                               const QString& thirdLine)
{
    // Both guards live until the function returns, so their effect spans the whole modal loop.
    DialogDepthGuard depth;
    ProgramWatchPause pause;
    HideEditControls(this);
    // Drops any skin left from an earlier call; deleting a null pointer does nothing.
    delete skin_;
    skin_ = nullptr;
    DialogHost* host = Dialogs();
    const QString folder = host ? host->SkinsFolder() : QString();
    // A null element is ignored, "Ok" ends the box with 1, "Cancel" or "Exit" with 2, and any
    // other element leaves it open.
    skin_ = TSkin::Create(folder, skinFile, this, image1_, [this](TSkin*, TSkinButton* b) {
        if (!b)
            return;
        if (b->Name == QLatin1String("Ok"))
            done(1);
        else if (b->Name == QLatin1String("Cancel") || b->Name == QLatin1String("Exit"))
            done(2);
    });
    // No skin means the box is never shown and the caller sees the cancel result.
    if (!skin_)
        return 2;
    const QRect over = host ? host->MainWindowGeometry() : QRect();
    // QRect edges are inclusive, so adding 1 gives exclusive ones: a main window at x 0 and 800
    // wide has right() 799 and is passed as 800. Without a host an empty rectangle is passed.
    skin_->PlaceWindow(over.left(), over.top(), over.right() + 1, over.bottom() + 1, true, 0xFFFFFF);
    setFixedSize(image1_->size());
    if (host && !host->FontName().isEmpty())
        skin_->SetFont(host->FontName(), host->FontCharset(), false);
    skin_->SetCaption("Caption Title", title.isEmpty() ? DialogText(136) : title, 0, 16, 0xFFFFFF, 1, true, false,
                      true);
    skin_->SetCaption("Caption Message", message, -1, 12, 0xFFFFFF, 1, true, true, true);
    skin_->SetCaption("Caption Message1", thirdLine, 0, 8, 0xFFFFFF, 0, true, true, true);
    skin_->SetCaption4Colors("Ok", DialogText(80), 0, 10, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x4B4B4B, 1, false, false,
                             false);
    skin_->SetCaption4Colors("Cancel", DialogText(82), 0, 10, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x4B4B4B, 1, false, false,
                             false);
    skin_->Redraw();
    // Any other exec result, such as the 0 that Esc's reject gives, is reported as 2.
    const int result = exec() == 1 ? 1 : 2;
    delete skin_;
    skin_ = nullptr;
    return result;
}
