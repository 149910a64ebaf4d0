/*
 * Walks a HID report descriptor item by item, keeping the global state (usage page, report size
 * and count, report id) with its push/pop stack, and the local usages that the next main item
 * consumes. Each input, output or feature item adds size times count bits to its (type, report id)
 * total and, unless constant, one value cap. The first collection opened at depth zero with a
 * usage gives the top-level usage. Afterwards the longest total of each type becomes that type's
 * byte length, and any malformed item ends the walk with nullopt and a reason.
 */
#include "platform/hid/hid_descriptor.h"

#include <map>

namespace {

// Global item state; push copies it whole onto the stack and pop restores it.
struct Globals {
    uint32_t usagePage = 0;
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint32_t reportId = 0;
};

} // namespace

std::optional<HidDescriptorInfo> ParseReportDescriptor(const QByteArray& bytes, QString* error)
{
    // Sets *error only when the caller passed one, so callers that only need success or failure
    // can pass null.
    const auto fail = [error](const QString& why) -> std::optional<HidDescriptorInfo> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    HidDescriptorInfo info;
    Globals g;
    std::vector<Globals> stack;
    std::vector<uint32_t> usages; // local usages, each with its page folded into the high half
    int depth = 0;
    bool haveTopLevel = false;
    // Bits per (type, report id), summed over the main items.
    std::map<std::pair<int, uint32_t>, uint64_t> bits;

    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    const size_t n = static_cast<size_t>(bytes.size());
    size_t i = 0;
    while (i < n) {
        const uint8_t prefix = p[i++];
        // A long item is its prefix, a data-size byte, a tag byte and that many data bytes; it is
        // skipped without being read.
        if (prefix == 0xFE) { // long item: skip it whole
            if (i + 2 > n)
                return fail("truncated long item");
            const size_t len = p[i];
            i += 2 + len;
            if (i > n)
                return fail("truncated long item");
            continue;
        }
        static const size_t sizes[4] = {0, 1, 2, 4};
        // The low two bits code the data size, and 3 means four bytes, not three.
        const size_t size = sizes[prefix & 3];
        if (i + size > n)
            return fail(QString("truncated item at offset %1").arg(i - 1));
        uint32_t value = 0;
        // Data is little-endian: the bytes 0x34 0x12 give 0x1234.
        for (size_t k = 0; k < size; ++k)
            value |= static_cast<uint32_t>(p[i + k]) << (8 * k);
        i += size;
        const int type = (prefix >> 2) & 3;
        const int tag = prefix >> 4;

        if (type == 0) { // main
            if (tag == 0x8 || tag == 0x9 || tag == 0xB) {
                const int reportType = tag == 0x8 ? 0 : tag == 0x9 ? 1 : 2;
                // Worked: report size 8 and count 7 give 56 bits for this item.
                const uint64_t itemBits = static_cast<uint64_t>(g.reportSize) * g.reportCount;
                // A size or count above 0x10000 rejects the descriptor before its bits are added
                // to any total.
                if (g.reportSize > 0x10000 || g.reportCount > 0x10000)
                    return fail("absurd report size");
                bits[{reportType, g.reportId}] += itemBits;
                // Bit 0 of a main item's data marks a constant (padding) field, which takes room
                // in the report but gets no value cap.
                const bool constant = value & 1;
                if (!constant) {
                    // Only the first local usage names the cap; with no usage, page and usage are
                    // 0.
                    const uint32_t u = usages.empty() ? 0 : usages.front();
                    HidValueCap cap;
                    cap.ReportID = static_cast<uint8_t>(g.reportId);
                    cap.UsagePage = static_cast<uint16_t>(u >> 16);
                    cap.Usage = static_cast<uint16_t>(u & 0xFFFF);
                    cap.BitSize = static_cast<uint16_t>(g.reportSize);
                    cap.ReportCount = static_cast<uint16_t>(g.reportCount);
                    info.ValueCaps[reportType].push_back(cap);
                }
            } else if (tag == 0xA) { // collection
                // Only the first top-level collection that has a usage sets the usage in Caps;
                // later top-level collections leave it alone.
                if (depth == 0 && !haveTopLevel && !usages.empty()) {
                    info.Caps.UsagePage = static_cast<uint16_t>(usages.front() >> 16);
                    info.Caps.Usage = static_cast<uint16_t>(usages.front() & 0xFFFF);
                    haveTopLevel = true;
                }
                if (++depth > 64)
                    return fail("collections nested too deep");
            } else if (tag == 0xC) { // end collection
                if (--depth < 0)
                    return fail("end collection without collection");
            }
            // Local usages belong to one main item, so every main item clears them, collections
            // included.
            usages.clear();
        } else if (type == 1) { // global
            switch (tag) {
            case 0x0: g.usagePage = value; break;
            case 0x7: g.reportSize = value; break;
            case 0x8:
                // The id must be 1 to 255 to fit the single id byte at the front of a report.
                if (value == 0 || value > 255)
                    return fail("report id out of range");
                g.reportId = value;
                // One report id item anywhere marks the whole descriptor as numbered.
                info.UsesReportIds = true;
                break;
            case 0x9: g.reportCount = value; break;
            case 0xA: stack.push_back(g); break;
            case 0xB:
                if (stack.empty())
                    return fail("pop without push");
                g = stack.back();
                stack.pop_back();
                break;
            default: break;
            }
        } else if (type == 2) { // local
            if (tag == 0x0) // usage; a 4-byte usage carries its own page
                usages.push_back(size == 4 ? value : ((g.usagePage & 0xFFFF) << 16) | (value & 0xFFFF));
        }
    }
    if (depth != 0)
        return fail("unbalanced collections");

    uint64_t longest[3] = {0, 0, 0};
    // Totals of different ids of one type are compared, not added: id 1 with 56 bits and id 2 with
    // 10 bits give 7 and 2 bytes, and 7 wins.
    for (const auto& [key, total] : bits) {
        const uint64_t bytesLen = (total + 7) / 8;
        longest[key.first] = std::max(longest[key.first], bytesLen);
    }
    for (int t = 0; t < 3; ++t) {
        // The length always counts one byte for the report id, numbered or not.
        const uint64_t len = longest[t] ? longest[t] + 1 : 0;
        // The lengths are 16-bit fields, so a longer report rejects the descriptor.
        if (len > 0xFFFF)
            return fail("report longer than 65535 bytes");
        // The slots follow HidReportType: 0 input, 1 output, 2 feature; 7 input bytes become a
        // length of 8.
        if (t == 0)
            info.Caps.InputReportByteLength = static_cast<uint16_t>(len);
        else if (t == 1)
            info.Caps.OutputReportByteLength = static_cast<uint16_t>(len);
        else
            info.Caps.FeatureReportByteLength = static_cast<uint16_t>(len);
    }
    return info;
}
