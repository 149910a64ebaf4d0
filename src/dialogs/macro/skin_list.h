// The macro manager's two lists, drawn over the skin: every row shows the
// skin's picture under it with its text (and, in the step list, its number
// and two icons), and a selected row is tinted rather than filled, so the
// list reads as part of the window.
#pragma once

#include "platform/qel_bitmap.h"

#include <QListWidget>

#include <array>
#include <memory>

class TSkin;

// Left edge and width of a column, relative to the list.
struct SkinListColumn {
    int left = 0;
    int width = 0;
};

// The step list's columns and pictures.
struct StepListLook {
    SkinListColumn number, device, action, key;
    // Device pictures: keyboard, mouse, delay; action pictures: down, up, delay.
    std::array<std::shared_ptr<const QelBitmap>, 3> devices;
    std::array<std::shared_ptr<const QelBitmap>, 3> actions;
};

// Row data beside the text: the step's word and row type in one number.
constexpr int SKIN_LIST_OBJECT_ROLE = Qt::UserRole;

class SkinList : public QListWidget {
    Q_OBJECT
public:
    explicit SkinList(QWidget* parent = nullptr);

    // The skin whose picture shows under the rows; null: the list's own colour.
    void SetSkin(TSkin* skin) { skin_ = skin; }
    void SetRowHeight(int height);
    int RowHeight() const { return rowHeight_; }
    // Makes it a step list; without it the rows are names.
    void SetStepLook(const StepListLook& look);
    bool IsStepList() const { return stepList_; }
    const StepListLook& StepLook() const { return look_; }

    // The row's picture as it is drawn (for the delegate, and for tests).
    QImage RowImage(int row, bool selected, bool focused) const;
    // The skin's picture under a rectangle of the viewport.
    void PaintSkinUnder(QPainter& painter, const QRect& viewportRect, const QPoint& at) const;

    // Each colour channel of a selected row: (172 x value + 84 x tint) / 256.
    static void TintSelected(QImage& image);

signals:
    void RightClicked(int row, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TSkin* skin_ = nullptr;
    int rowHeight_ = 20;
    bool stepList_ = false;
    StepListLook look_;
};
