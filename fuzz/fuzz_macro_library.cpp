// The macro library "macro.qel": decoded whatever it holds, and a decoded
// library survives being written and read again unchanged.
#include "devices/macro_library_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/checksums.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<KeyAssignmentRecord> macros;
    ParseMacroLibrary(fuzz::Span(data, size), &macros);
    const QByteArray sealed = fuzz::Sealed(data, size, MacroLibrarySum16);
    if (!ParseMacroLibrary(fuzz::Span(sealed), &macros))
        return 0;
    const QByteArray written = SerializeMacroLibrary(macros);
    std::vector<KeyAssignmentRecord> again;
    if (!ParseMacroLibrary(fuzz::Span(written), &again) || again != macros)
        fuzz::Broken("a macro library read back differs from the one written");
    return 0;
}
