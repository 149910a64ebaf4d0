/*
 * Loads the language tables built into the program's resources. kBuiltIn gives each tag its
 * resource path and font charset, and BuiltInTextTablePath maps a tag to that path.
 * LoadBuiltInTextTables reads, parses and counts the rows of each table in tag order. It stops at
 * the first failure with an error that starts with the table's path.
 */
#include "app/texts/text_table.h"

#include "app/texts/text_rows.h"

#include <QFile>

namespace {

struct BuiltIn {
    const char* path;
    int charset;
};

// Indexed by tag, so the entry order must follow the TEXT_TABLE_* values.
constexpr BuiltIn kBuiltIn[TEXT_TABLE_COUNT] = {
    {":/texts/english.txt", DEFAULT_CHARSET},
    {":/texts/simplified_chinese.txt", GB2312_CHARSET},
    {":/texts/traditional_chinese.txt", CHINESEBIG5_CHARSET},
};

} // namespace

QString BuiltInTextTablePath(int tag)
{
    // Any tag outside 0 to TEXT_TABLE_COUNT - 1 gets an empty path.
    if (tag < 0 || tag >= TEXT_TABLE_COUNT)
        return QString();
    return QString::fromLatin1(kBuiltIn[tag].path);
}

TextTablesResult LoadBuiltInTextTables()
{
    TextTablesResult result;
    for (int tag = 0; tag < TEXT_TABLE_COUNT; ++tag) {
        const QString path = BuiltInTextTablePath(tag);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            result.Error = path + QStringLiteral(": not built into the program");
            return result;
        }
        TextRowsResult rows = ParseTextRows(file.readAll());
        if (!rows.Ok) {
            result.Error = path + QStringLiteral(": ") + rows.Error;
            return result;
        }
        // Each table must have exactly TEXT_ROW_COUNT rows, so that every text id is present in
        // every language.
        if (rows.Rows.size() != TEXT_ROW_COUNT) {
            result.Error = path + QStringLiteral(": %1 rows instead of %2").arg(rows.Rows.size()).arg(TEXT_ROW_COUNT);
            return result;
        }
        // The parsed rows are moved into the table together with that tag's charset.
        result.Tables[tag] = TTextTable(std::move(rows.Rows), kBuiltIn[tag].charset, tag);
    }
    result.Ok = true;
    return result;
}
