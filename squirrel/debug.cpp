// Disassembler for debugging the compiler: prints a prototype's code using
// the same instruction list as the VM.
#include "compiler.h"
#include "opcodes.h"
#include "state.h"

#include <cstdio>
#include <string>

// Expanded from the shared opcode list, so a name's index follows the order of that list.
static const char *const kOpNames[] = {
#define SQ_OP_NAME(name, ...) #name,
    SQ_OPCODES(SQ_OP_NAME)
#undef SQ_OP_NAME
};

std::string sqDisassemble(const SQFuncProto *p) {
    std::string out;
    char buf[160];
    // Text past 159 characters is cut, whatever the length of the name.
    snprintf(buf, sizeof buf, "function %s (%d params%s, %d registers)\n",
             p->name.type == OT_STRING ? p->name.str()->data : "<anonymous>", p->nparams,
             p->varargs ? ", varargs" : "", p->stackSize);
    out += buf;
    for (size_t pc = 0; pc < p->code.size(); pc++) {
        const Instr &i = p->code[pc];
        snprintf(buf, sizeof buf, "%4zu [%3d] %-12s a=%d b=%d c=%d d=%d\n", pc, p->lineOf((int)pc),
                 i.op < OP_COUNT ? kOpNames[i.op] : "?", i.a, i.b, i.c, i.d);
        out += buf;
    }
    // Nested functions follow their parent's whole listing, depth first, and each starts again at
    // pc 0.
    for (const SQFuncProto *child : p->protos) out += sqDisassemble(child);
    return out;
}
