/*
 * Turns a command's JSON result into output. In JSON mode, objects and arrays go to stdout as
 * indented JSON documents. Otherwise PrintLines walks an object's keys and writes "key: value"
 * lines, indenting nested objects by two more spaces, while ValueText renders scalars and arrays.
 * Error and Note write to stderr in both modes, and Error prefixes the tool's name.
 */
#include "app/ctl/ctl_output.h"

#include <QJsonDocument>
#include <QStringList>

#include <cstdio>

namespace {

QString ValueText(const QJsonValue& v)
{
    switch (v.type()) {
    // Booleans read as yes/no and null as "-", so text mode never shows JSON literals.
    case QJsonValue::Bool: return v.toBool() ? "yes" : "no";
    case QJsonValue::Double: return QString::number(v.toDouble());
    case QJsonValue::String: return v.toString();
    case QJsonValue::Null: return "-";
    case QJsonValue::Array: {
        QStringList items;
        for (const QJsonValue& item : v.toArray())
            items << ValueText(item);
        // Arrays flatten recursively, so [1, "a", true] prints "1, a, yes" and [] prints "none".
        return items.isEmpty() ? QStringLiteral("none") : items.join(", ");
    }
    // Reached for objects nested inside arrays and for undefined values; an undefined value
    // becomes an empty object and prints "{}".
    default: return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    }
}

void PrintLines(const QJsonObject& o, const QString& indent)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it->isObject()) {
            std::printf("%s%s:\n", qPrintable(indent), qPrintable(it.key()));
            PrintLines(it->toObject(), indent + "  ");
        } else {
            std::printf("%s%s: %s\n", qPrintable(indent), qPrintable(it.key()), qPrintable(ValueText(*it)));
        }
    }
}

} // namespace

void CtlOutput::Print(const QJsonObject& object) const
{
    if (json_)
        std::printf("%s", QJsonDocument(object).toJson(QJsonDocument::Indented).constData());
    else
        PrintLines(object, QString());
}

void CtlOutput::Print(const QJsonArray& array, const QString& emptyText) const
{
    if (json_) {
        std::printf("%s", QJsonDocument(array).toJson(QJsonDocument::Indented).constData());
        return;
    }
    // An empty array prints only emptyText, because the loop below then does nothing.
    if (array.isEmpty())
        std::printf("%s\n", qPrintable(emptyText));
    for (qsizetype i = 0; i < array.size(); ++i) {
        // A blank line separates entries, not trails them; an entry that is not an object prints
        // nothing.
        if (i > 0)
            std::printf("\n");
        PrintLines(array[i].toObject(), QString());
    }
}

void CtlOutput::Error(const QString& text)
{
    std::fprintf(stderr, "quorvexctl: %s\n", qPrintable(text));
}

void CtlOutput::Note(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

QString LatinText(std::string_view text)
{
    // Latin-1 maps each byte to one character, and the length comes from the view, so the text
    // needs no terminating NUL.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
