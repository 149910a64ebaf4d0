/*
 * Lays native widgets over skin elements. PlaceControlOnElement looks up the element, takes its
 * caption font and colours, and converts the caption rectangle from skin-image coordinates into
 * the control's parent coordinates. It then hands the result to PlaceControl, which sets geometry,
 * palette and font and shows the control in front. PlaceControlOnElementBackground first samples
 * the skin's normal image to get the back colour. Palette and font are reset only when they
 * differ, so placing a control again leaves unchanged settings alone.
 */
#include "app/services/control_placement.h"

#include "skin/color_panel.h"
#include "skin/color_track_bar.h"
#include "platform/desktop/qel_controls.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace {

QColor ToQColor(QelColor c)
{
    return QColor(QelRed(c), QelGreen(c), QelBlue(c));
}

// Only these kinds take the back colour; other controls keep their own background.
bool TakesBackColor(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const ColorPanel*>(w) || qobject_cast<const ColorTrackBar*>(w);
}

// A point of the skin image in the coordinates of the control's parent (or
// of the screen for a control without one).
QPoint FromImage(const QWidget* image, const QWidget* control, QPoint p)
{
    // Without an image the point is taken as already in the right coordinates.
    if (!image)
        return p;
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return image->mapToGlobal(p);
    if (parent == image)
        return p;
    // The control is a sibling of the image, so the point shifts by the image's position: an image
    // at (10,20) maps (5,5) to (15,25).
    if (parent == image->parentWidget())
        return p + image->pos();
    if (parent->isAncestorOf(image))
        return image->mapTo(parent, p);
    // Any other relation between the two widgets goes through screen coordinates.
    return parent->mapFromGlobal(image->mapToGlobal(p));
}

void SetPaletteColor(QWidget* control, std::initializer_list<QPalette::ColorRole> roles, QelColor color)
{
    const QColor c = ToQColor(color);
    QPalette pal = control->palette();
    bool changed = false;
    for (QPalette::ColorRole role : roles) {
        // Only roles whose colour really differs count, so setPalette runs only on a change.
        if (pal.color(role) != c) {
            pal.setColor(role, c);
            changed = true;
        }
    }
    if (changed)
        control->setPalette(pal);
}

} // namespace

void PlaceControl(const QRect& rect, QWidget* control, bool focus, QelColor fontColor, QelColor backColor)
{
    if (!control)
        return;
    control->setGeometry(rect);
    if (fontColor != QEL_NO_COLOR)
        SetPaletteColor(control, {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}, fontColor);
    // The antialiasing preference is set once and then kept across placements.
    if (!(control->font().styleStrategy() & QFont::PreferAntialias)) {
        QFont f = control->font();
        f.setStyleStrategy(QFont::PreferAntialias);
        control->setFont(f);
    }
    if (backColor != QEL_NO_COLOR && TakesBackColor(control))
        SetPaletteColor(control, {QPalette::Base, QPalette::Window}, backColor);
    // A 200x20 rectangle gives a horizontal bar and a 20x200 one a vertical bar.
    if (auto* bar = qobject_cast<ColorTrackBar*>(control))
        bar->SetOrientation(rect.width() > rect.height() ? Qt::Horizontal : Qt::Vertical);
    control->show();
    control->raise();
    if (focus)
        QelFocusControl(control);
}

bool PlaceControlOnElement(TSkin* skin, const QString& name, QWidget* control, bool focus, QelColor fontColor,
                           QelColor backColor, const QString& fontFamily)
{
    if (!control)
        return false;
    TSkinButton* b = skin ? skin->FindButton(name) : nullptr;
    if (!b) {
        control->hide();
        return false;
    }
    const SkinFontState& caption = b->Fonts[SKIN_FONT_NORMAL];
    // Only QEL_NO_COLOR is replaced; a colour passed in wins over the element's.
    if (fontColor == QEL_NO_COLOR)
        fontColor = caption.color;
    if (backColor == QEL_NO_COLOR)
        backColor = b->BackColor;
    skin->SetButtonEnabled(name, false);

    QFont font = control->font();
    const QFont wanted = MakeSkinFont(fontFamily.isEmpty() ? skin->FontName() : fontFamily, caption);
    // Family and pixel size are assigned only when they differ from the wanted font; bold, italic,
    // underline and strike-out are copied outright.
    if (font.family() != wanted.family())
        font.setFamily(wanted.family());
    if (font.pixelSize() != wanted.pixelSize())
        font.setPixelSize(wanted.pixelSize());
    font.setBold(wanted.bold());
    font.setItalic(wanted.italic());
    font.setUnderline(wanted.underline());
    font.setStrikeOut(wanted.strikeOut());
    if (font != control->font())
        control->setFont(font);

    const QPoint topLeft = FromImage(skin->Image(), control, QPoint(b->CaptionRect.left, b->CaptionRect.top));
    QRect rect(topLeft, QSize(b->CaptionRect.Width(), b->CaptionRect.Height()));
    if (qobject_cast<QLineEdit*>(control)) {
        // An edit is one line high; a taller one would show its text at the top.
        const int textHeight = QFontMetrics(font).height();
        // The line is centred vertically: a 40-pixel rectangle with a 16-pixel text line starts 12
        // pixels lower.
        rect = QRect(rect.left(), rect.top() + (rect.height() - textHeight) / 2, rect.width(), textHeight);
        // Edits always take the caption colour, overriding any fontColor passed in.
        fontColor = caption.color;
    }
    PlaceControl(rect, control, focus, fontColor, backColor);
    return true;
}

bool PlaceControlOnElementBackground(TSkin* skin, const QString& name, QWidget* control, int x, int y, bool focus,
                                     const QString& fontFamily)
{
    if (!control)
        return false;
    TSkinButton* b = skin ? skin->FindButton(name) : nullptr;
    const QelBitmap* normal = skin ? skin->Images().normal.get() : nullptr;
    if (!b || !normal) {
        control->hide();
        return false;
    }
    // x and y are offsets from the element's base rectangle. The pixel there becomes the back
    // colour, and the font colour falls back to the caption's.
    const QelColor back = normal->Pixel(b->BaseRect.left + x, b->BaseRect.top + y);
    return PlaceControlOnElement(skin, name, control, focus, QEL_NO_COLOR, back, fontFamily);
}
