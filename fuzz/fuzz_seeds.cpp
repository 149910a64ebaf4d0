// Writes the starting inputs of the fuzz targets: files and reports as the
// program and the simulator make them, so nothing binary is kept in git.
//   fuzz_seeds OUTDIR   ->   OUTDIR/<target>/<seed>
#include "devices/builtin_firmware.h"
#include "devices/dongle_profile.h"
#include "devices/firmware_image.h"
#include "devices/keyboard_profile.h"
#include "devices/light_sync_record.h"
#include "devices/macro_file.h"
#include "devices/macro_library_file.h"
#include "sim/sim_descriptor.h"
#include "tests/platform/bmp_fixture.h"
#include "tests/platform/jpeg_fixture.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

// The output folder from the command line, under which every Seed writes.
QString g_out;
// Cleared by any failed write. Writing goes on through every seed, and main turns this into exit
// status 1.
bool g_ok = true;

// Creates OUTDIR/target and writes one seed file there. A failed open, a short write or a failed
// flush is reported on stderr and recorded, without stopping the run.
void Seed(const char* target, const char* name, const QByteArray& bytes)
{
    const QString folder = g_out + QLatin1Char('/') + QLatin1String(target);
    // The result is not checked; a folder that cannot be made shows up as the open failure below.
    QDir().mkpath(folder);
    QFile f(folder + QLatin1Char('/') + QLatin1String(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush()) {
        std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", qPrintable(f.fileName()));
        g_ok = false;
    }
}

// Copies the fixture's bytes into a QByteArray of the same length; an empty vector gives an empty
// array.
QByteArray FromVector(const std::vector<uint8_t>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

// The step count is narrowed to uint8_t, so steps must fit a byte. For steps = 4 the steps hold
// 0x0400, 0x0403, 0x0406, 0x0409.
KeyAssignmentRecord SampleMacro(const QString& name, int steps)
{
    KeyAssignmentRecord r;
    r.SetNameText(name);
    r.Times = 2;
    r.FixedDelay = 30;
    r.Modifiers = {1, 0, 1, 0};
    r.Action.StepCount = static_cast<uint8_t>(steps);
    for (int i = 0; i < steps; ++i)
        r.Action.Steps[static_cast<size_t>(i)] = static_cast<uint16_t>(0x0400 + i * 3);
    return r;
}

// Seeds go through the program's own serializers, so their checksums already match. With j = 0 the
// result is profile1 with RepeatDelay 3; with j = 1 it is profile2 with RepeatDelay 2.
void ProfileSeeds()
{
    for (int j = 0; j < 2; ++j) {
        ProfileRecord p = DefaultProfileRecord(j);
        p.RepeatDelay = 3 - j;
        Seed("keyboard_profile", j ? "profile2" : "profile1", SerializeProfileRecord(p));
    }
    DongleProfile d = DefaultDongleProfile(0);
    Seed("dongle_profile", "profile1", SerializeDongleProfile(d));
    DongleProfile e = DefaultDongleProfile(3);
    Seed("dongle_profile", "profile4", SerializeDongleProfile(e));
}

// A 4-step macro and a 125-step one cover short and long step lists. The empty library covers a
// file with no macros.
void MacroSeeds()
{
    const std::vector<KeyAssignmentRecord> macros{SampleMacro(QStringLiteral("Fire"), 4),
                                                  SampleMacro(QStringLiteral("Burst"), 125)};
    Seed("macro_library", "two", SerializeMacroLibrary(macros));
    Seed("macro_library", "empty", SerializeMacroLibrary({}));
    Seed("macro_file", "fire", SerializeMacroFile(macros[0]));
    Seed("macro_file", "long", SerializeMacroFile(macros[1]));
}

// The default record, and one with RgbMode and DeviceMask set to non-default values.
void LightSyncSeeds()
{
    Seed("light_sync", "default", SerializeLightSyncFile(LightSyncRecord{}));
    LightSyncRecord r;
    r.RgbMode = 1;
    r.DeviceMask = 3;
    Seed("light_sync", "rgb", SerializeLightSyncFile(r));
}

// The built-in firmware is copied into a FirmwareImage and only slices of it are written. end is
// its last byte index; the tail seed covers the 64 bytes from end - 0x3F to end.
void FirmwareSeeds()
{
    FirmwareImage image;
    std::memcpy(image.Data(), BUILTIN_FIRMWARE_IMAGE, BUILTIN_FIRMWARE_SIZE);
    const auto end = static_cast<uint16_t>(BUILTIN_FIRMWARE_SIZE - 1);
    // Whole files are large; the header region and a short one keep the fuzzer quick.
    Seed("intel_hex", "header", WriteIntelHex(image, 0x8000, 0x80FF));
    Seed("intel_hex", "tail", WriteIntelHex(image, end - 0x3F, end, 32));
    Seed("intel_hex", "records", QByteArray(":020000040000FA\r\n:0400000512345678E3\r\n:00000001FF\r\n"));
}

// Each BMP variant is seeded twice. The mask_region copy gets a leading 0x01, whose set bit 0
// makes that target use its fixed transparent colour.
void PictureSeeds()
{
    using namespace bmpfix;
    std::vector<std::pair<const char*, std::vector<uint8_t>>> bmps;
    bmps.emplace_back("rgb24", Gradient24(7, 5));
    bmps.emplace_back("rgb24_topdown", Gradient24(4, 3, true));
    Picture p8;
    p8.width = 5;
    p8.height = 4;
    p8.bpp = 8;
    p8.palette = {QelRgb(0, 0, 0), QelRgb(255, 0, 255), QelRgb(10, 200, 30)};
    bmps.emplace_back("pal8", Encode(p8, [](int x, int y) { return static_cast<uint32_t>((x + y) % 3); }));
    // Copies p8's size and palette, changing only the depth; pixels x % 3 stay within the three
    // palette entries.
    Picture p4 = p8;
    p4.bpp = 4;
    bmps.emplace_back("pal4", Encode(p4, [](int x, int) { return static_cast<uint32_t>(x % 3); }));
    Picture p1 = p8;
    p1.bpp = 1;
    // A 1-bit picture can index only two colours, so the palette is cut to two; (x ^ y) & 1 makes
    // a checkerboard.
    p1.palette.resize(2);
    bmps.emplace_back("pal1", Encode(p1, [](int x, int y) { return static_cast<uint32_t>((x ^ y) & 1); }));
    // Encoded without a pixel function, so the picture data comes from the rle byte list.
    Picture rle = p8;
    rle.compression = BI_RLE8;
    rle.rle = {3, 1, 2, 2, 0, 0, 0, 3, 1, 2, 0, 5, 2, 0, 1, 0, 0, 0, 5, 1, 0, 1};
    bmps.emplace_back("rle8", Encode(rle));
    Picture p16;
    p16.width = 3;
    p16.height = 2;
    p16.bpp = 16;
    p16.compression = BI_BITFIELDS;
    p16.masks = {0xF800, 0x07E0, 0x001F};
    bmps.emplace_back("bits16", Encode(p16, [](int x, int y) { return static_cast<uint32_t>(0x1234 * (x + 1) + y); }));
    // Keeps p16's 3x2 size and bitfield coding, but with 32-bit pixels, 8-bit channel masks and a
    // V5 header.
    Picture p32 = p16;
    p32.bpp = 32;
    p32.header = Header::V5;
    p32.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    bmps.emplace_back("bits32", Encode(p32, [](int x, int y) { return static_cast<uint32_t>(0x10203 * (x + 2 * y)); }));
    Picture core = p8;
    core.header = Header::Core;
    bmps.emplace_back("core8", Encode(core, [](int x, int) { return static_cast<uint32_t>(x % 2); }));
    for (const auto& [name, bytes] : bmps) {
        Seed("bmp", name, FromVector(bytes));
        // The mask target reads a colour byte first.
        Seed("mask_region", name, QByteArray(1, '\x01') + FromVector(bytes));
    }
    // The jpeg target takes its first byte as the quality switch: bit 0 clear selects Fast, set
    // selects Best.
    Seed("jpeg", "baseline", QByteArray(1, '\0') + FromVector(jpegfix::Quadrants(16, 16)));
    Seed("jpeg", "progressive", QByteArray(1, '\x01') + FromVector(jpegfix::Quadrants(16, 8, true)));
    jpegfix::Options grey;
    grey.width = 8;
    grey.height = 8;
    grey.space = JCS_GRAYSCALE;
    // One grayscale component per pixel. At the 8x8 corner (7,7) this is 7*30+7 = 217, which still
    // fits a byte.
    Seed("jpeg", "grey", QByteArray(1, '\0') + FromVector(jpegfix::Encode(grey, [](int x, int y) {
                                          return std::vector<uint8_t>{static_cast<uint8_t>(x * 30 + y)};
                                      })));
    jpegfix::Options cmyk = grey;
    cmyk.space = JCS_CMYK;
    // Four components per pixel, with the first and third growing with x and y.
    Seed("jpeg", "cmyk", QByteArray(1, '\x01') + FromVector(jpegfix::Encode(cmyk, [](int x, int y) {
                                          return std::vector<uint8_t>{static_cast<uint8_t>(x * 30), 0,
                                                                      static_cast<uint8_t>(y * 30), 255};
                                      })));
}

// The skin text names n.bmp, the image the skin target writes at start-up, so its button lines
// become elements. It is reused as an ini seed; the seeds mix CRLF and LF line endings.
void TextSeeds()
{
    const QByteArray skin = "[SCREEN]\r\nNormal=n.bmp\r\nOver=n.bmp\r\nMask=n.bmp\r\nTransparentColor=255,0,255\r\n"
                            "OffsetX=2\r\nOffsetY=-3\r\n[BUTTONPOS]\r\nA=Apply,1,2,10,10\r\n"
                            "B=Close,CS,40,2,12,12,3,4,-2,2\r\nC=Slider,S1,5,20,50,6\r\n";
    Seed("skin_definition", "buttons", skin);
    Seed("skin_definition", "folders", "[SCREEN]\nNormal=img\\n.bmp\n[BUTTONPOS]\nA=Btn,1,1,5,5\n");
    Seed("ini", "skin", skin);
    Seed("ini", "config", "[Setting]\nProfile=1\nLanguage=0\nWebSite=http://x\n\n[Light]\r\nEffect=0005\r\n; note\n");
    // The byte 0xE9 is not valid UTF-8 on its own, so this seed exercises non-UTF-8 text.
    Seed("ini", "latin1", "[Setting]\nName=Caf\xe9\nKeyRepeat = 3\n");
    Seed("sim_faults", "some", "busy=3,lost=2,unplug-at=17,verify-mismatch=1,fail-writes=1");
    Seed("sim_faults", "devices", "keyboard:refuse-handshake=3 dongle:fail-set-feature=0x10 replug");
}

// Input report seeds follow the input_reports layout. A control byte 0 means keyboard with its own
// id and 63-byte length, so each '\0' plus 63 bytes is one report.
void ReportSeeds()
{
    Seed("report_descriptor", "keyboard", KeyboardDescriptor());
    Seed("report_descriptor", "dongle", DongleDescriptor());

    // Keyboard: a status reply, a read reply, a key event, a settings change.
    QByteArray kb;
    QByteArray status(63, '\0');
    status[0] = 1;
    for (int i = 1; i <= 15; ++i)
        status[i] = static_cast<char>(i);
    kb += '\0' + status;
    QByteArray read(63, '\0');
    read[0] = 3;
    read[3] = 15;
    kb += '\0' + read;
    QByteArray key(63, '\0');
    key[0] = 17;
    key[1] = 2;
    // Control byte 0x08 also asks that every device be polled after this report.
    kb += '\x08' + key;
    QByteArray changed(63, '\0');
    changed[0] = 114;
    kb += '\0' + changed;
    Seed("input_reports", "keyboard", kb);
    // Dongle: a button that asks for a launch, a mode change, a short report.
    QByteArray dongle;
    // Control byte 0x01 picks the dongle with its default 8-byte length, so this nine-byte piece
    // is one report.
    dongle += QByteArray("\x01\x02\x03\x00\x00\x00\x00\x00\x00", 9);
    dongle += QByteArray("\x01\x01\x09\x81\x00\x00\x00\x00\x00", 9);
    dongle += QByteArray("\x05\x02\x01", 3);
    dongle += QByteArray("\x0b\x02\x05\x00\x00\x00\x00\x00\x00", 9);
    Seed("input_reports", "dongle", dongle);
}

} // namespace

// Exactly one argument is accepted. A wrong count exits with 2; a failed write exits with 1.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTDIR\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    ProfileSeeds();
    MacroSeeds();
    LightSyncSeeds();
    FirmwareSeeds();
    PictureSeeds();
    TextSeeds();
    ReportSeeds();
    return g_ok ? 0 : 1;
}
