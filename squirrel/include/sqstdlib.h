// Standard libraries of the embedded Squirrel engine: io and error reporting.
// The base library is always registered by sq_open.
#pragma once

#include "squirrel.h"

#include <cstdio>

typedef void *SQFILE;

// Error reporting (auxlib)
void sqstd_seterrorhandlers(HSQUIRRELVM v);
void sqstd_printcallstack(HSQUIRRELVM v);

// Input/output (iolib)
SQRESULT sqstd_register_iolib(HSQUIRRELVM v);
SQRESULT sqstd_createfile(HSQUIRRELVM v, SQFILE file, SQBool owns);
SQRESULT sqstd_getfile(HSQUIRRELVM v, SQInteger idx, SQFILE *file);
SQRESULT sqstd_loadfile(HSQUIRRELVM v, const SQChar *filename, SQBool printerror);
SQRESULT sqstd_dofile(HSQUIRRELVM v, const SQChar *filename, SQBool retval, SQBool printerror);
SQRESULT sqstd_writeclosuretofile(HSQUIRRELVM v, const SQChar *filename);
