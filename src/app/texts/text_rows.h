// The line format of the text table files: one text per line, "\n" and "\\"
// escapes inside a text (see README.md in this folder).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TextRowsResult {
    bool Ok = false;
    QStringList Rows;
    QString Error; // what went wrong and on which line (1-based), when not Ok
};

TextRowsResult ParseTextRows(const QByteArray& utf8);

// The inverse, for tools and tests that write table files.
QByteArray FormatTextRows(const QStringList& rows);
