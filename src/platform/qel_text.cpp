/*
 * Small string conversions: printf formatting, hex-digit version words, menu-safe captions,
 * surrogate-aware cuts, and a three-byte colour read or write.
 */
#include "platform/qel_text.h"

#include <cstdarg>

QString QelFormat(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    const QString s = QString::vasprintf(format, ap);
    va_end(ap);
    return s;
}

QString QelVersionText(uint16_t version)
{
    // Each nibble becomes one hex digit. 0x0A05 gives the nibbles 0, A, 0, 5; the leading 0 is
    // dropped, so the result is "A.05".
    static const char digits[] = "0123456789ABCDEF";
    QString s;
    if (version >> 12)
        s += QChar(digits[version >> 12]);
    s += QChar(digits[(version >> 8) & 0xF]);
    s += u'.';
    s += QChar(digits[(version >> 4) & 0xF]);
    s += QChar(digits[version & 0xF]);
    return s;
}

QString QelMenuCaption(const QString& text)
{
    if (text == QStringLiteral("-"))
        return QStringLiteral("-&");
    QString s = text;
    s.replace(u'&', QStringLiteral("&&"));
    return s;
}

QString QelLeftUnits(const QString& text, int maxUnits)
{
    if (maxUnits <= 0)
        return QString();
    if (text.size() <= maxUnits)
        return text;
    qsizetype n = maxUnits;
    // The text is longer than maxUnits here, so text[n] exists. With maxUnits 3 and a pair at
    // units 2 and 3, the cut drops to 2.
    if (text[n - 1].isHighSurrogate() && text[n].isLowSurrogate())
        --n;
    return text.left(n);
}

QelColor QelColorBytes(uint8_t* bytes3, QelColor color)
{
    if (color == QEL_NO_COLOR)
        return static_cast<QelColor>(bytes3[0] | (bytes3[1] << 8) | (bytes3[2] << 16));
    bytes3[0] = static_cast<uint8_t>(color);
    bytes3[1] = static_cast<uint8_t>(color >> 8);
    bytes3[2] = static_cast<uint8_t>(color >> 16);
    return color;
}
