// Single-macro files (".macro"): decoded whatever they hold, and a decoded
// macro survives being written and read again unchanged.
#include "devices/macro_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/checksums.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KeyAssignmentRecord record;
    ParseMacroFile(fuzz::Span(data, size), &record);
    const QByteArray sealed = fuzz::Sealed(data, size, MacroFileSum16);
    if (!ParseMacroFile(fuzz::Span(sealed), &record))
        return 0;
    const QByteArray written = SerializeMacroFile(record);
    KeyAssignmentRecord again;
    if (!ParseMacroFile(fuzz::Span(written), &again) || !(again == record))
        fuzz::Broken("a macro file read back differs from the one written");
    return 0;
}
