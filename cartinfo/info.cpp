#include "info.h"

#include "cart_info.h"
#include "cic.h"
#include "device/cart_types.h"
#include "gamedb.h"
#include "rom_bus.h"
#include "save_probe.h"

#include "device/device.h"
#include "device/device_text.h"
#include "device/device_session.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

const uint32_t HEADER_READ = 8192;
const uint32_t PRIME_READ = 512;
const uint32_t PROBE_READ = 512;
const uint8_t REGION_OFFSET = 0x3E;

QString tr(const char *text)
{
    return QCoreApplication::translate("MainTab", text);
}

// A label field taken up to its first NUL, never past its end, escaped.
QString label_text(const char *field)
{
    return QString::fromStdString(device_text(field, LABEL_SIZE));
}

QString save_type_name(int eepType)
{
    switch (eepType) {
    case EEP_SRAM: return QStringLiteral("SRAM");
    case EEP_EEPROM: return QStringLiteral("EEP");
    case EEP_FLASHRAM: return QStringLiteral("FRAM");
    default: return QString();
    }
}

QString hex8(uint32_t word)
{
    return QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0')).toUpper();
}

QString chip_text(const SaveProbe &probe)
{
    const char *name = flashram_chip_name(probe.id[1]);
    return name ? QLatin1String(name) : tr("unknown chip ") + hex8(probe.id[1]);
}

// A catalogue FlashRAM cartridge: which chip answers, since a chip that
// does not can be neither read nor written.
void report_flashram_chip(InfoReport &report)
{
    const SaveProbe probe = save_probe_flashram();
    if (probe.kind == SaveProbe::FlashRam)
        report.line(tr("FlashRAM chip: ") + chip_text(probe));
    else if (probe.kind == SaveProbe::ReadFailed)
        report.line(tr("Warning: the FlashRAM's ID could not be read."));
    else
        report.line(tr("Warning: no FlashRAM answers (ID read as %1 %2).").arg(hex8(probe.id[0]), hex8(probe.id[1])));
}

// An unknown cartridge's save memory, as far as the bus tells it.
void report_probed_save(InfoReport &report)
{
    const SaveProbe probe = save_probe();
    switch (probe.kind) {
    case SaveProbe::FlashRam:
        report.line(tr("Save type: FlashRAM (%1), 128 KB").arg(chip_text(probe)));
        report.presetEEPType(EEP_FLASHRAM);
        report.presetRamSize(FLASHRAM_SIZE);
        break;
    case SaveProbe::Sram:
        report.line(tr("Save type: SRAM, 32 KB (probed)"));
        report.presetEEPType(EEP_SRAM);
        report.presetRamSize(32768);
        break;
    case SaveProbe::None:
        report.line(tr("Save type: none found (an EEPROM cannot be probed; choose it in Settings if the cartridge "
                       "saves)"));
        break;
    case SaveProbe::ReadFailed:
        report.line(tr("Save type: the save bus could not be read."));
        break;
    }
}

void report_known(InfoReport &report, const CartInfo &info)
{
    report.line(tr("--N64 Cartridge information--"));
    report.line(tr("Title: ") + info.title);
    if (!info.year.isEmpty())
        report.line(tr("Year: ") + info.year);
    if (!info.publisher.isEmpty())
        report.line(tr("Publisher: ") + info.publisher);
    if (!info.altName.isEmpty())
        report.line(tr("Alt Name: ") + info.altName);
    if (!info.serial.isEmpty())
        report.line(tr("Serial: ") + info.serial);
    report.line(tr("ROM Size: ") + QString::number(info.romSize / 1024) + QStringLiteral("KB"));
    if (info.eepType == EEP_UNKNOWN) {
        report.line(tr("Save type: unknown; set it in Settings if the cartridge saves."));
    } else if (info.ramSize != 0) {
        const QString name = save_type_name(info.eepType);
        if (!name.isEmpty())
            report.line(tr("RAM Type: ") + name);
        report.line(tr("RAM Size: ") + QString::number(info.ramSize) + QStringLiteral("B"));
        if (info.eepType == EEP_FLASHRAM)
            report_flashram_chip(report);
        report.presetEEPType(info.eepType);
        report.presetRamSize(info.ramSize);
    }
}

void report_hints(InfoReport &report)
{
    report.line(tr("Can not auto detect cartridge information."));
    report.line(tr("Make sure:"));
    report.line(tr(" 1.Insert a n64 cartridge."));
    report.line(tr(" 2.Turn off anti-virus software."));
    report.line(tr(" 3.Cartrodge damaged or dirty."));
    report.line(tr(" 4.Unknow cartridge(Try to set by yourself)."));
    report.line(tr(" 5.Click <info> again to retry."));
}

QString cic_line(const std::vector<uint8_t> &header)
{
    const CicVariant *cic = cic_detect(header.data(), header.size());
    if (!cic)
        return tr("CIC: unknown");
    return tr("CIC: ") + QString::number(cic_number(*cic, header[REGION_OFFSET]));
}

// Probes the sizes the settings offer from the smallest up: the first at which the
// data window shows open bus is where the cartridge ends. 0 when none of
// them does; -1 when a probe read came back short.
int measure_rom_size()
{
    uint8_t probe[PROBE_READ];
    for (const SettingItem &item : romSizeItems) {
        const int size = item.value;
        const uint32_t address = ROM_BASE_ADDRESS + uint32_t(size);
        cart_io_table.set_address(address);
        if (cart_io_table.read_block(0, probe, PROBE_READ) < int32_t(PROBE_READ))
            return -1;
        if (open_bus_matches(probe, PROBE_READ, address))
            return size;
    }
    return 0;
}

// With two dumpers attached, Info and every operation after it keep to one:
// the one an earlier Info chose while it is still there, else the first. With
// one or none, nothing is chosen, so a dumper plugged in again elsewhere is
// found. The dumpers' roots.
std::vector<std::string> choose_among_dumpers()
{
    const std::vector<std::string> roots = find_device_roots("c:");
    if (roots.size() < 2) {
        find_device_prefer(nullptr);
        return roots;
    }
    const std::string before = find_device_preference();
    const bool stays = std::find(roots.begin(), roots.end(), before) != roots.end();
    find_device_prefer(stays ? before.c_str() : roots.front().c_str());
    return roots;
}

QString dumpers_line(const std::vector<std::string> &roots, const char *used)
{
    QStringList names;
    for (const std::string &root : roots)
        names << QString::fromLocal8Bit(root.c_str());
    const QString last = names.takeLast();
    const QString all = names.join(QStringLiteral(", ")) + tr(" and ") + last;
    const QString count = roots.size() == 2 ? tr("Two") : QString::number(roots.size());
    return tr("%1 dumpers are attached: %2. Info and the operations use %3.")
        .arg(count, all, QString::fromLocal8Bit(used));
}

} // namespace

InfoResult info_run(InfoReport &report)
{
    std::vector<uint8_t> header(HEADER_READ, 0);
    const std::vector<std::string> roots = choose_among_dumpers();
    // The device link's state and the device's command stream serve one
    // operation at a time: a firmware update on the other tab may hold them.
    DeviceSession session;
    switch (session.start()) {
    case SessionRefusal::None:
        break;
    case SessionRefusal::BusyHere:
        report.line(tr("The device is busy with another operation."));
        return InfoResult::Busy;
    case SessionRefusal::NoDevice:
        report.line(tr("Can not found dump device."));
        report.line(tr("Check that the dumper is plugged in and its drive is mounted."));
        return InfoResult::NoDevice;
    case SessionRefusal::BusyElsewhere:
        report.line(tr("The device is busy with another program."));
        return InfoResult::Busy;
    }
    report.line(tr("--Device information--"));
    report.line(tr("Driver label: ") + label_text(device_drive_state.volume_label));
    report.line(tr("Device firmware: ") + label_text(device_drive_state.firmware_label));
    report.line(tr("Drive: ") + QString::fromLocal8Bit(device_drive_state.root_path));
    if (roots.size() > 1)
        report.line(dumpers_line(roots, device_drive_state.root_path));
    report.line(QStringLiteral("\r\n"));

    if (init_cartridge() == 0) {
        report.line(tr("Initialize device error."));
        return InfoResult::InitFailed;
    }
    // The first read after the init primes the window; its data is not used.
    cart_io_table.read_block(0, header.data(), PRIME_READ);
    cart_io_table.set_address(ROM_BASE_ADDRESS);
    if (cart_io_table.read_block(0, header.data(), HEADER_READ) != int32_t(HEADER_READ)) {
        report.line(tr("Read ROM error."));
        return InfoResult::ReadFailed;
    }
    report.headerRead(header.data(), header.size());

    // The boot chip is told from a big-endian copy of the whole read, taken
    // before the lookup swaps the first bytes of the buffer in place.
    std::vector<uint8_t> rom = header;
    rom_to_big_endian(rom.data(), rom.size());
    const bool empty = open_bus_matches(rom.data(), rom.size(), ROM_BASE_ADDRESS);

    CartInfo info;
    if (lookupCartridge(header.data(), info) != 0) {
        report_known(report, info);
        report.line(cic_line(rom));
        report.rule();
        report.presetRomSize(info.romSize);
        return InfoResult::Identified;
    }

    report_hints(report);
    if (empty) {
        report.line(tr("No cartridge answers: the ROM reads as open bus."));
        report.rule();
        return InfoResult::Unknown;
    }
    report.line(cic_line(rom));
    const int measured = measure_rom_size();
    if (measured < 0) {
        report.line(tr("Read ROM error."));
        return InfoResult::ReadFailed;
    }
    if (measured == 0)
        report.line(tr("ROM size could not be measured"));
    else
        report.line(tr("Measured ROM size: ") + QString::number(measured / 1024) + QStringLiteral(" KB"));
    report_probed_save(report);
    report.rule();
    if (measured > 0)
        report.presetRomSize(measured);
    return InfoResult::Unknown;
}
