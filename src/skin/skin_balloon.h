// A small balloon-shaped hint: a rounded box with a stem whose tip points at
// the element it explains. It never takes focus or the mouse.
#pragma once

#include <QString>
#include <QWidget>

class SkinBalloonHint : public QWidget {
    Q_OBJECT
public:
    // RightUp: the box lies above and to the right of the tip; RightDown:
    // below and to the right (for tips near the top of the screen).
    enum class Direction { RightUp, RightDown };

    explicit SkinBalloonHint(QWidget* parent = nullptr);

    void ShowAt(QPoint screenTip, const QString& text, Direction direction);
    void CloseHint();
    bool IsOpen() const { return isVisible(); }
    const QString& Text() const { return text_; }
    Direction CurrentDirection() const { return direction_; }

    // The one balloon all skins share, made at first use. The application
    // may install its own (null brings back the default one).
    static SkinBalloonHint* Shared();
    // The shared balloon if one was made; null otherwise (makes none).
    static SkinBalloonHint* Existing();
    static void SetShared(SkinBalloonHint* balloon);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPainterPath Outline() const;
    QRect BoxRect() const;

    QString text_;
    Direction direction_ = Direction::RightUp;
};
