/*
 * Draws each list row as one finished image. The skin's picture goes under the row, then the row's
 * text, and in a step list its number and its device and action icons; a selected row is then
 * blended toward a fixed tint and a focused one gets a dotted frame. The delegate only asks the
 * list for that image and its fixed height, so every drawing rule sits in RowImage. paintEvent
 * lays the skin under the whole viewport first, so the space below the last row matches the rows.
 * Right clicks are handled here, not by the base list, so that they can pick the row and report
 * where a menu belongs.
 */
#include "dialogs/macro/skin_list.h"

#include "dialogs/macro/step_rows.h"
#include "platform/desktop/bitmap_view.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Gap between a text column's left edge and its text; the text's width shrinks by the same amount.
constexpr int TEXT_INSET = 4;
// Colour that selected rows are blended toward in TintSelected.
const QColor kSelectionTint(166, 202, 240);

class SkinListDelegate : public QStyledItemDelegate {
public:
    explicit SkinListDelegate(SkinList* list) : QStyledItemDelegate(list), list_(list) {}

    // The style's own drawing is never used: the row, its tint and its focus frame all come from
    // the list's RowImage.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // Only the current row draws the focus frame, even if the state says the view has focus.
        const bool focused = (option.state & QStyle::State_HasFocus) && list_->currentRow() == index.row();
        painter->drawImage(option.rect.topLeft(), list_->RowImage(index.row(), selected, focused));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Every row is the list's fixed height, matching the uniform item sizes set in the
        // constructor.
        return {option.rect.width(), list_->RowHeight()};
    }

private:
    SkinList* list_;
};

// Skips the icon when it is missing or larger than its column or the row. Example: a 40-wide
// column at left 100 with a 16-wide icon in a 20-high row puts it at (112, 2).
void DrawCentred(QPainter& p, const QelBitmap* icon, const SkinListColumn& column, int rowHeight)
{
    if (!icon || column.width < icon->Width() || rowHeight < icon->Height())
        return;
    const QPoint at(column.left + (column.width - icon->Width()) / 2, (rowHeight - icon->Height()) / 2);
    p.drawImage(at, QelBitmapConstView(*icon));
}

// Pictures: keyboard, mouse, delay.
size_t DeviceIcon(StepRowType type)
{
    switch (type) {
    case STEP_ROW_MOUSE_PRESS:
    case STEP_ROW_MOUSE_RELEASE: return 1;
    case STEP_ROW_DELAY: return 2;
    default: return 0;
    }
}

// Pictures: down, up, delay.
size_t ActionIcon(StepRowType type)
{
    switch (type) {
    case STEP_ROW_KEY_RELEASE:
    case STEP_ROW_MOUSE_RELEASE: return 1;
    case STEP_ROW_DELAY: return 2;
    default: return 0;
    }
}

} // namespace

SkinList::SkinList(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new SkinListDelegate(this));
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void SkinList::SetRowHeight(int height)
{
    // At least 1, so a zero or negative height never gives an empty image; relaying out applies
    // the new size to the existing rows.
    rowHeight_ = std::max(1, height);
    doItemsLayout();
}

void SkinList::SetStepLook(const StepListLook& look)
{
    stepList_ = true;
    look_ = look;
    viewport()->update();
}

void SkinList::PaintSkinUnder(QPainter& painter, const QRect& viewportRect, const QPoint& at) const
{
    const QelBitmap* picture = skin_ ? skin_->Images().Look(SkinLook::Normal) : nullptr;
    SkinView* view = skin_ ? skin_->Image() : nullptr;
    // Without a skin picture or view, the area is filled with the palette's base colour instead.
    if (!picture || !view) {
        painter.fillRect(QRect(at, viewportRect.size()), palette().color(QPalette::Base));
        return;
    }
    // Viewport coordinates go through global coordinates into the skin view's, so the part copied
    // is the one lying under the list on screen.
    const QPoint source = view->mapFromGlobal(viewport()->mapToGlobal(viewportRect.topLeft()));
    painter.drawImage(at, QelBitmapConstView(*picture), QRect(source, viewportRect.size()));
}

void SkinList::TintSelected(QImage& image)
{
    const int tr = kSelectionTint.red(), tg = kSelectionTint.green(), tb = kSelectionTint.blue();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            // The weights 172 and 84 add up to 256, so each result stays within 0..255. Example: a
            // white channel 255 with tint 166 gives (43860 + 13944) / 256 = 225. Alpha is set to
            // opaque.
            line[x] = qRgb((172 * qRed(c) + 84 * tr) / 256, (172 * qGreen(c) + 84 * tg) / 256,
                           (172 * qBlue(c) + 84 * tb) / 256);
        }
    }
}

QImage SkinList::RowImage(int row, bool selected, bool focused) const
{
    const QListWidgetItem* it = item(row);
    const QRect rect = it ? visualItemRect(it) : QRect();
    // Width is at least 1 so that a hidden or collapsed viewport still yields a valid image.
    QImage image(QSize(std::max(1, viewport()->width()), rowHeight_), QImage::Format_RGB32);
    QPainter p(&image);
    // Starting at the row's top in the viewport makes the image carry exactly the skin that lies
    // behind that row.
    PaintSkinUnder(p, QRect(QPoint(0, rect.top()), image.size()), QPoint(0, 0));
    if (it) {
        p.setFont(font());
        p.setPen(palette().color(QPalette::Text));
        const QFontMetrics metrics(font());
        if (stepList_) {
            // Only the low byte holds the row type; StepRow::Object puts the word in the high
            // half.
            const auto type = static_cast<StepRowType>(it->data(SKIN_LIST_OBJECT_ROLE).toUInt() & 0xFF);
            // Row numbers shown start at 1.
            p.drawText(QRect(look_.number.left, 0, look_.number.width, rowHeight_), Qt::AlignCenter,
                       QString::number(row + 1));
            DrawCentred(p, look_.devices[DeviceIcon(type)].get(), look_.device, rowHeight_);
            DrawCentred(p, look_.actions[ActionIcon(type)].get(), look_.action, rowHeight_);
            // The key column's text is elided to its width less the inset, so long names end in an
            // ellipsis instead of spilling into the next column.
            const int width = look_.key.width - TEXT_INSET;
            p.drawText(QRect(look_.key.left + TEXT_INSET, 0, width, rowHeight_), Qt::AlignLeft | Qt::AlignVCenter,
                       metrics.elidedText(it->text(), Qt::ElideRight, width));
        } else {
            const int width = image.width() - TEXT_INSET;
            p.drawText(QRect(TEXT_INSET, 0, width, rowHeight_), Qt::AlignLeft | Qt::AlignVCenter,
                       metrics.elidedText(it->text(), Qt::ElideRight, width));
        }
    }
    // The painter must end before TintSelected writes the pixels directly.
    p.end();
    if (selected)
        TintSelected(image);
    // The frame is drawn after tinting, so it keeps the text colour.
    if (focused) {
        QPainter f(&image);
        QPen pen(palette().color(QPalette::Text));
        pen.setStyle(Qt::DotLine);
        f.setPen(pen);
        // Shrinking by one pixel keeps the right and bottom edges of the frame inside the image.
        f.drawRect(image.rect().adjusted(0, 0, -1, -1));
    }
    return image;
}

void SkinList::paintEvent(QPaintEvent* event)
{
    {
        // The scope ends this painter before the base class paints the rows on the same viewport.
        QPainter p(viewport());
        PaintSkinUnder(p, viewport()->rect(), QPoint(0, 0));
    }
    QListWidget::paintEvent(event);
}

void SkinList::mousePressEvent(QMouseEvent* event)
{
    // Right presses never reach the base handler; a press on empty space does nothing at all.
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            // A right click selects the row (alone, unless it is already
            // among the selected ones) before the edit menu opens on it.
            if (!item(index.row())->isSelected()) {
                clearSelection();
                item(index.row())->setSelected(true);
            }
            // Moves the current row without changing the selection just made.
            setCurrentRow(index.row(), QItemSelectionModel::NoUpdate);
            setFocus();
            emit RightClicked(index.row(), event->globalPosition().toPoint());
        }
        return;
    }
    QListWidget::mousePressEvent(event);
}
