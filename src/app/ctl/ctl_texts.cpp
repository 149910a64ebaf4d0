/*
 * Builds the English text lookup. The built-in English table is held in a shared pointer that the
 * returned lambda captures, so the table lives as long as any copy of the lookup.
 */
#include "app/ctl/ctl_texts.h"

#include "app/texts/text_table.h"

#include <memory>

TextLookup EnglishTexts()
{
    auto table = std::make_shared<TTextTable>(LoadBuiltInTextTables().Tables[TEXT_TABLE_ENGLISH]);
    return [table](int id) {
        if (id < 0)
            return QStringLiteral("[???]");
        if (id >= table->Count())
            return QStringLiteral("[%1]").arg(id);
        return table->Row(id);
    };
}
