/*
 * Draws a list's scroll bars from a shared grid of picture cells, drives them with the mouse and
 * reports each move through Scrolled. Each paint and each hit test asks LayOutScrollBar for the
 * part spans, from the bar's size and current range. hotPart_ picks the part drawn in its hover or
 * pressed row, and pressedPart_ is the part a left press began on. A press on an arrow or the
 * track steps once and starts repeatTimer_, whose RepeatTick steps again while that part stays
 * under the mouse. A thumb press tracks the drag in trackPosition_ until EndPress, on release or
 * hide, commits it and reports SCROLL_END.
 */
#include "skin/skin_scroll_bar.h"

#include "platform/desktop/bitmap_view.h"
#include "platform/image_loader.h"
#include "platform/qel_tick.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <map>

namespace {

// While a press repeats, the bar wakes this often and steps when a whole
// repeat period has passed; waking more often than it steps keeps a coarse
// timer from stretching the period.
constexpr int REPEAT_WAKE_MS = 10;

// A thumb longer than this is drawn in three slices, its ends unstretched.
constexpr int THUMB_SLICE_MIN = 17;
constexpr int THUMB_END = 4;
constexpr int THUMB_MIDDLE = SCROLL_CELL_SIZE - 2 * THUMB_END;

// Gives a part's column in the picture. The horizontal table is the vertical one shifted by four
// columns, and each table names one column twice, so two parts share the same cell picture.
int CellColumn(bool vertical, int part)
{
    static constexpr int kVertical[SCROLL_PART_COUNT] = {0, 3, 2, 3, 1};
    static constexpr int kHorizontal[SCROLL_PART_COUNT] = {4, 7, 6, 7, 5};
    return vertical ? kVertical[part] : kHorizontal[part];
}

// These are the parts a held press repeats on; the thumb is dragged instead, and any other value
// never steps.
bool IsStepPart(int part)
{
    return part == SCROLL_PART_FIRST_ARROW || part == SCROLL_PART_SECOND_ARROW || part == SCROLL_PART_TRACK_BEFORE ||
           part == SCROLL_PART_TRACK_AFTER;
}

} // namespace

std::shared_ptr<const QImage> LoadScrollBarCells(const QString& path)
{
    // Only .bmp names are accepted, and this is checked before the cache, so other names never
    // reach the loader.
    if (!path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        return nullptr;
    // One picture per file for as long as a bar shows it.
    static std::map<QString, std::weak_ptr<const QImage>> loaded;
    // Keyed by the cleaned path, so spellings such as "a/./b.bmp" and "a/b.bmp" share one entry.
    const QString key = QDir::cleanPath(path);
    if (auto it = loaded.find(key); it != loaded.end()) {
        // Entries hold weak references, so the cache keeps no picture alive on its own; an entry
        // whose picture has gone is erased and the file loaded anew.
        if (auto cells = it->second.lock())
            return cells;
        loaded.erase(it);
    }
    const std::unique_ptr<QelBitmap> bmp = LoadSkinImage(path, 0, 0);
    // A picture too small for the 8 x 3 grid of 18-pixel cells (144 x 54) gives no cells, and
    // nothing is cached.
    if (!bmp || bmp->Width() < SCROLL_CELL_SIZE * SCROLL_CELL_COLUMNS ||
        bmp->Height() < SCROLL_CELL_SIZE * SCROLL_CELL_ROWS)
        return nullptr;
    // Converted to RGB32 once; every bar that shares the file draws from this one image.
    auto cells = std::make_shared<const QImage>(QelBitmapConstView(*bmp).convertToFormat(QImage::Format_RGB32));
    loaded[key] = cells;
    return cells;
}

SkinScrollBar::SkinScrollBar(Qt::Orientation orientation, std::shared_ptr<const QImage> cells, QWidget* parent)
    : QScrollBar(orientation, parent), cells_(std::move(cells))
{
    // Mouse tracking lets moves without a button held update the hover part.
    setMouseTracking(true);
    // The timer wakes every REPEAT_WAKE_MS, but RepeatTick steps only once SCROLL_REPEAT_MS have
    // passed, so 10 ms wakes step at about the fifth wake after the last step.
    repeatTimer_.setInterval(REPEAT_WAKE_MS);
    repeatTimer_.setTimerType(Qt::PreciseTimer);
    connect(&repeatTimer_, &QTimer::timeout, this, &SkinScrollBar::RepeatTick);
}

SkinScrollBar::~SkinScrollBar() = default;

ScrollRange SkinScrollBar::Range() const
{
    // While the thumb is held, the layout follows sliderPosition(), the dragged position, rather
    // than value().
    return {minimum(), maximum(), pageStep(), isSliderDown() ? sliderPosition() : value()};
}

ScrollLayout SkinScrollBar::Layout() const
{
    // Length along the bar and thickness across it both come from the widget's current size.
    return LayOutScrollBar(Vertical() ? height() : width(), Vertical() ? width() : height(), Range());
}

// Examples: thumb hot and thumb pressed gives PRESSED; an arrow hot with nothing pressed gives
// HOVER; an arrow hot while the thumb is pressed gives NONE, so other parts do not light up during
// a press.
int SkinScrollBar::HotState() const
{
    if (hotPart_ == SCROLL_PART_OUTSIDE)
        return SCROLL_STATE_NONE;
    if (pressedPart_ == hotPart_)
        return SCROLL_STATE_PRESSED;
    return pressedPart_ == SCROLL_PART_OUTSIDE ? SCROLL_STATE_HOVER : SCROLL_STATE_NONE;
}

QSize SkinScrollBar::sizeHint() const
{
    // The cells' own size across, so the arrows are drawn unscaled.
    return Vertical() ? QSize(SCROLL_CELL_SIZE, 3 * SCROLL_CELL_SIZE) : QSize(3 * SCROLL_CELL_SIZE, SCROLL_CELL_SIZE);
}

QSize SkinScrollBar::minimumSizeHint() const
{
    return Vertical() ? QSize(SCROLL_CELL_SIZE, 2 * SCROLL_CELL_SIZE) : QSize(2 * SCROLL_CELL_SIZE, SCROLL_CELL_SIZE);
}

QRect SkinScrollBar::PartRect(const ScrollLayout& layout, int part) const
{
    // An empty span gives an empty rect, which paintEvent skips; a part always covers the bar's
    // full thickness.
    const ScrollSpan s = ScrollPartSpan(layout, part);
    if (s.IsEmpty())
        return QRect();
    return Vertical() ? QRect(0, s.start, width(), s.end - s.start) : QRect(s.start, 0, s.end - s.start, height());
}

void SkinScrollBar::DrawCell(QPainter& painter, int column, int row, const QRect& target) const
{
    // The source cell starts at (column * 18, row * 18) and is scaled to the target; the row is
    // the state row.
    painter.drawImage(target, *cells_, QRect(column * SCROLL_CELL_SIZE, row * SCROLL_CELL_SIZE, SCROLL_CELL_SIZE,
                                             SCROLL_CELL_SIZE));
}

void SkinScrollBar::DrawThumb(QPainter& painter, int row, const QRect& target) const
{
    const int column = CellColumn(Vertical(), SCROLL_PART_THUMB);
    const int length = Vertical() ? target.height() : target.width();
    // A short thumb is the whole cell scaled to fit.
    if (length <= THUMB_SLICE_MIN) {
        DrawCell(painter, column, row, target);
        return;
    }
    // Ends from the cell's ends, the middle stretched from its middle, so a
    // long thumb keeps the corners its picture draws.
    const int cx = column * SCROLL_CELL_SIZE;
    const int cy = row * SCROLL_CELL_SIZE;
    struct Slice {
        int from, size;     // in the cell, along
        int to, toSize;     // in the target, along
    };
    // Example with length 40: cell pixels 0..4 go to 0..4, the middle 4..14 is stretched over
    // 4..36, and 14..18 goes to 36..40.
    const Slice slices[] = {
        {0, THUMB_END, 0, THUMB_END},
        {THUMB_END, THUMB_MIDDLE, THUMB_END, length - 2 * THUMB_END},
        {SCROLL_CELL_SIZE - THUMB_END, THUMB_END, length - THUMB_END, THUMB_END},
    };
    for (const Slice& s : slices) {
        if (Vertical())
            painter.drawImage(QRect(target.x(), target.y() + s.to, target.width(), s.toSize), *cells_,
                              QRect(cx, cy + s.from, SCROLL_CELL_SIZE, s.size));
        else
            painter.drawImage(QRect(target.x() + s.to, target.y(), s.toSize, target.height()), *cells_,
                              QRect(cx + s.from, cy, s.size, SCROLL_CELL_SIZE));
    }
}

void SkinScrollBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const ScrollLayout layout = Layout();
    const int state = HotState();
    for (int part = 0; part < SCROLL_PART_COUNT; ++part) {
        const QRect r = PartRect(layout, part);
        if (r.isEmpty())
            continue;
        // Only the hot part shows its state row; every other part uses the normal row.
        const int row = part == hotPart_ ? state : SCROLL_STATE_NONE;
        if (part == SCROLL_PART_THUMB)
            DrawThumb(painter, row, r);
        else
            DrawCell(painter, CellColumn(Vertical(), part), row, r);
    }
}

void SkinScrollBar::SetHot(int part)
{
    // Repaints only when the hot part changes, since mouse moves call this for every motion.
    if (part == hotPart_)
        return;
    hotPart_ = part;
    update();
}

void SkinScrollBar::Step(int part)
{
    int code = SCROLL_LINE_UP;
    int target = value();
    switch (part) {
    case SCROLL_PART_FIRST_ARROW: code = SCROLL_LINE_UP; target -= singleStep(); break;
    case SCROLL_PART_SECOND_ARROW: code = SCROLL_LINE_DOWN; target += singleStep(); break;
    case SCROLL_PART_TRACK_BEFORE: code = SCROLL_PAGE_UP; target -= pageStep(); break;
    case SCROLL_PART_TRACK_AFTER: code = SCROLL_PAGE_DOWN; target += pageStep(); break;
    default: return;
    }
    // Clamped into the range, with max(minimum, maximum) so an inverted range gives minimum.
    // Example: value 95, maximum 100, page 10 makes a target of 105, which becomes 100.
    target = std::clamp(target, minimum(), std::max(minimum(), maximum()));
    // At an end the step does nothing and emits nothing, so a held arrow that reaches the end
    // stays silent.
    if (target == value())
        return;
    setValue(target);
    // Reports value() read after setValue, the position the bar actually took.
    emit Scrolled(code, value());
    update();
}

void SkinScrollBar::mousePressEvent(QMouseEvent* event)
{
    // Only the left button starts a press, and not while another press is held; an ignored press
    // goes on to the parent.
    if (event->button() != Qt::LeftButton || pressedPart_ != SCROLL_PART_OUTSIDE) {
        event->ignore();
        return;
    }
    event->accept();
    lastMouse_ = event->position().toPoint();
    const int part = HitTestScrollBar(Layout(), Along(lastMouse_));
    // A press off every part only records the mouse and lights nothing.
    hotPart_ = part;
    if (part == SCROLL_PART_OUTSIDE)
        return;
    pressedPart_ = part;
    // For the thumb, the drag is measured from this point and value, and setSliderDown makes
    // Range() follow the slider position.
    if (part == SCROLL_PART_THUMB) {
        dragStartAlong_ = Along(lastMouse_);
        dragStartPosition_ = value();
        trackPosition_ = value();
        setSliderDown(true);
    } else {
        // An arrow or track press steps once at once, then the timer repeats it.
        Step(part);
        lastStepTick_ = QelGetTickCount();
        repeatTimer_.start();
    }
    update();
}

void SkinScrollBar::DragTo(const QPoint& p)
{
    int position = dragStartPosition_;
    // Far off the bar the drag is as good as let go: the list goes back to
    // where it began, and follows again when the mouse comes back.
    if (ScrollDragHoldRect(rect(), Vertical()).contains(p)) {
        const std::optional<int> moved =
            ScrollDragPosition(dragStartPosition_, Along(p) - dragStartAlong_, Layout(), Range());
        if (!moved)
            return; // the thumb fills its track: nothing to drag
        position = *moved;
    }
    // Only changes are reported, so the same position reached twice emits one SCROLL_THUMB_TRACK.
    if (position == trackPosition_)
        return;
    trackPosition_ = position;
    setSliderPosition(position);
    emit Scrolled(SCROLL_THUMB_TRACK, position);
    update();
}

void SkinScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    lastMouse_ = event->position().toPoint();
    // The hot part follows the mouse during a press too, so HotState shows the pressed row only
    // while the mouse is on the pressed part.
    SetHot(HitTestScrollBar(Layout(), Along(lastMouse_)));
    if (pressedPart_ == SCROLL_PART_THUMB)
        DragTo(lastMouse_);
}

void SkinScrollBar::RepeatTick()
{
    // After a release, or during a thumb press, there is nothing to repeat, so the timer stops
    // itself.
    if (!IsStepPart(pressedPart_)) {
        repeatTimer_.stop();
        return;
    }
    // As if the mouse had moved where it last was: a track press stops once
    // the thumb has come under the mouse.
    SetHot(HitTestScrollBar(Layout(), Along(lastMouse_)));
    // Off the pressed part the repeat pauses without stopping and resumes if the mouse returns;
    // lastStepTick_ is renewed only when a step is taken.
    if (hotPart_ != pressedPart_ || QelTicksSince(lastStepTick_) < SCROLL_REPEAT_MS)
        return;
    lastStepTick_ = QelGetTickCount();
    Step(pressedPart_);
}

void SkinScrollBar::EndPress()
{
    // Stopped first and on every call, so no tick runs once the press has ended.
    repeatTimer_.stop();
    // With nothing held no signal goes out, so a hide after the release reports nothing.
    if (pressedPart_ == SCROLL_PART_OUTSIDE)
        return;
    // A thumb drag commits the last tracked position as the value and reports
    // SCROLL_THUMB_POSITION before SCROLL_END; arrow and track presses report only SCROLL_END.
    const bool dragged = pressedPart_ == SCROLL_PART_THUMB;
    pressedPart_ = SCROLL_PART_OUTSIDE;
    if (dragged) {
        setSliderPosition(trackPosition_);
        setSliderDown(false);
        setValue(trackPosition_);
        emit Scrolled(SCROLL_THUMB_POSITION, trackPosition_);
    }
    emit Scrolled(SCROLL_END, value());
    update();
}

void SkinScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    lastMouse_ = event->position().toPoint();
    EndPress();
    // A release outside the bar clears the hot part.
    SetHot(rect().contains(lastMouse_) ? HitTestScrollBar(Layout(), Along(lastMouse_)) : SCROLL_PART_OUTSIDE);
}

void SkinScrollBar::leaveEvent(QEvent* event)
{
    SetHot(SCROLL_PART_OUTSIDE);
    QScrollBar::leaveEvent(event);
}

void SkinScrollBar::hideEvent(QHideEvent* event)
{
    // A hidden bar sees no release; it must not go on scrolling.
    EndPress();
    // A bar shown again starts with no part lit.
    hotPart_ = SCROLL_PART_OUTSIDE;
    QScrollBar::hideEvent(event);
}

bool UseSkinScrollBars(QAbstractScrollArea* list, const QString& skinFolder)
{
    if (!list)
        return false;
    // Already skinned: the bars stay as they are and no picture is loaded.
    if (qobject_cast<SkinScrollBar*>(list->verticalScrollBar()))
        return true;
    std::shared_ptr<const QImage> cells = LoadScrollBarCells(QDir(skinFolder).filePath(QStringLiteral("ScrollBar.bmp")));
    if (!cells)
        return false;
    // The list takes the bars over with its range and position.
    list->setVerticalScrollBar(new SkinScrollBar(Qt::Vertical, cells));
    // Both bars share one picture, and the scroll area takes ownership of the new bars.
    list->setHorizontalScrollBar(new SkinScrollBar(Qt::Horizontal, cells));
    return true;
}
