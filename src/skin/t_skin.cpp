// Building a skin, its life on the window and the operations on the whole skin.
#include "skin/t_skin.h"

#include "platform/image_loader.h"
#include "platform/mask_region.h"
#include "platform/desktop/qel_controls.h"
#include "skin/skin_caption.h"
#include "skin/skin_definition.h"
#include "skin/skin_paint.h"
#include "skin/skin_view.h"
#include "skin/skin_window_shape.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWidget>

TSkin::TSkin(QWidget* owner, SkinView* image, OnSkinClick onClick)
    : owner_(owner), view_(image), imageGiven_(image != nullptr), onClick_(std::move(onClick)),
      hoverTimer_(std::make_unique<QTimer>()), queue_(std::make_unique<QObject>()),
      probe_(SkinInputProbe::Default()), alive_(std::make_shared<bool>(true))
{
    // The ticks end hover looks once the mouse has left. The lambda captures this; the timer is
    // owned by the skin and stopped in the destructor.
    hoverTimer_->setInterval(100);
    QObject::connect(hoverTimer_.get(), &QTimer::timeout, [this] { HoverTimerTick(); });
}

// The skin is built on the heap and deleted on any failed Build, so callers get a fully built skin
// or null. CreateOnForm passes a null view so Build makes one.
TSkin* TSkin::Create(const QString& skinFolder, const QString& definitionFile, QWidget* owner, SkinView* image,
                     OnSkinClick onClick, QPoint position, QSize clip)
{
    auto* skin = new TSkin(owner, image, std::move(onClick));
    if (!skin->Build(skinFolder, definitionFile, position, clip)) {
        delete skin;
        return nullptr;
    }
    return skin;
}

TSkin* TSkin::CreateOnForm(const QString& skinFolder, const QString& definitionFile, QWidget* owner,
                           OnSkinClick onClick, QPoint position, QSize clip)
{
    return Create(skinFolder, definitionFile, owner, nullptr, std::move(onClick), position, clip);
}

// The shared flag goes false first, so any holder of a copy of alive_ can tell the skin is gone.
// The view is detached from the skin and from the work bitmap, which dies with canvas_, because a
// given view outlives the skin. Only a view the skin made is deleted. QPointer leaves view_ null
// if the view was already destroyed.
TSkin::~TSkin()
{
    *alive_ = false;
    hoverTimer_->stop();
    if (view_) {
        view_->SetSkin(nullptr);
        view_->ShowBitmap(nullptr);
        if (!imageGiven_)
            delete view_.data();
    }
    captured_ = nullptr;
}

// The order matters. The Normal image sets the size that element rectangles are checked against,
// and the work bitmap starts as its copy. The view must exist before it is given the bitmap. A
// failure before the view is made leaves nothing on screen.
bool TSkin::Build(const QString& skinFolder, const QString& definitionFile, QPoint position, QSize clip)
{
    if (owner_)
        QelSetDoubleBuffered(owner_, true);
    const SkinDefinitionFile def = ReadSkinDefinitionFile(skinFolder, definitionFile);
    if (!def.exists)
        return false;
    canvas_.images.normal = LoadSkinImage(def.normal, clip.width(), clip.height());
    if (!canvas_.images.normal)
        return false;
    canvas_.work = canvas_.images.normal->Clone();

    if (owner_ && def.transparentColor) {
        // Where the window has this colour it is see-through: the shape is
        // cut when the window is placed (a mask file wins over it).
        transparentColor_ = def.transparentColor;
        QPalette pal = owner_->palette();
        pal.setColor(QPalette::Window, SkinQColor(*def.transparentColor));
        owner_->setPalette(pal);
        owner_->setProperty("transparentColor", static_cast<uint>(*def.transparentColor));
    }
    maskPath_ = def.mask;
    canvas_.images.LoadStates(def, clip.width(), clip.height());
    canvas_.images.LoadThumbs(def.skinFolder);

    // With a null owner the view made here has no parent and stands as its own window.
    if (!view_)
        view_ = new SkinView(owner_);
    view_->SetSkin(this);
    view_->setEnabled(true);
    view_->unsetCursor();

    AddElements(def.buttonValues, def.offsetX, def.offsetY);

    view_->ShowBitmap(canvas_.work.get());
    view_->move(position);
    view_->setVisible(true);
    return true;
}

void TSkin::AddElements(const std::vector<QString>& lines, int offsetX, int offsetY)
{
    const QelBitmap& normal = *canvas_.images.normal;
    for (const QString& value : lines) {
        const std::optional<SkinElementSpec> spec =
            MakeElementSpec(ScanButtonLine(value), offsetX, offsetY, normal.Width(), normal.Height());
        // Lines that MakeElementSpec rejects are skipped without notice.
        if (!spec)
            continue;
        auto b = std::make_unique<TSkinButton>(spec->name, spec->rect);
        b->CaptionRect = spec->captionRect;
        b->SlantLeft = spec->slantLeft;
        b->SlantRight = spec->slantRight;
        b->OneShot = spec->oneShot;
        // Captions start in the colour that stands out most from the element's middle.
        const QPoint centre = spec->rect.Centre();
        b->BackColor = normal.Pixel(centre.x(), centre.y());
        // XOR with white inverts each channel: a middle pixel 0x204080 gives text 0xDFBF7F.
        b->TextColor = b->BackColor ^ 0xFFFFFFu;
        for (SkinFontState& f : b->Fonts)
            f.color = b->TextColor;
        buttons_.push_back(std::move(b));
    }
}

SkinView* TSkin::Image() const
{
    return view_.data();
}

QWidget* TSkin::Owner() const
{
    return owner_.data();
}

// A linear search: with duplicate names the first element wins.
TSkinButton* TSkin::FindButton(const QString& name) const
{
    for (const auto& b : buttons_)
        if (b->Name == name)
            return b.get();
    return nullptr;
}

void TSkin::PaintButton(TSkinButton* button)
{
    if (!button)
        return;
    // A partner name that matches no element paints as if there were no partner.
    const TSkinButton* partner = button->PartnerName.isEmpty() ? nullptr : FindButton(button->PartnerName);
    PaintSkinButton(canvas_, *button, partner);
}

void TSkin::Present(bool force)
{
    // A forced present of a clean canvas takes the full ShowBitmap path below and repaints the
    // whole view. Only the partial path needs the view to still show this work bitmap.
    if (!force && !canvas_.dirty)
        return;
    if (view_) {
        // Only what changed goes to the screen when the change said where.
        if (canvas_.dirty && !canvas_.dirtyAnywhere && view_->Bitmap() == canvas_.work.get())
            view_->ShowBitmapArea(canvas_.dirtyArea);
        else
            view_->ShowBitmap(canvas_.work.get());
    }
    // The dirty marks are cleared even without a view, so they do not pile up.
    canvas_.ClearDirty();
}

void TSkin::Redraw(const QString& name, bool relayout)
{
    for (const auto& b : buttons_) {
        // An empty name matches every element. Present(true) repaints the view even when no
        // element was painted.
        if (!name.isEmpty() && b->Name != name)
            continue;
        if (relayout && b->AutoSize)
            LayoutSkinCaption(canvas_, *b, b->Caption);
        PaintButton(b.get());
    }
    Present(true);
}

void TSkin::SetFont(const QString& fontName, int charset, bool redraw)
{
    bool changed = false;
    if (!fontName.isEmpty() && fontName != canvas_.fontName) {
        canvas_.fontName = fontName;
        changed = true;
    }
    if (charset != canvas_.charset) {
        canvas_.charset = charset;
        changed = true;
    }
    // Relayout is asked for because a new font changes the sizes of auto-sized captions.
    if (changed && redraw)
        Redraw(QString(), true);
}

void TSkin::ResetMouse()
{
    // An inactive window with the button up: UpdatePart treats that as the mouse being off every
    // part, so hover and press end and armed parts are disarmed.
    HandleMouse(0, 0, false, false);
}

void TSkin::BringToFront()
{
    if (view_)
        view_->raise();
}

bool TSkin::PlaceWindow(int left, int top, int right, int bottom, bool centre, QelColor maskColor)
{
    QWidget* window = owner_ ? owner_->window() : nullptr;
    if (!window)
        return false;
    const SkinRect area{left, top, right, bottom};
    // An empty rectangle leaves the window's geometry alone; only the shape is set again.
    if (view_ && !area.IsEmpty()) {
        const int w = view_->width();
        const int h = view_->height();
        if (centre) {
            // A rectangle of 0,0,800,600 and a 300x200 view give left 250 and top 200.
            left += (area.Width() - w) / 2;
            top += (area.Height() - h) / 2;
        }
        const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        const QSize screenSize = screen ? screen->geometry().size() : QSize(w, h);
        if (left + w > screenSize.width())
            left = screenSize.width() - w;
        if (top + h > screenSize.height())
            top = screenSize.height() - h;
        // The window is first pulled back so its right and bottom edges fit the screen. It is then
        // clamped at 0, so one larger than the screen keeps its top-left corner visible.
        window->setGeometry(std::max(left, 0), std::max(top, 0), w, h);
    }
    // The view's place in the window moves the key-colour region to where the picture actually
    // lies.
    const QPoint offset = view_ ? view_->mapTo(window, QPoint(0, 0)) : QPoint();
    return ApplySkinWindowShape(window, maskPath_, maskColor, transparentColor_, canvas_.work.get(), offset);
}

int SkinIndexOf(const QString& name, const QStringList& names)
{
    // indexOf gives -1 when the name is absent; the cast narrows Qt's size type to int.
    return static_cast<int>(names.indexOf(name));
}
