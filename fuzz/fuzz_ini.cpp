// Ini files: read, looked up, edited, written. An edit changes only its own
// line: the bytes of every other line survive.
#include "fuzz/fuzz_support.h"
#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    IniFile ini = IniFile::FromBytes(bytes);
    if (ini.Bytes() != bytes)
        fuzz::Broken("an ini file read and written unchanged lost bytes");
    bool ok = false;
    for (const QString& section : ini.Sections())
        for (const auto& [key, value] : ini.Entries(section)) {
            ParseIniInt(value, false, &ok);
            ParseIniInt(value, true, &ok);
            ini.Contains(section, key);
        }
    ini.SetValue(QStringLiteral("Setting"), QStringLiteral("Fuzz"), QStringLiteral("1"));
    if (IniFile::FromBytes(ini.Bytes()).Value(QStringLiteral("Setting"), QStringLiteral("Fuzz")) != QStringLiteral("1"))
        fuzz::Broken("a value set is not read back");
    ini.RemoveKey(QStringLiteral("Setting"), QStringLiteral("Fuzz"));
    ini.Text();
    return 0;
}
