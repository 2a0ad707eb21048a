#include "firmware/update_procedure.h"

#include <QCoreApplication>

#include <cctype>
#include <cstring>
#include <vector>

#include "device.h"
#include "device_text.h"
#include "device_session.h"

namespace {

const char BOOT_X2[] = "BOOT_N64X2";
const char BOOT_X3[] = "BOOT_N64X3";
constexpr size_t BOOT_NAME_SIZE = 10;
// Bytes 16..31 of the emulated device's identification block, with the NUL.
const char EMULATOR_MARKER[] = "EMULATED DEVICE";
constexpr size_t EMULATOR_MARKER_AT = 16;

QString tr(const char* text)
{
    return QCoreApplication::translate("UpdateThread", text);
}

bool identity_is_bootloader(const uint8_t* id)
{
    return std::memcmp(id, BOOT_X2, BOOT_NAME_SIZE) == 0 || std::memcmp(id, BOOT_X3, BOOT_NAME_SIZE) == 0;
}

// The identity up to its first NUL, at most FIRMWARE_ID_SIZE bytes.
QString identity_text(const uint8_t* id)
{
    return QString::fromStdString(device_text(reinterpret_cast<const char*>(id), FIRMWARE_ID_SIZE));
}

// Only the emulated device carries the marker in its identification block.
bool device_is_emulated()
{
    uint8_t block[BOUNCE_SIZE] = {};
    if (read_driver_file(IDENT_OFFSET, block, BOUNCE_SIZE) < int32_t(EMULATOR_MARKER_AT + sizeof EMULATOR_MARKER))
        return false;
    return std::memcmp(block + EMULATOR_MARKER_AT, EMULATOR_MARKER, sizeof EMULATOR_MARKER) == 0;
}

// A reply that could not be read never counts as a match: the transport copies
// whatever its bounce buffer held, which may be an earlier bank's checksum.
bool bank_current(uint32_t address, uint16_t expected)
{
    uint8_t reply[2] = {};
    if (!read_bank_checksum(address, reply))
        return false;
    return uint16_t(reply[0] | reply[1] << 8) == expected;
}

class UpdateRun
{
public:
    UpdateRun(const FirmwarePackage& package, const UpdateSink& sink, const std::atomic<bool>* stop)
        : package_(package), sink_(sink), stop_(stop)
    {
    }

    void run();

private:
    bool restart_into_bootloader();
    void flash();
    void finish(bool success)
    {
        sink_.set_progress(1, 1);
        sink_.error(success ? 1 : 0);
    }
    bool stop_requested() const { return stop_ && stop_->load(); }
    // Ends the run when a stop was requested; only called where no bank is
    // half written.
    bool stopped_here()
    {
        if (!stop_requested())
            return false;
        sink_.log(tr("Update stopped; the device stays in its bootloader until the next update."));
        finish(false);
        return true;
    }
    // A wait at which a stop request may end the run; false when it did.
    bool wait_or_stop(int ms)
    {
        sink_.sleep(ms);
        return !stopped_here();
    }

    const FirmwarePackage& package_;
    const UpdateSink& sink_;
    const std::atomic<bool>* stop_;
    uint8_t id_[FIRMWARE_ID_SIZE] = {};
};

void UpdateRun::run()
{
    // The whole update, restarts included, is one operation on the device,
    // for this program and for every other.
    DeviceSession session;
    switch (session.start(SessionScope::Restarts)) {
    case SessionRefusal::None:
        break;
    case SessionRefusal::BusyHere:
        sink_.log(tr("The device is busy with another operation; update the firmware once it has finished."));
        return finish(false);
    case SessionRefusal::NoDevice:
        sink_.log(tr("Can not found device Driver."));
        sink_.log(tr("Check that the dumper is plugged in and its drive is mounted."));
        return finish(false);
    case SessionRefusal::BusyElsewhere:
        sink_.log(tr("The device is busy with another program."));
        return finish(false);
    }
    if (!read_firmware_id(id_, FIRMWARE_ID_SIZE)) {
        sink_.log(tr("Read device error,Please check device."));
        return finish(false);
    }
    sink_.log(tr("Current version is: ") + identity_text(id_));

    // A test release must never reach real hardware: it is not firmware for it.
    if (!package_.for_hardware() && !device_is_emulated()) {
        sink_.log(tr("This build carries a test firmware package; it can only update the emulated device."));
        return finish(false);
    }

    const size_t prefix = std::strlen(FIRMWARE_FAMILY_PREFIX);
    const bool family = std::memcmp(id_, package_.name.data(), prefix) == 0;
    const long built_in = firmware_version_parse(package_.name.c_str() + prefix, package_.name.size() - prefix);
    const long device = firmware_version_parse(reinterpret_cast<const char*>(id_) + prefix, FIRMWARE_ID_SIZE - prefix);
    if (family && device >= built_in) { // never a downgrade
        sink_.log(tr("Firmware is the latest version,\nDo not need update firmware."));
        return finish(true);
    }
    if (!identity_is_bootloader(id_)) {
        if (!family) {
            sink_.log(tr("Not support this device: ") + identity_text(id_));
            return finish(false);
        }
        if (!restart_into_bootloader())
            return;
    }
    flash();
}

// True once the device reports a bootloader identity; otherwise the run has
// been finished here.
bool UpdateRun::restart_into_bootloader()
{
    sink_.log(tr("Try reboot to bootloader please wait...."));
    set_boot_mode(1);
    reboot_device();
    sink_.log(tr("System reboot, please wait 5 s...."));
    for (int n = 4; n >= 0; --n) {
        if (!wait_or_stop(FIRMWARE_REBOOT_WAIT_MS))
            return false;
        sink_.log(tr("System reboot....") + QString::number(n) + tr("s"));
    }
    for (int attempt = 0; attempt < FIRMWARE_BOOTLOADER_TRIES; ++attempt) {
        id_[0] = 0;
        // A failed read would leave an older identity in the buffer.
        if (!read_firmware_id(id_, FIRMWARE_ID_SIZE))
            id_[0] = 0;
        if (identity_is_bootloader(id_))
            break;
        sink_.log(tr("Not in bootloader,try once again...."));
        if (!wait_or_stop(FIRMWARE_REBOOT_WAIT_MS))
            return false;
    }
    // Any bootloader generation will do once the device was sent there.
    if (std::memcmp(id_, BOOT_X2, BOOT_NAME_SIZE - 1) != 0) {
        sink_.log(tr("Time out."));
        finish(false);
        return false;
    }
    return true;
}

// Bank 0, at the application base, is erased first and written last, so the
// device never holds a runnable but incomplete application.
void UpdateRun::flash()
{
    uint8_t key[8] = {};
    read_device_key(key, sizeof key);
    begin_update();
    // The package stays as stored; only this working copy is scrambled.
    std::vector<uint8_t> image = package_.image;
    for (size_t i = 0; i < image.size(); ++i)
        image[i] ^= key[i % sizeof key];
    sink_.log(tr("Updating..."));

    erase_bank(FIRMWARE_APP_BASE);
    sink_.sleep(FIRMWARE_ERASE_WAIT_MS);
    int counter = 1;
    for (int j = FIRMWARE_BANKS - 1; j >= 0; --j) {
        const uint32_t address = FIRMWARE_APP_BASE + uint32_t(j) * FIRMWARE_BANK_SIZE;
        const uint16_t expected = package_.checksums[size_t(j)];
        if (!bank_current(address, expected)) {
            erase_bank(address);
            sink_.sleep(FIRMWARE_ERASE_WAIT_MS);
            write_flash(address, image.data() + size_t(j) * FIRMWARE_BANK_SIZE, FIRMWARE_BANK_SIZE);
            if (!bank_current(address, expected)) {
                sink_.log(tr("Error Write Firmware: ") + QString::number(j));
                sink_.log(tr("Upgrade firmware failed!"));
                return finish(false);
            }
            sink_.log(tr("Update success for bank: ") + QString::number(j));
        }
        sink_.set_progress(counter++, FIRMWARE_BANKS);
        if (j > 0 && stopped_here())
            return;
    }
    set_boot_mode(0);
    reboot_device();
    sink_.sleep(FIRMWARE_REBOOT_WAIT_MS);
    sink_.log(tr("Update firmware successful."));
    finish(true);
}

} // namespace

long firmware_version_parse(const char* text, size_t length)
{
    size_t i = 0;
    while (i < length && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9' && value < 100000000; ++i)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

void firmware_update_run(const FirmwarePackage& package, const UpdateSink& sink, const std::atomic<bool>* stop)
{
    UpdateRun(package, sink, stop).run();
}
