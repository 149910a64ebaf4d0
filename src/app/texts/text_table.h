// One language's texts: the rows addressed by text id, the font charset that
// goes with them, the tag of the language menu item and whether the
// system-language rule may pick the table.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

inline constexpr int TEXT_ROW_COUNT = 292;

// Texts added after the first 286 rows, where the program has to tell the
// user something the first rows have no words for.
inline constexpr int TEXT_NO_DEVICE = 286;            // a second start with no device connected
inline constexpr int TEXT_IMPORT_INVALID_FILE = 287;  // an import refused by the device class
inline constexpr int TEXT_IMPORT_OWN_FILE = 288;      // an import or export of one of our own files
inline constexpr int TEXT_EXPORT_FAILED = 289;        // an export that could not be written
inline constexpr int TEXT_INSTALL_ACCESS_RULE = 291;  // offer to install the device access rule

// Font charsets as the device pages and skins take them.
inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int GB2312_CHARSET = 134;
inline constexpr int CHINESEBIG5_CHARSET = 136;

// Tags of the three tables; also their index in the language menu and the
// values of the saved language setting.
inline constexpr int TEXT_TABLE_ENGLISH = 0;
inline constexpr int TEXT_TABLE_SIMPLIFIED_CHINESE = 1;
inline constexpr int TEXT_TABLE_TRADITIONAL_CHINESE = 2;
inline constexpr int TEXT_TABLE_COUNT = 3;

// Rows that describe the language itself.
inline constexpr int TEXT_ROW_CHINESE_NAME = 0;
inline constexpr int TEXT_ROW_OWN_NAME = 1;
inline constexpr int TEXT_ROW_PRIVATE_FONT_FILE = 2;
inline constexpr int TEXT_ROW_PREFERRED_FONT = 3;
inline constexpr int TEXT_ROW_ALTERNATIVE_FONT = 4;

class TTextTable {
public:
    TTextTable() = default;
    TTextTable(QStringList rows, int charset, int tag)
        : rows_(std::move(rows)), charset_(charset), tag_(tag)
    {
    }

    int Count() const { return static_cast<int>(rows_.size()); }
    // The row, or an empty text outside the table.
    QString Row(int id) const { return id >= 0 && id < Count() ? rows_[id] : QString(); }
    const QStringList& Rows() const { return rows_; }

    int Charset() const { return charset_; }
    int Tag() const { return tag_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    QStringList rows_;
    int charset_ = DEFAULT_CHARSET;
    int tag_ = TEXT_TABLE_ENGLISH;
    bool enabled_ = true;
};

using TextTables = std::array<TTextTable, TEXT_TABLE_COUNT>;

struct TextTablesResult {
    bool Ok = false;
    TextTables Tables; // indexed by tag
    QString Error;
};

// The three tables built into the program, each checked for exactly
// TEXT_ROW_COUNT rows. A failure names the table and the fault.
TextTablesResult LoadBuiltInTextTables();

// Resource path of a built-in table, by tag ("" for an unknown tag).
QString BuiltInTextTablePath(int tag);
