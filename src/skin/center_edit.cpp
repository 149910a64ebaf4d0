#include "skin/center_edit.h"

#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyleOptionFrame>

TCenterEdit::TCenterEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setAlignment(Qt::AlignCenter);
}

void TCenterEdit::SetDigitsOnly(bool digitsOnly)
{
    digitsOnly_ = digitsOnly;
    setValidator(digitsOnly ? new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this)
                            : nullptr);
}

void TCenterEdit::paintEvent(QPaintEvent* event)
{
    // A line edit scrolls an over-long text to its cursor. While the box is
    // not being edited, show the text's middle instead, cut off on both
    // sides, as the centred boxes always did.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect room = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QString shown = displayText();
    if (hasFocus() || fontMetrics().horizontalAdvance(shown) <= room.width()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.fillRect(rect(), palette().brush(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setClipRect(room);
    p.drawText(room, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, shown);
}
