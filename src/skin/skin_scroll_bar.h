// Scroll bars drawn from the skin's "ScrollBar.bmp" for the program's lists,
// so that a list over a skinned window does not show the desktop's own bars.
//
// The picture is a grid of 18 x 18 cells, 8 columns by 3 rows: columns 0..3
// up arrow, down arrow, thumb and track of a vertical bar, 4..7 left arrow,
// right arrow, thumb and track of a horizontal one; rows normal, hover,
// pressed. A held arrow or track steps again every 50 ms of the program's
// tick clock; a thumb drag follows the mouse while it stays near the bar.
#pragma once

#include "skin/scroll_geometry.h"

#include <QImage>
#include <QScrollBar>
#include <QTimer>

#include <memory>

class QAbstractScrollArea;

constexpr int SCROLL_CELL_SIZE = 18;
constexpr int SCROLL_CELL_COLUMNS = 8;
constexpr int SCROLL_CELL_ROWS = 3;
constexpr int SCROLL_REPEAT_MS = 50;

// What a bar tells its list, with the position the list moved to.
enum SkinScrollCode : int {
    SCROLL_LINE_UP = 0,
    SCROLL_LINE_DOWN = 1,
    SCROLL_PAGE_UP = 2,
    SCROLL_PAGE_DOWN = 3,
    SCROLL_THUMB_POSITION = 4,
    SCROLL_THUMB_TRACK = 5,
    SCROLL_END = 8,
};

// Looks of the part under the mouse (the rows of the picture).
enum ScrollPartState : int { SCROLL_STATE_NONE = 0, SCROLL_STATE_HOVER = 1, SCROLL_STATE_PRESSED = 2 };

// The cells of a ".bmp" file of at least 144 x 54 pixels; null for any
// other file. Bars of the same file share one picture, which goes when the
// last of them goes.
std::shared_ptr<const QImage> LoadScrollBarCells(const QString& path);

class SkinScrollBar : public QScrollBar {
    Q_OBJECT
public:
    SkinScrollBar(Qt::Orientation orientation, std::shared_ptr<const QImage> cells, QWidget* parent = nullptr);
    ~SkinScrollBar() override;

    ScrollRange Range() const;
    ScrollLayout Layout() const;
    int HotPart() const { return hotPart_; }
    int HotState() const;
    int PressedPart() const { return pressedPart_; }

    // The repeat timer's wake: while an arrow or the track is held under the
    // mouse, steps again once SCROLL_REPEAT_MS have passed on the tick clock
    // since the last step.
    void RepeatTick();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Scrolled(int code, int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool Vertical() const { return orientation() == Qt::Vertical; }
    int Along(const QPoint& p) const { return Vertical() ? p.y() : p.x(); }
    QRect PartRect(const ScrollLayout& layout, int part) const;
    void SetHot(int part);
    void Step(int part);
    void DragTo(const QPoint& p);
    void EndPress();
    void DrawCell(QPainter& painter, int column, int row, const QRect& target) const;
    void DrawThumb(QPainter& painter, int row, const QRect& target) const;

    std::shared_ptr<const QImage> cells_;
    QTimer repeatTimer_;
    uint32_t lastStepTick_ = 0;
    int hotPart_ = SCROLL_PART_OUTSIDE;
    int pressedPart_ = SCROLL_PART_OUTSIDE;
    QPoint lastMouse_;
    int dragStartAlong_ = 0;
    int dragStartPosition_ = 0;
    int trackPosition_ = 0;
};

// Gives the list (a list box, list view, any scroll area) bars drawn from
// skinFolder's "ScrollBar.bmp". True when its bars are skinned, now or
// before; false without a list or a usable picture, and the list keeps the
// bars it has.
bool UseSkinScrollBars(QAbstractScrollArea* list, const QString& skinFolder);
