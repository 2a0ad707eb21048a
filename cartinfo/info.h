#pragma once
// The Info action: which device is attached and which cartridge is inserted.
// Runs on the caller's thread and talks to the device directly.

#include <QString>

#include <cstddef>
#include <cstdint>

// Where Info's report goes. Lines and the rule are console entries; the
// presets are what the settings panel should select (a value no list entry
// has is to be ignored). Calls come in report order.
class InfoReport
{
public:
    virtual ~InfoReport() = default;
    virtual void line(const QString &text) = 0;
    virtual void rule() = 0;
    virtual void presetEEPType(int type) = 0;
    virtual void presetRamSize(int size) = 0;
    virtual void presetRomSize(int size) = 0;
    // The start of the cartridge's ROM as the bus delivered it, once read
    // (the window proposes the dump's file name from it).
    virtual void headerRead(const uint8_t *header, size_t size)
    {
        (void)header;
        (void)size;
    }
};

enum class InfoResult {
    Busy,       // another operation holds the device
    NoDevice,   // no device drive found
    InitFailed, // the init command could not be written
    ReadFailed, // a ROM read came back short
    Identified, // a catalogue row named the cartridge
    Unknown,    // the hints were printed
};

// Runs Info once: device labels, cartridge init, the header read, the
// catalogue lookup, then the cartridge's data or the hints, the boot chip
// and, for an unknown cartridge, its measured ROM size.
InfoResult info_run(InfoReport &report);
