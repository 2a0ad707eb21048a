#pragma once
// Where a command's log lines go. Every line goes to stdout in log order
// (with --quiet only the last one, at the end). The lines that tell why an
// operation failed (those since its last progress) go to stderr as well,
// unless stderr is the same file as stdout, so `info > out.txt` leaves the
// error on the terminal.

#include <QString>
#include <QStringList>

#include "cli/cli.h"

class CliLog
{
public:
    explicit CliLog(const CliArgs &args);

    // stdout carries data (JSON) instead of the log: a failure's lines go to
    // stderr only, and nothing else of the log is printed.
    void dataOnStdout() { data = true; }
    // A log line of the operation.
    void line(const QString &text);
    // The operation made progress: the lines so far did not tell of a failure.
    void progressed();
    // Ends the log. status is the command's exit status: on a failure the
    // lines since the last progress go to stderr; with --quiet the last
    // line goes to stdout. Returns status.
    int finish(int status);

private:
    bool quiet;
    bool data = false;
    bool sameFile; // stdout and stderr are one file: no copies
    QStringList sinceProgress;
    QString last;
};

// With --verbose, every read and write of a device file as a line on stdout
// ("device: read DUMP.ROM at 0x0: 1024 of 1024 bytes").
void cli_trace_transfers();
