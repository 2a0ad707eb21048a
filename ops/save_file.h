#pragma once

// Save files on disk in any of the save formats: the file boundary of save
// reads, save writes and conversions. QtCore only.

#include <QString>

#include <cstdint>
#include <vector>

#include "ops/save_format.h"

// The save in the cartridge's order, saveSize bytes, from the file at path.
// False with the reason in *error when the file cannot be read or its size
// does not fit the format or the save.
bool save_file_load(const QString &path, SaveFormat format, int eepType, size_t saveSize,
                    std::vector<uint8_t> *save, QString *error);

// Whether save_file_store could store a save of saveSize bytes at path now:
// the save fits the format, and a .srm already there is one. False with the
// reason in *error.
bool save_file_store_check(const QString &path, SaveFormat format, int eepType, size_t saveSize, QString *error);

// Why the save in the file in (format from) may not be converted into the
// file out (format to); empty when it may. out must be a file that can be
// written (output_check); and when it is the input itself, also through a
// link, only in the same format: another would drop what only the input's
// format keeps (a .srm holds every save type and four controller paks), so
// the user names another file for it.
QString save_file_convert_check(const QString &in, SaveFormat from, const QString &out, SaveFormat to);

// Stores a save in the cartridge's order at path in the format, in one step
// as output_file_store does, so a failure leaves any earlier file as it was;
// a .srm keeps its other parts.
bool save_file_store(const QString &path, SaveFormat format, int eepType,
                     const std::vector<uint8_t> &save, QString *error);
