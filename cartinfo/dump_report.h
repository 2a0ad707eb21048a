#pragma once
// The report a preservationist submits with an image: plain "key: value"
// lines in a fixed order, written beside the image as IMAGE.txt, so reports
// can be diffed and parsed.

#include <QDateTime>
#include <QString>

#include <cstddef>

#include "dump_verdict.h"
#include "rom_header.h"

struct DumpReport {
    QDateTime when;           // written in UTC
    QString image;            // the image's file name
    QString byteOrder;        // how the file holds the image: "z64 (big-endian)", ...
    QString deviceLabel;      // "" when the image was judged from a file, not read
    QString deviceFirmware;
    size_t romSize = 0;
    RomHeader header;
    DumpVerdict verdict;
    QString secondRead;       // the second read's verdict; "" when there was none
};

// The report's lines, each ending in a line feed.
QString dump_report_text(const DumpReport &report);

// Where the report of the image at imagePath goes: imagePath with ".txt".
QString dump_report_path(const QString &imagePath);

// Writes the report beside the image in one step (a failure leaves no
// partial file). False with the reason in *error.
bool dump_report_write(const QString &imagePath, const DumpReport &report, QString *error);
