#pragma once
// Runs one cartridge operation on the worker the window uses and reports it
// on the terminal.

#include "cli/cli.h"
#include "ops/operation_request.h"

// The request's refusals, then the worker's run: its log lines to stdout, a
// progress bar with the rate to stderr when that is a terminal, Ctrl+C as
// Cancel. CLI_OK when the worker reported success, else CLI_FAILED.
int cli_operation_run(const CliArgs &args, const OperationRequest &request);

// --save-type: sram, eeprom or flashram; CLI_OK and *type set, or a usage error printed.
int cli_save_type_option(const CliArgs &args, qint32 *type);
