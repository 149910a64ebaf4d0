/*
 * Measures and draws skin text, either on one line with line breaks shown as spaces and elided on
 * the right, or wrapped inside a width with its own breaks kept. Measuring and drawing of wrapped
 * text both go through Wrap, so the size measured is the size drawn. align is negative for left,
 * positive for right and zero for centred.
 */
#include "skin/skin_text.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

Qt::Alignment Horizontal(int align)
{
    return align < 0 ? Qt::AlignLeft : align > 0 ? Qt::AlignRight : Qt::AlignHCenter;
}

// A single line shows line breaks as spaces, as a one-line label does.
QString OneLine(const QString& text)
{
    QString t = text;
    // The pair is replaced first so that CR LF becomes one space, not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\n', u' ');
    t.replace(u'\r', u' ');
    return t;
}

// Wrapped text keeps its own line breaks.
QString WithLineSeparators(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    t.replace(u'\n', QChar::LineSeparator);
    t.replace(u'\r', QChar::LineSeparator);
    return t;
}

// Lays out wrapped text at width; returns the widest line and total height.
QSize Wrap(QTextLayout& layout, const QFont& font, const QString& text, int width, int align)
{
    layout.setText(WithLineSeparators(text));
    layout.setFont(font);
    QTextOption option(Horizontal(align));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // A width under one pixel is laid out at one pixel.
    const qreal lineWidth = std::max(width, 1);
    qreal y = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    // Rounded up so the box holds the text: a widest line of 52.3 gives 53.
    return QSize(static_cast<int>(std::ceil(widest)), static_cast<int>(std::ceil(y)));
}

} // namespace

QSize MeasureSkinText(const QFont& font, const QString& text, int width, bool wordWrap)
{
    if (wordWrap) {
        QTextLayout layout;
        // Measured left-aligned, since alignment moves lines but changes neither their breaks nor
        // their widths.
        return Wrap(layout, font, text, width, -1);
    }
    const QFontMetrics fm(font);
    return QSize(fm.horizontalAdvance(OneLine(text)), fm.height());
}

void DrawSkinText(QPainter& painter, const QRect& box, const QString& text, int align, bool wordWrap)
{
    if (wordWrap) {
        QTextLayout layout;
        Wrap(layout, painter.font(), text, box.width(), align);
        // QTextLayout draws with the painter's pen colour.
        layout.draw(&painter, box.topLeft());
        return;
    }
    const QFontMetrics fm(painter.font());
    // Text wider than the box is cut with an ellipsis, and a negative width counts as zero.
    const QString shown = fm.elidedText(OneLine(text), Qt::ElideRight, std::max(box.width(), 0));
    painter.drawText(box, Qt::AlignVCenter | Horizontal(align) | Qt::TextSingleLine, shown);
}
