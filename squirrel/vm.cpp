// The dispatch loop: one case per instruction; slow paths and calls are
// helpers in vm_calls.cpp and vm_objects.cpp.
#include "vm_internal.h"

#include <cstring>
#include <new>

// A member of class or instance o named by the constant key, through the
// instruction's cache of the last two classes it read from (members are
// (index << 1) | isField; a class reads its fields' defaults). False when the
// class has no such member: the general get decides.
static inline bool readMemberCached(SQFuncProto *p, const Instr *ip, const Value &o, const Value &key, Value &out) {
    // o must be an instance or a class, since any other type would be misread by the cast. Both
    // cases end at a class, so an instance shares its cache entry with reads from the class
    // itself.
    SQClass *c = o.type == OT_INSTANCE ? o.instance()->cls : o.cls();
    std::vector<MemberCacheEntry> &cache = p->memberCache;
    // The cache runs parallel to the code, one entry per instruction, so ip must point into p's
    // own code at the instruction being executed.
    size_t at = (size_t)(ip - p->code.data());
    uint32_t member;
    // The test on c->serial keeps a class with serial 0 from ever hitting; such a class is looked
    // up by name each time.
    if (!cache.empty() && cache[at].classSerial[0] == c->serial && c->serial) {
        member = cache[at].member[0];
    } else if (!cache.empty() && cache[at].classSerial[1] == c->serial && c->serial) {
        // A hit in the second slot does not move it to the front, so a site that alternates
        // between two classes keeps hitting without writes.
        member = cache[at].member[1];
    } else if (const Value *m = c->members->find(key)) {
        // For example 7 means index 3 with the field bit set, so fields[3], and 6 means
        // methods[3].
        member = (uint32_t)m->i;
        // Allocated at the first successful lookup, so a function that never reads a member this
        // way carries no cache.
        if (cache.empty()) cache.resize(p->code.size());
        MemberCacheEntry &e = cache[at];
        // The newest class goes in front and the older of the two drops out: after classes A, B
        // and C the slots hold C and B.
        e.classSerial[1] = e.classSerial[0];
        e.member[1] = e.member[0];
        e.classSerial[0] = c->serial;
        e.member[0] = member;
    } else {
        return false;
    }
    size_t idx = member >> 1;
    // (out may be o's register: written last)
    if (!(member & 1)) out = realval(c->methods[idx].val);
    else if (o.type == OT_INSTANCE) out = realval(o.instance()->fields[idx]);
    else out = realval(c->fields[idx].val);
    return true;
}

// What one step of foreach did: the loop body runs with the next key and
// value, the loop ends, a generator's frame runs until it yields them, or an
// error was raised.
enum ForeachStep { FOREACH_ITEM, FOREACH_END, FOREACH_RESUMED, FOREACH_ERROR };

// A generator resumed by foreach: the value it yields goes to R[a+3], and the
// iterator holds the index of the value being produced.
__attribute__((noinline)) static ForeachStep resumeInForeach(SQVM *v, int at) {
    // r points into the stack, so all writes through it are done before the generator's frame is
    // pushed, and it is not used afterwards.
    Value *r = &v->stack[(size_t)at];
    SQGenerator *g = r[0].generator();
    // A finished generator simply ends the loop here, while OP_RESUME raises an error for it.
    if (g->state == SQGenerator::DEAD) return FOREACH_END;
    if (g->state == SQGenerator::RUNNING) return vmRaise(v, "resuming active generator"), FOREACH_ERROR;
    // A null iterator marks the first step: it becomes 0, then 1, 2 and so on. The key register
    // gets the same number, so the keys of a generator count from 0.
    int n = r[1].type == OT_INTEGER ? r[1].i + 1 : 0;
    r[1] = Value::integer(n);
    r[2] = Value::integer(n);
    return pushGeneratorFrame(v, g, at + 3, false) ? FOREACH_RESUMED : FOREACH_ERROR;
}

// Any other container, through vmNext (which may call _nexti and _get).
__attribute__((noinline)) static ForeachStep nextInForeach(SQVM *v, int at) {
    // Taken as copies because vmNext may run script code that moves the stack. The registers are
    // addressed afresh below, and they keep their old contents when the loop ends or fails.
    Value cont = v->stack[(size_t)at], iter = v->stack[(size_t)at + 1], key, val;
    int r = vmNext(v, cont, iter, key, val);
    if (r < 0) return FOREACH_ERROR;
    if (r == 0) return FOREACH_END;
    Value *s = &v->stack[(size_t)at];
    s[1] = iter;
    s[2] = key;
    s[3] = val;
    return FOREACH_ITEM;
}

// One step of foreach over stack[at] (container, iterator, key, value); the
// common case, the next item of an array, in place.
static inline ForeachStep foreachStep(SQVM *v, int at) {
    // The iterator register holds the index of the next item. For an array of two items it goes
    // null, 1, 2: the first step delivers item 0, the second item 1, and the third finds 2 >= 2
    // and ends the loop. The size is read again at each step, so items appended by the body are
    // visited too and a shortened array ends early.
    Value *r = &v->stack[(size_t)at];
    if (r[0].type == OT_ARRAY && (r[1].type == OT_INTEGER || r[1].type == OT_NULL)) {
        const ValueVector &items = r[0].array()->items;
        int n = r[1].type == OT_INTEGER ? r[1].i : 0;
        if (n >= (int)items.size()) return FOREACH_END;
        r[3] = realval(items[(size_t)n]);
        r[2] = Value::integer(n);
        r[1] = Value::integer(n + 1);
        return FOREACH_ITEM;
    }
    if (r[0].type == OT_GENERATOR) return resumeInForeach(v, at);
    return nextInForeach(v, at);
}

// x op n for an operator with an integer constant, when the fast path of
// its instruction does not apply: what the register form computes.
__attribute__((noinline)) static bool immediateSlow(SQVM *v, int op, const Value &x, SQInteger n, Value &out) {
    // The constant becomes an ordinary integer Value so that the helpers of the register form
    // serve both. Division or modulo by a constant of 0 or less also arrives here, as the fast
    // path takes positive divisors only.
    Value y = Value::integer(n);
    int rop = registerForm(op);
    switch (rop) {
    case OP_ADD: case OP_SUB: case OP_MUL: case OP_DIV: case OP_MOD: return arith(v, rop, x, y, out);
    case OP_EQ: out = Value::boolean(vmIsEqual(x, y)); return true;
    case OP_NE: out = Value::boolean(!vmIsEqual(x, y)); return true;
    case OP_LT: case OP_LE: case OP_GT: case OP_GE: {
        // One three-way comparison serves all four operators: c is negative, zero or positive as x
        // is below, equal to or above y.
        int c = 0;
        if (!vmCompare(v, x, y, c)) return false;
        out = Value::boolean(rop == OP_LT ? c < 0 : rop == OP_LE ? c <= 0 : rop == OP_GT ? c > 0 : c >= 0);
        return true;
    }
    default: return bitwise(v, rop, x, y, out);
    }
}

// Runs the frame on top of v->frames. Script calls and generator resumes do not recurse here: they
// change the top frame, and the loop carries on with it. Returns true with result set when the run
// returns, yields or suspends to its caller, and false when handleError finds nowhere to continue.
// With pendingError an error has already been raised and is handled before the first instruction.
bool execute(SQVM *v, Value &result, bool pendingError) {
    SQSharedState *ss = v->ss;
    // These five locals cache the top frame. pc is advanced only in the local copy, so f->pc is
    // stale until SAVE_PC writes it back.
    CallFrame *f;
    SQClosure *cl;
    const Instr *pc;
    Value *R;
    const Value *K;

// For use when another frame may be on top: after a call, a return or a handled error. It takes pc
// from the frame, so a position that was not saved is lost. The top frame must be that of a script
// closure, as the cast does not check it.
#define LOAD_FRAME()                                                                 \
    do {                                                                             \
        f = &v->frames.back();                                                       \
        cl = static_cast<SQClosure *>(f->fn);                                        \
        pc = f->pc;                                                                  \
        R = &v->stack[(size_t)f->base];                                              \
        K = cl->proto->consts.data();                                                \
    } while (0)
// pc has already moved past the current instruction, so the saved position is where the frame goes
// on later. It must be saved before a step that can push a frame, or the caller would resume at an
// older instruction.
#define SAVE_PC() (f->pc = pc)
// After anything that may call: the stack and the frame list may have moved.
#define REFRESH() (f = &v->frames.back(), R = &v->stack[(size_t)f->base])
// The error value must be in place before the jump, because on_error goes straight to handleError.
#define THROW() goto on_error

#ifdef __GNUC__
    // Indexed by opcode, so the order of SQ_OPCODES must match the opcode numbers, and every name
    // in it needs an L_ label in the switch below.
    static const void *const kHandlers[] = {
#define SQ_OP_HANDLER(name, ...) &&L_##name,
        SQ_OPCODES(SQ_OP_HANDLER)
#undef SQ_OP_HANDLER
    };
#endif
    // Comes before LOAD_FRAME because handling the error may leave a different frame on top.
    if (pendingError) {
        if (!handleError(v)) return false;
    }
    LOAD_FRAME();
    // The outer loop goes round only after an allocation failure, to enter the try block again.
    // Ordinary instructions stay in the inner loop.
    for (;;) {
    try {
    for (;;) {
        // Jump offsets count from the next instruction: a jump at index 10 with b = -4 lands on
        // index 7.
        const Instr &i = *pc++;
#ifdef __GNUC__
        // Dispatch through a table of the handlers' addresses: the switch's
        // jump table costs an address computation more.
        if (__builtin_expect(i.op >= OP_COUNT, 0)) goto invalid_op;
        // Jumps to the label inside the case, so a break in the handler still leaves the switch
        // below.
        goto *kHandlers[i.op];
#endif
        switch ((OpCode)i.op) {
        case OP_LOADK: L_LOADK: R[i.a] = K[i.b]; break;
        case OP_LOADINT: L_LOADINT: R[i.a] = Value::integer(i.b); break;
        // b carries the bits of the float, not a number to convert. x starts with all of raw zero,
        // so the bytes beside the float stay zero and rawSame can compare the whole word.
        case OP_LOADFLOAT: L_LOADFLOAT: { Value x; x.type = OT_FLOAT; memcpy(&x.f, &i.b, 4); R[i.a] = x; break; }
        case OP_LOADBOOL: L_LOADBOOL: R[i.a] = Value::boolean(i.b != 0); break;
        case OP_LOADNULL: L_LOADNULL: clearValues(R + i.a, R + i.a + i.c); break;
        case OP_MOVE: L_MOVE: R[i.a] = R[i.b]; break;
        case OP_LOADROOT: L_LOADROOT: R[i.a] = cl->root ? Value::object(cl->root) : v->root; break;
        case OP_GETOUTER: L_GETOUTER: R[i.a] = cl->outers[(size_t)i.b]->ref(); break;
        case OP_SETOUTER: L_SETOUTER: cl->outers[(size_t)i.b]->ref() = R[i.a]; break;
        case OP_GETK: L_GETK: {
            // A reference into the stack, good only until something moves the stack. R[a] may be
            // the same register, so each fast path writes it as its last act.
            const Value &o = R[i.c];
            if (o.type == OT_TABLE) {
                Value *p = o.table()->find(K[i.b]);
                if (p) { R[i.a] = realval(*p); break; }
            } else if (o.type == OT_INSTANCE || o.type == OT_CLASS) {
                // pc is already past this instruction, and the cache is indexed by the instruction
                // itself, hence pc - 1.
                if (readMemberCached(cl->proto, pc - 1, o, K[i.b], R[i.a])) break;
            } else if ((o.type == OT_ARRAY || o.type == OT_STRING) && K[i.b].type == OT_STRING) {
                // a method of the type's default delegate
                const Value &d = ss->delegateFor(o.type);
                // A miss here is no error yet: vmGet below makes the full lookup and decides.
                Value *p = d.type == OT_TABLE ? d.table()->find(K[i.b]) : nullptr;
                if (p) { R[i.a] = realval(*p); break; }
            }
            SAVE_PC();
            // Copies, since vmGet may run script code that moves the registers. The result also
            // waits in a local until REFRESH has found R again.
            Value out, obj = o, key = K[i.b];
            if (!vmGet(v, obj, key, out, false, i.d != 0)) THROW();
            REFRESH();
            R[i.a] = out;
            break;
        }
        case OP_GET: L_GET: {
            const Value &o = R[i.b], &k = R[i.c];
            if (o.type == OT_ARRAY && k.type == OT_INTEGER) {
                auto &it = o.array()->items;
                // The unsigned comparison covers both bounds: index -1 becomes 4294967295, fails
                // the test and is left to vmGet.
                if ((uint32_t)k.i < it.size()) { R[i.a] = realval(it[(size_t)k.i]); break; }
            } else if (o.type == OT_TABLE) {
                Value *p = o.table()->find(k);
                if (p) { R[i.a] = realval(*p); break; }
            } else if (o.type == OT_STRING && k.type == OT_INTEGER) {
                const SQString *s = o.str();
                // Characters are read as signed bytes, so a byte of 200 gives -56.
                if ((uint32_t)k.i < (uint32_t)s->len) { R[i.a] = Value::integer((signed char)s->data[k.i]); break; }
            }
            SAVE_PC();
            Value out, obj = o, key = k;
            if (!vmGet(v, obj, key, out, false, i.d != 0)) THROW();
            REFRESH();
            R[i.a] = out;
            break;
        }
        case OP_SET: L_SET: {
            const Value &o = R[i.a], &k = R[i.b];
            if (o.type == OT_ARRAY && k.type == OT_INTEGER) {
                auto &it = o.array()->items;
                // Overwrites existing items only; an index out of range goes on to vmSet.
                if ((uint32_t)k.i < it.size()) { it[(size_t)k.i] = R[i.c]; break; }
            } else if (o.type == OT_TABLE) {
                Value *p = o.table()->find(k);
                // The slot must already exist. Assigning to a missing key is left to vmSet, which
                // has the last word on it.
                if (p) { *p = R[i.c]; break; }
            } else if (o.type == OT_INSTANCE) {
                Value *m = o.instance()->cls->members->find(k);
                // Only members with the field bit are written in place: 5 means fields[2]. A
                // method or an unknown name goes to vmSet.
                if (m && (m->i & 1)) { o.instance()->fields[(size_t)(m->i >> 1)] = R[i.c]; break; }
            }
            SAVE_PC();
            Value obj = o, key = k, val = R[i.c];
            if (!vmSet(v, obj, key, val, false, i.d != 0)) THROW();
            REFRESH();
            break;
        }
        case OP_NEWSLOT: L_NEWSLOT: {
            SAVE_PC();
            Value obj = R[i.a], key = R[i.b], val = R[i.c];
            if (!vmNewSlot(v, obj, key, val, false)) THROW();
            REFRESH();
            break;
        }
        case OP_NEWMEMBER: L_NEWMEMBER: {
            SAVE_PC();
            // b packs two register numbers: the key in the low 8 bits and the attributes in the
            // next 8. With b = 0x0503 the key is R[3] and the attributes are R[5], read only when
            // bit 1 of d is set.
            Value obj = R[i.a], key = R[i.b & 0xFF], val = R[i.c];
            Value attrs = (i.d & 2) ? R[(i.b >> 8) & 0xFF] : Value();
            if (obj.type != OT_CLASS) { vmRaise(v, "invalid class"); THROW(); }
            if (!vmClassNewMember(v, obj.cls(), key, val, attrs, (i.d & 1) != 0, false)) THROW();
            REFRESH();
            break;
        }
        case OP_DELETE: L_DELETE: {
            SAVE_PC();
            Value obj = R[i.b], key = R[i.c], out;
            if (!vmDelete(v, obj, key, out, false)) THROW();
            REFRESH();
            R[i.a] = out;
            break;
        }
        case OP_ADD: L_ADD: {
            const Value &x = R[i.b], &y = R[i.c];
            // Wraps on overflow: 2147483647 + 1 gives -2147483648.
            if (x.type == OT_INTEGER && y.type == OT_INTEGER) { R[i.a] = Value::integer(wrapAdd(x.i, y.i)); break; }
            if (x.type == OT_FLOAT && y.type == OT_FLOAT) { R[i.a] = Value::number(x.f + y.f); break; }
            if (x.type == OT_STRING || y.type == OT_STRING) { // what arith() would do, without its tests
                SAVE_PC();
                Value xv = x, yv = y, out;
                if (!concat(v, xv, yv, out)) THROW();
                REFRESH();
                R[i.a] = out;
                break;
            }
            // Mixed operands such as an integer and a float end up here, along with every type not
            // tested above.
            goto arith_slow;
        }
        case OP_SUB: L_SUB: {
            const Value &x = R[i.b], &y = R[i.c];
            if (x.type == OT_INTEGER && y.type == OT_INTEGER) { R[i.a] = Value::integer(wrapSub(x.i, y.i)); break; }
            goto arith_slow;
        }
        case OP_MUL: L_MUL: {
            const Value &x = R[i.b], &y = R[i.c];
            if (x.type == OT_INTEGER && y.type == OT_INTEGER) { R[i.a] = Value::integer(wrapMul(x.i, y.i)); break; }
            goto arith_slow;
        }
        case OP_DIV: L_DIV: case OP_MOD: L_MOD:
        arith_slow: {
            // Shared by all five arithmetic instructions; i.op still names the one being executed
            // and tells arith which operation to do. The operands are copied because arith may
            // call script code.
            SAVE_PC();
            Value x = R[i.b], y = R[i.c], out;
            if (!arith(v, i.op, x, y, out)) THROW();
            REFRESH();
            R[i.a] = out;
            break;
        }
// Computes R[c] op b, with b the constant itself. The macro uses bare braces rather than do/while
// because its break has to leave the switch. cond lets an instruction refuse constants that the
// fast expression cannot take.
#define IMM_FAST(cond, expr)                                                         \
    {                                                                                \
        const Value &x = R[i.c];                                                     \
        if (x.type == OT_INTEGER && (cond)) {                                        \
            uint32_t ux = (uint32_t)x.i, ub = (uint32_t)i.b;                         \
            (void)ux; (void)ub;                                                      \
            R[i.a] = expr;                                                           \
            break;                                                                   \
        }                                                                            \
        goto immediate_slow;                                                         \
    }
        // The unsigned operands make these wrap, and the shifts use the low five bits of the
        // constant, so a shift by 33 shifts by 1.
        case OP_ADDI: L_ADDI: IMM_FAST(true, Value::integer((SQInteger)(ux + ub)))
        case OP_SUBI: L_SUBI: IMM_FAST(true, Value::integer((SQInteger)(ux - ub)))
        case OP_MULI: L_MULI: IMM_FAST(true, Value::integer((SQInteger)(ux * ub)))
        // a positive divisor: no division by zero, no overflow of INT32_MIN / -1
        case OP_DIVI: L_DIVI: IMM_FAST(i.b > 0, Value::integer(x.i / i.b))
        case OP_MODI: L_MODI: IMM_FAST(i.b > 0, Value::integer(x.i % i.b))
        case OP_BANDI: L_BANDI: IMM_FAST(true, Value::integer((SQInteger)(ux & ub)))
        case OP_BORI: L_BORI: IMM_FAST(true, Value::integer((SQInteger)(ux | ub)))
        case OP_BXORI: L_BXORI: IMM_FAST(true, Value::integer((SQInteger)(ux ^ ub)))
        case OP_SHLI: L_SHLI: IMM_FAST(true, Value::integer((SQInteger)(ux << (ub & 31))))
        case OP_SHRI: L_SHRI: IMM_FAST(true, Value::integer((SQInteger)(uint32_t)(x.i >> (ub & 31))))
        case OP_USHRI: L_USHRI: IMM_FAST(true, Value::integer((SQInteger)(ux >> (ub & 31))))
        case OP_EQI: L_EQI: IMM_FAST(true, Value::boolean(x.i == i.b))
        case OP_NEI: L_NEI: IMM_FAST(true, Value::boolean(x.i != i.b))
        case OP_LTI: L_LTI: IMM_FAST(true, Value::boolean(x.i < i.b))
        case OP_LEI: L_LEI: IMM_FAST(true, Value::boolean(x.i <= i.b))
        case OP_GTI: L_GTI: IMM_FAST(true, Value::boolean(x.i > i.b))
        case OP_GEI: L_GEI: IMM_FAST(true, Value::boolean(x.i >= i.b))
#undef IMM_FAST
        immediate_slow: {
            // Reached when R[c] is not an integer or the constant failed its condition. x is
            // copied since a metamethod may move the stack.
            SAVE_PC();
            Value x = R[i.c], out;
            if (!immediateSlow(v, i.op, x, i.b, out)) THROW();
            REFRESH();
            R[i.a] = out;
            break;
        }
// The register counterpart of the macro above: both operands must be integers, and the bare braces
// again let break leave the switch.
#define INT_FAST(expr)                                                               \
    {                                                                                \
        const Value &x = R[i.b], &y = R[i.c];                                        \
        if (x.type == OT_INTEGER && y.type == OT_INTEGER) {                          \
            uint32_t ux = (uint32_t)x.i, uy = (uint32_t)y.i;                         \
            (void)ux; (void)uy;                                                      \
            R[i.a] = Value::integer((SQInteger)(expr));                              \
            break;                                                                   \
        }                                                                            \
        goto bitwise_slow;                                                           \
    }
        // The right shifts differ on negative numbers: -8 shifted by 1 gives -4 with OP_SHR, which
        // keeps the sign, and 2147483644 with OP_USHR, which fills with zeros.
        case OP_BAND: L_BAND: INT_FAST(ux & uy)
        case OP_BOR: L_BOR: INT_FAST(ux | uy)
        case OP_BXOR: L_BXOR: INT_FAST(ux ^ uy)
        case OP_SHL: L_SHL: INT_FAST(ux << (uy & 31))
        case OP_SHR: L_SHR: INT_FAST((uint32_t)(x.i >> (uy & 31)))
        case OP_USHR: L_USHR: INT_FAST(ux >> (uy & 31))
#undef INT_FAST
        bitwise_slow: {
            // The operands are passed as references to registers and R is not refreshed
            // afterwards, so this relies on bitwise leaving the stack where it is.
            Value out;
            SAVE_PC();
            if (!bitwise(v, i.op, R[i.b], R[i.c], out)) THROW();
            R[i.a] = out;
            break;
        }
        // Equality cannot fail, so there is no error path, and R is used again without REFRESH:
        // vmIsEqual must not move the stack.
        case OP_EQ: L_EQ: R[i.a] = Value::boolean(vmIsEqual(R[i.b], R[i.c])); break;
        case OP_NE: L_NE: R[i.a] = Value::boolean(!vmIsEqual(R[i.b], R[i.c])); break;
        case OP_LT: L_LT: case OP_LE: L_LE: case OP_GT: L_GT: case OP_GE: L_GE: case OP_CMP3: L_CMP3: {
            const Value &x = R[i.b], &y = R[i.c];
            int c;
            if (x.type == OT_INTEGER && y.type == OT_INTEGER) {
                // continue goes straight to the next instruction; a break would only leave this
                // inner switch and reach the one on c below.
                switch (i.op) { // the common case, without making c first
                case OP_LT: R[i.a] = Value::boolean(x.i < y.i); continue;
                case OP_GT: R[i.a] = Value::boolean(x.i > y.i); continue;
                default: break;
                }
                c = x.i < y.i ? -1 : x.i > y.i ? 1 : 0;
            } else {
                // vmCompare may raise an error or call script code, so the position is saved and
                // the operands are copied first.
                SAVE_PC();
                Value xv = x, yv = y;
                if (!vmCompare(v, xv, yv, c)) THROW();
                REFRESH();
            }
            switch (i.op) {
            case OP_LT: R[i.a] = Value::boolean(c < 0); break;
            case OP_LE: R[i.a] = Value::boolean(c <= 0); break;
            case OP_GT: R[i.a] = Value::boolean(c > 0); break;
            case OP_GE: R[i.a] = Value::boolean(c >= 0); break;
            // What remains is OP_CMP3, whose result is c itself: -1, 0 or 1 for two integers.
            default: R[i.a] = Value::integer(c); break;
            }
            break;
        }
        case OP_NOT: L_NOT: R[i.a] = Value::boolean(isFalse(R[i.b])); break;
        case OP_NEG: L_NEG: case OP_TYPEOF: L_TYPEOF: case OP_CLONE: L_CLONE: {
            SAVE_PC();
            Value x = R[i.b], out;
            bool ok = i.op == OP_NEG ? negate(v, x, out) : i.op == OP_TYPEOF ? vmTypeOf(v, x, out) : vmClone(v, x, out);
            if (!ok) THROW();
            REFRESH();
            R[i.a] = out;
            break;
        }
        case OP_BNOT: L_BNOT:
            // Integers only: any other type, floats included, raises the error at once without
            // trying a metamethod.
            if (R[i.b].type != OT_INTEGER) {
                SAVE_PC();
                vmRaise(v, "attempt to perform a bitwise op on a %s", typeName(R[i.b].type));
                THROW();
            }
            R[i.a] = Value::integer(~R[i.b].i);
            break;
        case OP_JMP: L_JMP:
            // Only backward jumps check for an interrupt, since those are what let a loop run on
            // without end. Forward jumps skip the cost.
            if (i.b < 0) {
                SAVE_PC();
                if (!checkInterrupt(v)) THROW();
                REFRESH();
            }
            pc += i.b;
            break;
        case OP_JZ: L_JZ: if (isFalse(R[i.a])) pc += i.b; break;
        case OP_JNZ: L_JNZ:
            if (!isFalse(R[i.a])) {
                // The same rule for loops that close with a conditional jump, and the check is
                // made only when the jump is taken.
                if (i.b < 0) {
                    SAVE_PC();
                    if (!checkInterrupt(v)) THROW();
                    REFRESH();
                }
                pc += i.b;
            }
            break;
        // The function of these stays in its local R[d]: 'this' and the
        // arguments move up one register to put it below them, where a call
        // has its function (the compiler keeps that register in the frame).
        case OP_CALLLOCAL: L_CALLLOCAL:
        case OP_TAILCALLLOCAL: L_TAILCALLLOCAL: {
            // fn is read before the shift, which could overwrite its register. The copies run from
            // the top down so that no value is lost: with c = 3, s[2] goes to s[3], s[1] to s[2],
            // s[0] to s[1], and then fn takes s[0].
            Value fn = R[i.d], *s = R + i.a;
            switch (i.c) { // (a loop of unknown count costs more than the copies)
            case 4: s[4] = s[3]; [[fallthrough]];
            case 3: s[3] = s[2]; [[fallthrough]];
            case 2: s[2] = s[1]; [[fallthrough]];
            case 1: s[1] = s[0]; break;
            default: for (int k = i.c; k > 0; k--) s[k] = s[k - 1]; break;
            }
            s[0] = fn;
            // From here on a and c mean the same as in the plain call instructions, so their
            // handlers can finish the work.
            if (i.op == OP_CALLLOCAL) goto L_CALL;
            goto L_TAILCALL;
        }
        case OP_TAILCALL: L_TAILCALL: {
            SAVE_PC();
            // Negative is an error, positive means the callee has taken over and its frame is
            // loaded, and 0 means that no tail call was made, so the ordinary call below runs with
            // the registers as they are.
            int r = tailCall(v, i);
            if (r < 0) { LOAD_FRAME(); THROW(); }
            if (r > 0) { LOAD_FRAME(); break; }
        }
            [[fallthrough]]; // an ordinary call; the RETURN after it ends the frame
        case OP_CALL: L_CALL: {
            SAVE_PC();
            if (!checkInterrupt(v)) THROW();
            // An absolute stack index, which stays good when the stack moves, unlike a pointer
            // into R.
            int fidx = f->base + i.a;
            // The cheapest way is tried first: a simple entry, then a native function's fast form,
            // then startCall for everything else.
            if (enterSimple(v, fidx, i.c)) { LOAD_FRAME(); break; }
            if (R[i.a].type == OT_NATIVECLOSURE && R[i.a].nclosure()->fast) {
                Value r;
                // The fast form may decline by returning false; the general call then follows and
                // needs the arguments still in their registers.
                if (R[i.a].nclosure()->fast(v, R + i.a + 1, i.c, r)) {
                    clearValues(R + i.a + 1, R + i.a + 1 + i.c); // the arguments are dead
                    R[i.a] = r;
                    break;
                }
            }
            int r = startCall(v, fidx, i.c, fidx);
            if (r < 0) { LOAD_FRAME(); THROW(); }
            if (r == 2) {
                // suspended thread: leave the frames in place
                // the thread's last error stays: calling it while suspended raises it
                result = v->suspendValue;
                // Cleared so that the thread no longer holds on to the value. The caller also gets
                // true for a finished run, so the state set next is what tells a suspension apart.
                v->suspendValue = Value();
                v->state = SQ_VMSTATE_SUSPENDED;
                return true;
            }
            LOAD_FRAME();
            break;
        }
        case OP_RETURN: L_RETURN: {
            SAVE_PC();
            // the end of a call from native code (a callback, a metamethod)
            if (f->boundary && !f->gen && f->target == -1 && (int)v->traps.size() == f->trapBase &&
                !(v->openOuters && v->openOuters->stackIdx >= f->base) && !v->hooked) {
                // A nonzero d means a return without a value, which gives null.
                if (i.d) result = Value();
                else result = R[i.a];
                v->frames.pop_back();
                return true;
            }
            // False means that the general way is needed; nullptr stands for a return without a
            // value.
            if (!returnSimple(v, i.d ? nullptr : &R[i.a])) {
                // Copied before the hook and doReturn run, since both may disturb the registers.
                // doReturn gives true when execute itself is to end, otherwise the loop goes on in
                // the frame now on top.
                Value rv = i.d ? Value() : R[i.a];
                if (hooked(v)) hookReturn(v);
                if (doReturn(v, rv, result)) return true;
            }
            LOAD_FRAME();
            break;
        }
        case OP_CLOSURE: L_CLOSURE: {
            SQFuncProto *p = cl->proto->protos[(size_t)i.b];
            SQClosure *nc = vmNewClosure(v, p, nullptr, f->base);
            // The default values lie in consecutive registers from c: with two defaults and c = 5
            // they are R[5] and R[6].
            for (int k = 0; k < p->ndefaults; k++) nc->defaults[(size_t)k] = R[i.c + k];
            R[i.a] = Value::object(nc);
            break;
        }
        case OP_NEWTABLE: L_NEWTABLE: R[i.a] = Value::object(ss->newTable()); break;
        case OP_NEWARRAY: L_NEWARRAY: {
            SQArray *a = ss->newArray();
            // b is only a size hint: the array stays empty and OP_APPEND fills it. The accounting
            // follows the reserve, with 0 as the capacity before it.
            a->items.reserve((size_t)i.b);
            ss->accountArray(a, 0);
            R[i.a] = Value::object(a);
            break;
        }
        case OP_APPEND: L_APPEND: {
            // only a damaged compiled file appends to something else
            if (R[i.a].type != OT_ARRAY) { SAVE_PC(); vmRaise(v, "invalid array"); THROW(); }
            SQArray *a = R[i.a].array();
            // The capacity is read before the push because growth may change it, and accountArray
            // needs the old figure to work out the difference.
            size_t cap = a->items.capacity();
            a->items.push_back(R[i.b]);
            ss->accountArray(a, cap);
            break;
        }
        case OP_NEWCLASS: L_NEWCLASS: {
            SAVE_PC();
            SQClass *base = nullptr;
            // A negative b means that there is no base class, and 255 in c means no attributes.
            if (i.b >= 0) {
                if (R[i.b].type != OT_CLASS) { vmRaise(v, "trying to inherit from a %s", typeName(R[i.b].type)); THROW(); }
                base = R[i.b].cls();
            }
            Value attrs = i.c != 255 ? R[i.c] : Value();
            bool ok;
            SQClass *c = vmNewClass(v, base, attrs, ok);
            REFRESH();
            R[i.a] = Value::object(c);
            if (!ok) THROW();
            break;
        }
        case OP_INSTANCEOF: L_INSTANCEOF: {
            SAVE_PC();
            bool res = false;
            if (!vmInstanceOf(v, R[i.b], R[i.c], res)) THROW();
            R[i.a] = Value::boolean(res);
            break;
        }
        case OP_IN: L_IN: {
            // A table is asked directly, so a key whose value is null still counts as present.
            // Other containers go through valueIn, which gives a negative number for an error and
            // 1 for found.
            if (R[i.c].type == OT_TABLE) { R[i.a] = Value::boolean(R[i.c].table()->find(R[i.b]) != nullptr); break; }
            SAVE_PC();
            Value k = R[i.b], o = R[i.c];
            int r = valueIn(v, k, o);
            if (r < 0) THROW();
            REFRESH();
            R[i.a] = Value::boolean(r == 1);
            break;
        }
        case OP_FOREACH: L_FOREACH: {
            SAVE_PC();
            if (!checkInterrupt(v)) THROW();
            REFRESH();
            // Takes an absolute index because the step may call script code and move the stack.
            ForeachStep step = foreachStep(v, f->base + i.a);
            // OP_POSTFOREACH matters only to generators, so it is skipped here. After
            // FOREACH_RESUMED the saved position still points at it, and it runs once the
            // generator gives control back.
            if (step == FOREACH_ITEM) { REFRESH(); pc++; break; } // (past the POSTFOREACH)
            if (step == FOREACH_END) { REFRESH(); pc += i.b; break; }
            if (step == FOREACH_RESUMED) { LOAD_FRAME(); break; }
            THROW();
        }
        case OP_POSTFOREACH: L_POSTFOREACH:
            // The generator may have returned instead of yielding. It is then dead and there is no
            // item, so the loop body is jumped over; otherwise execution falls into the body.
            if (R[i.a].type == OT_GENERATOR && R[i.a].generator()->state == SQGenerator::DEAD) pc += i.b;
            break;
        case OP_YIELD: L_YIELD: {
            SAVE_PC();
            // Negative is an error, positive ends this run of execute with result filled in, and 0
            // goes on in the frame now on top.
            int r = yieldFrame(v, i, result);
            if (r < 0) THROW();
            if (r > 0) return true;
            LOAD_FRAME();
            break;
        }
        case OP_RESUME: L_RESUME: {
            SAVE_PC();
            Value gv = R[i.b];
            if (gv.type != OT_GENERATOR) {
                vmRaise(v, "trying to resume a '%s',only genenerator can be resumed", typeName(gv.type));
                THROW();
            }
            SQGenerator *g = gv.generator();
            if (g->state == SQGenerator::DEAD) { vmRaise(v, "resuming dead generator"); THROW(); }
            if (g->state == SQGenerator::RUNNING) { vmRaise(v, "resuming active generator"); THROW(); }
            // The absolute index of R[a] tells the generator's frame where the value it hands back
            // is to go.
            if (!pushGeneratorFrame(v, g, f->base + i.a, false)) THROW();
            LOAD_FRAME();
            break;
        }
        case OP_THROW: L_THROW:
            SAVE_PC();
            v->lastError = R[i.a];
            THROW();
        case OP_PUSHTRAP: L_PUSHTRAP:
            // The trap stores the frame and the handler as indexes, not pointers, as the frame
            // list may move. With three frames, the next instruction at 11 and b = 20, it records
            // frame 2 and handler position 31.
            v->traps.push_back({(int)v->frames.size() - 1, (int)(pc - cl->proto->code.data()) + i.b, i.a, i.a});
            break;
        case OP_POPTRAP: L_POPTRAP:
            // Stops at trapBase whatever c says, so a frame cannot remove the traps of its
            // callers.
            for (int k = 0; k < i.c && (int)v->traps.size() > f->trapBase; k++) v->traps.pop_back();
            break;
        case OP_GETBASE: L_GETBASE: R[i.a] = cl->base ? Value::object(cl->base) : Value(); break;
        case OP_CLOSEOUTERS: L_CLOSEOUTERS: closeOuters(v, f->base + i.a); break;
        case OP_LINE: L_LINE:
            // Without a hook a line marker costs only this test. The hook may run code of its own,
            // hence the save and the refresh.
            if (hooked(v)) {
                SAVE_PC();
                callDebugHook(v, 'l', cl->proto, i.b);
                REFRESH();
            }
            break;
        default:
        invalid_op:
            // Reached from the switch's default and from the range check before the table jump,
            // which keeps an unknown opcode from indexing past the table.
            vmRaise(v, "invalid instruction");
            THROW();
        }
        // Every break of the switch arrives here and must step over on_error, which is entered
        // only by goto.
        continue;
    on_error:
        // True means that execution can continue in the frame now on top, which may be a caller of
        // the one that failed, so all the cached locals are loaded again.
        if (!handleError(v)) return false;
        LOAD_FRAME();
    }
    } catch (const std::bad_alloc &) {
        // an allocation of this frame's instruction failed: a catchable error
        v->lastError = ss->oomMessage;
        // Same treatment as on_error, but outside the try block; the outer loop then enters it
        // again with the frame loaded here.
        if (!handleError(v)) return false;
        LOAD_FRAME();
    }
    }
#undef LOAD_FRAME
#undef SAVE_PC
#undef REFRESH
#undef THROW
}
