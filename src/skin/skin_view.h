// The widget that shows a skin's work bitmap and hands its mouse to the skin.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <optional>

class QelBitmap;
class TSkin;

class SkinView : public QWidget {
    Q_OBJECT
public:
    explicit SkinView(QWidget* parent = nullptr);

    // The skin that receives the mouse; null detaches it.
    void SetSkin(TSkin* skin) { skin_ = skin; }
    TSkin* Skin() const { return skin_; }

    // Shows the bitmap (painted straight from its bytes, never copied) at
    // its own size. The bitmap must outlive the view or be replaced first.
    void ShowBitmap(const QelBitmap* bitmap);
    const QelBitmap* Bitmap() const { return bitmap_; }
    // The shown bitmap changed in `area` only.
    void ShowBitmapArea(const QRect& area);

    // A selection frame drawn over the picture until the next ShowBitmap.
    void SetRubberBand(const QRect& rect);
    std::optional<QRect> RubberBand() const { return rubberBand_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Forward(QMouseEvent* event);

    // The bitmap in the form Qt draws without converting, brought up to date
    // where it is stale when painted: Qt would otherwise convert every
    // painted area of the 24-bit bitmap again, on worker threads.
    void Refresh(const QRect& area);

    TSkin* skin_ = nullptr;
    const QelBitmap* bitmap_ = nullptr;
    QImage shown_;
    QRegion stale_;
    std::optional<QRect> rubberBand_;
};
