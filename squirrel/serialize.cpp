// sq_writeclosure / sq_readclosure: a compiled script in the engine's own
// format. After the two tag bytes: "SQN3", then the main prototype with its
// nested prototypes, then the values of the closure's default parameters;
// integers are little-endian 32-bit. Older files still load: "SQN2" ones
// without the statement lines of the debug hook, "SQN1" ones also without
// default values (null).
#include "opcodes.h"
#include "state.h"
#include "vm.h"

#include <string>
#include <vector>

namespace {

// Serializing half: turns values and prototypes into a byte stream through the host's callback.
// The field order in proto() and protoTree() is the format itself, so a change here needs the same
// change in Reader and a new version digit for older files to keep loading.
class Writer {
public:
    Writer(SQWRITEFUNC f, SQUserPointer up) : f_(f), up_(up) {}
    bool ok = true;
    // The first short write clears ok, and from then on nothing more reaches the callback. Callers
    // can therefore write a whole tree without checking each step and test ok once at the end.
    void bytes(const void *p, size_t n) {
        if (ok && f_(up_, const_cast<void *>(p), (SQInteger)n) != (SQInteger)n) ok = false;
    }
    // Shifts instead of copying memory, so the host's byte order does not matter: 0x12345678 goes
    // out as 78 56 34 12.
    void i32(int32_t x) {
        uint8_t b[4] = {(uint8_t)x, (uint8_t)(x >> 8), (uint8_t)(x >> 16), (uint8_t)(x >> 24)};
        bytes(b, 4);
    }
    // A kind byte, then a payload that depends on it: four bytes for kinds 1 to 3, a length and
    // the characters for 4, nothing for 0. Any other type also falls to kind 0 and would load as
    // null, which is why sq_writeclosure turns away such defaults beforehand.
    void value(const Value &v) {
        uint8_t kind = v.type == OT_INTEGER ? 1 : v.type == OT_FLOAT ? 2 : v.type == OT_BOOL ? 3
                     : v.type == OT_STRING ? 4 : 0;
        bytes(&kind, 1);
        switch (kind) {
        case 1: case 3: i32(v.i); break;
        // The float's bits travel unchanged inside an integer, so no precision is lost.
        case 2: { int32_t b; memcpy(&b, &v.f, 4); i32(b); break; }
        // The length goes first and no terminator is written, so strings with zero bytes inside
        // survive.
        case 4: i32(v.str()->len); bytes(v.str()->data, (size_t)v.str()->len); break;
        }
    }
    // Each prototype is followed by its nested ones, depth first. The walk
    // keeps its own stack: scripts nest functions thousands deep, more than
    // the host thread's stack would take in recursion.
    void protoTree(const SQFuncProto *root) {
        // next is the index of the first child of p that has not been written yet.
        struct Pending { const SQFuncProto *p; size_t next; };
        std::vector<Pending> stack;
        proto(root);
        stack.push_back({root, 0});
        while (ok && !stack.empty()) {
            Pending &top = stack.back();
            if (top.next == top.p->protos.size()) { stack.pop_back(); continue; }
            // next must advance before the push below: push_back may move the vector's storage and
            // leave top dangling. For A holding B and D, with C inside B, the order written is A,
            // B, C, D.
            const SQFuncProto *child = top.p->protos[top.next++];
            proto(child);
            stack.push_back({child, 0});
        }
    }

private:
    SQWRITEFUNC f_;
    SQUserPointer up_;

    // One prototype without its nested ones, ending with their count.
    void proto(const SQFuncProto *p) {
        value(p->name);
        value(p->source);
        i32(p->nparams); i32(p->ndefaults); i32(p->varargs); i32(p->generator);
        i32(p->stackSize); i32(p->firstLine);
        i32((int32_t)p->code.size());
        for (auto &in : p->code) {
            // Eight bytes per instruction: the four byte-sized fields, then b as a full integer,
            // since it also holds jump offsets and table indexes.
            uint8_t b[4] = {in.op, in.a, in.c, in.d};
            bytes(b, 4);
            i32(in.b);
        }
        i32((int32_t)p->consts.size());
        for (auto &c : p->consts) value(c);
        i32((int32_t)p->outers.size());
        for (auto &o : p->outers) { value(o.name); i32(o.fromLocal); i32(o.index); }
        i32((int32_t)p->locals.size());
        for (auto &l : p->locals) { value(l.name); i32(l.reg); i32(l.startPc); i32(l.endPc); }
        i32((int32_t)p->lines.size());
        for (auto &l : p->lines) { i32(l.pc); i32(l.line); }
        i32((int32_t)p->stmtLines.size());
        for (auto &l : p->stmtLines) { i32(l.pc); i32(l.line); }
        i32((int32_t)p->paramNames.size());
        for (auto &n : p->paramNames) value(n);
        i32((int32_t)p->protos.size());
    }
};

class Reader {
public:
    Reader(SQSharedState *ss, SQREADFUNC f, SQUserPointer up) : ss_(ss), f_(f), up_(up) {}
    bool ok = true;
    // Has to be set before protoTree() is called: it decides whether proto() expects the statement
    // line list, and reading a list that is absent would shift everything after it.
    bool withStmtLines = true;
    void bytes(void *p, size_t n) {
        // A zero-length read never calls the host. On failure the buffer is cleared, so a kind
        // byte reads as 0 and ends as null.
        if (!ok || (n && f_(up_, p, (SQInteger)n) != (SQInteger)n)) { ok = false; memset(p, 0, n); }
    }
    int32_t i32() {
        uint8_t b[4];
        bytes(b, 4);
        // The bytes are widened to unsigned first; shifting a byte of 0x80 or more by 24 as a
        // signed int would overflow.
        return (int32_t)((uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24));
    }
    // Used for list and string lengths. A negative number or one above 16777216 marks the stream
    // bad and gives 0, so a corrupt length cannot request a huge buffer.
    int32_t count() {
        int32_t n = i32();
        if (n < 0 || n > (1 << 24)) { ok = false; return 0; }
        return n;
    }
    Value value() {
        uint8_t kind = 0;
        bytes(&kind, 1);
        switch (kind) {
        case 0: return Value();
        case 1: return Value::integer(i32());
        case 2: { int32_t b = i32(); float f; memcpy(&f, &b, 4); return Value::number(f); }
        case 3: return Value::boolean(i32() != 0);
        case 4: {
            int32_t n = count();
            std::string s((size_t)n, '\0');
            bytes(&s[0], (size_t)n);
            // Goes through the intern table, so equal names in different prototypes share one
            // string object.
            return ss_->str(s);
        }
        default: ok = false; return Value();
        }
    }
    // The prototypes as Writer::protoTree laid them out, on a stack of our own.
    SQFuncProto *protoTree() {
        // left counts the nested prototypes of p still to be read.
        struct Pending { SQFuncProto *p; int32_t left; };
        std::vector<Pending> stack;
        int32_t n = 0;
        SQFuncProto *root = proto(n);
        stack.push_back({root, n});
        while (ok && !stack.empty()) {
            if (stack.back().left == 0) {
                // Reached only when all children are attached, because valid() looks into them.
                // With A holding B and D, and C inside B, the finishing order is C, B, D, A.
                finish(stack.back().p);
                stack.pop_back();
                continue;
            }
            stack.back().left--;
            SQFuncProto *child = proto(n);
            stack.back().p->protos.push_back(child);
            stack.push_back({child, n});
        }
        // Nothing is deleted on failure: alloc() has linked the prototypes into the collector's
        // list, and unreferenced ones go in a later sweep.
        return ok ? root : nullptr;
    }

private:
    SQSharedState *ss_;
    SQREADFUNC f_;
    SQUserPointer up_;

    // One prototype without its nested ones; 'nested' gets their count.
    SQFuncProto *proto(int32_t &nested) {
        SQFuncProto *p = ss_->alloc<SQFuncProto>();
        p->name = value();
        p->source = value();
        p->nparams = i32(); p->ndefaults = i32(); p->varargs = i32() != 0; p->generator = i32() != 0;
        p->stackSize = i32(); p->firstLine = i32();
        int32_t n = count();
        for (int32_t k = 0; k < n && ok; k++) {
            uint8_t b[4];
            bytes(b, 4);
            Instr in{b[0], b[1], b[2], b[3], i32()};
            p->code.push_back(in);
        }
        n = count();
        for (int32_t k = 0; k < n && ok; k++) p->consts.push_back(value());
        n = count();
        for (int32_t k = 0; k < n && ok; k++) {
            OuterDesc o;
            o.name = value();
            o.fromLocal = i32() != 0;
            o.index = i32();
            p->outers.push_back(o);
        }
        n = count();
        for (int32_t k = 0; k < n && ok; k++) {
            LocalVarInfo l;
            l.name = value();
            l.reg = i32(); l.startPc = i32(); l.endPc = i32();
            p->locals.push_back(l);
        }
        n = count();
        for (int32_t k = 0; k < n && ok; k++) { LineInfo l; l.pc = i32(); l.line = i32(); p->lines.push_back(l); }
        n = withStmtLines ? count() : 0;
        for (int32_t k = 0; k < n && ok; k++) { LineInfo l; l.pc = i32(); l.line = i32(); p->stmtLines.push_back(l); }
        n = count();
        for (int32_t k = 0; k < n && ok; k++) p->paramNames.push_back(value());
        nested = count();
        return p;
    }

    // Checks a prototype once its nested ones are read.
    void finish(SQFuncProto *p) {
        ok = valid(p);
        // Files without the debug hook's statement lines: code compiled with
        // debug info carries them in its LINE instructions.
        for (size_t k = 0; ok && !withStmtLines && k < p->code.size(); k++)
            if (p->code[k].op == OP_LINE) p->stmtLines.push_back({(int)k, p->code[k].b});
    }

    // Whether field x of instruction i at pc (inB: the 32-bit field), of the
    // given kind, stays inside its function: registers, constants, outers,
    // prototypes, code.
    static bool operandValid(const SQFuncProto *p, int pc, const Instr &i, OperandKind kind, int x, bool inB) {
        const int lim = p->stackSize, n = (int)p->code.size();
        auto reg = [lim](int r) { return r >= 0 && r < lim; };
        switch (kind) {
        case OPK_NONE: case OPK_COUNT: case OPK_INT: case OPK_FLAG: return true;
        case OPK_DST: case OPK_REG: return reg(x);
        case OPK_DSTS: return i.a + i.c <= lim;
        case OPK_OPTREG: return x == (inB ? -1 : 255) || reg(x);
        case OPK_REG2: return reg(x & 0xFF) && reg((x >> 8) & 0xFF);
        case OPK_CALL: return i.a + i.c < lim;
        case OPK_ITER: return i.a + 3 < lim;
        case OPK_CONST: return x >= 0 && x < (int)p->consts.size();
        case OPK_OUTER: return x >= 0 && x < (int)p->outers.size();
        case OPK_PROTO: return x >= 0 && x < (int)p->protos.size();
        case OPK_DEFAULTS: // after the prototype index in b
            return i.b >= 0 && i.b < (int)p->protos.size() && x + p->protos[(size_t)i.b]->ndefaults <= lim;
        case OPK_JUMP: return pc + 1 + x >= 0 && pc + 1 + x < n;
        case OPK_NARGS: return x >= 1;
        case OPK_SIZE: return x >= 0 && x <= n;
        }
        return false;
    }

    // Rejects code that would read outside its registers, constants or code.
    static bool valid(const SQFuncProto *p) {
        if (p->stackSize < p->nparams + (p->varargs ? 1 : 0) || p->stackSize > 260 || p->nparams < 1) return false;
        if (p->ndefaults < 0 || p->ndefaults >= p->nparams) return false;
        int n = (int)p->code.size();
        if (n == 0 || p->code.back().op != OP_RETURN) return false;
        const int lim = p->stackSize;
        auto reg = [lim](int r) { return r >= 0 && r < lim; };
        for (int pc = 0; pc < n; pc++) {
            const Instr &i = p->code[(size_t)pc];
            if (i.op >= OP_COUNT || !reg(i.a)) return false;
            const OpFormat &f = kOpFormats[i.op];
            if (!operandValid(p, pc, i, f.a, i.a, false) || !operandValid(p, pc, i, f.b, i.b, true) ||
                !operandValid(p, pc, i, f.c, i.c, false) || !operandValid(p, pc, i, f.d, i.d, false))
                return false;
        }
        // A nested function's outer variables are its parent's registers or
        // outer variables; the file's own function has none (closures with
        // free variables are never written).
        for (const SQFuncProto *c : p->protos)
            for (auto &o : c->outers)
                if (o.fromLocal ? !reg(o.index) : o.index < 0 || o.index >= (int)p->outers.size()) return false;
        for (auto &l : p->locals) if (!reg(l.reg)) return false;
        return true;
    }
};

} // namespace

// Writes the closure on top of the stack and leaves it there. All type checks come before the
// first byte, so a refused closure leaves the output untouched.
SQRESULT sq_writeclosure(HSQUIRRELVM v, SQWRITEFUNC writef, SQUserPointer up) {
    Value c = v->topv();
    if (c.type != OT_CLOSURE)
        return vmRaise(v, "wrong argument type, expected 'function' got '%s'", typeName(c.type)), SQ_ERROR;
    // (the text, spelling included, is the one scripts have always seen)
    if (!c.closure()->outers.empty()) return vmRaise(v, "a closure with free valiables bound it cannot be serialized"), SQ_ERROR;
    // The defaults were evaluated when the closure was made; only scalars can be
    // written, and losing the others would change what a call computes.
    for (const Value &d : c.closure()->defaults)
        if (!(d.type & SQOBJECT_NUMERIC) && d.type != OT_BOOL && d.type != OT_STRING && d.type != OT_NULL)
            return vmRaise(v, "cannot serialize a default parameter of type %s", typeName(d.type)), SQ_ERROR;
    Writer w(writef, up);
    uint8_t tag[2] = {(uint8_t)(SQ_BYTECODE_STREAM_TAG & 0xFF), (uint8_t)(SQ_BYTECODE_STREAM_TAG >> 8)};
    w.bytes(tag, 2);
    w.bytes("SQN3", 4);
    w.protoTree(c.closure()->proto);
    // No count precedes the defaults; the reader takes it from the closure it builds.
    for (const Value &d : c.closure()->defaults) w.value(d);
    if (!w.ok) return vmRaise(v, "io error"), SQ_ERROR;
    return SQ_OK;
}

// Pushes the loaded closure on success; on failure it raises an error and pushes nothing.
SQRESULT sq_readclosure(HSQUIRRELVM v, SQREADFUNC readf, SQUserPointer up) {
    Reader r(v->ss, readf, up);
    uint8_t tag[2];
    char magic[4];
    r.bytes(tag, 2);
    r.bytes(magic, 4);
    // The digit after "SQN" becomes the version, '2' giving 2; anything else gives 0, which is
    // refused below.
    const int version = memcmp(magic, "SQN", 3) == 0 && magic[3] >= '1' && magic[3] <= '3' ? magic[3] - '0' : 0;
    if (!r.ok || tag[0] != 0xFA || tag[1] != 0xFA || version == 0) return vmRaise(v, "invalid stream"), SQ_ERROR;
    const bool withDefaults = version >= 2;
    r.withStmtLines = version >= 3;
    SQFuncProto *p = r.protoTree();
    // A top-level function with outer variables is refused, as there is no enclosing function to
    // bind them to.
    if (!r.ok || !p || !p->outers.empty()) return vmRaise(v, "invalid stream"), SQ_ERROR;
    SQClosure *c = vmNewClosure(v, p, nullptr, 0);
    if (withDefaults)
        for (Value &d : c->defaults) d = r.value();
    if (!r.ok) return vmRaise(v, "invalid stream"), SQ_ERROR;
    v->push(Value::object(c));
    return SQ_OK;
}
