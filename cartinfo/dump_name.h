#pragma once
// The file name a ROM dump is offered under: the catalogue's name for the
// cartridge ("Super Mario 64 (USA).n64"), or "cartridge.n64" with the
// header's game code ("cartridge NSME.n64") when no catalogue knows it.

#include <QString>

#include <cstddef>
#include <cstdint>

// The name for a cartridge whose ROM starts with header (at least the first
// 0x40 bytes, in the bus's order or byte-swapped), as the catalogues name
// it: the imported DAT first, then the built-in catalogue.
QString dump_name_propose(const uint8_t *header, size_t size);

// name made fit for a file name on every file system the client runs on:
// characters that Windows or POSIX refuse (/ \ : * ? " < > | and control
// characters) become '_', trailing dots and blanks go, a reserved device
// name (CON, NUL, COM1, ...) gets a '_', and the whole is cut to a length
// every file system takes. "cartridge" when nothing is left.
QString dump_name_clean(const QString &name);
