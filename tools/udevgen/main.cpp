// udevgen: writes the udev rule that lets the user at the seat open the
// hidraw nodes of every supported model. The ids come from the device table
// itself, so the rule cannot fall behind the models the program knows.
//
//   udevgen FILE
#include "devices/device_table.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

namespace {

QByteArray RuleText()
{
    QByteArray text =
        "# Written at build time from the program's device table; do not edit.\n"
        "# Lets the user at the seat read and write the hidraw nodes of the\n"
        "# supported devices (logind grants the access through the uaccess tag).\n";
    for (const SupportedModel& m : SupportedModels()) {
        const QString line = QString("\n# %1\n"
                                     "SUBSYSTEM==\"hidraw\", KERNEL==\"hidraw*\", ATTRS{idVendor}==\"%2\", "
                                     "ATTRS{idProduct}==\"%3\", TAG+=\"uaccess\"\n")
                                 .arg(QString::fromUtf8(m.Description))
                                 .arg(m.VendorId, 4, 16, QChar('0'))
                                 .arg(m.ProductId, 4, 16, QChar('0'));
        text += line.toUtf8();
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: udevgen FILE\n", stderr);
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    const QByteArray text = RuleText();
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size() || !out.flush()) {
        std::fprintf(stderr, "udevgen: cannot write %s: %s\n", argv[1], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
