// The expression forms of the grammar, loosest first: comma, assignment,
// ?:, binary operators by level, unary, postfix (calls, members, ++/--),
// primaries, and the table, class and function literals.
#include "compiler_internal.h"

#include <algorithm>
#include <memory>

Exp Compiler::commaExpr(bool discard) {
    int mark = fs_->freeReg;
    Exp e = expression(discard);
    while (tok() == ',') {
        lex();
        performRead(e);
        fs_->setFreeReg(mark);
        e = expression(discard);
    }
    if (!discard) return e;
    performRead(e);
    if (e.k == E_TEMP) dropPostfixCopy(e.reg);
    fs_->setFreeReg(mark);
    return Exp();
}

void Compiler::dropPostfixCopy(int t) {
    int last = fs_->pc() - 1;
    if (last - 1 < fs_->lastLabel || last < 1) return;
    Instr &mv = fs_->at(last - 1), &add = fs_->at(last);
    if (mv.op != OP_MOVE || mv.a != t || add.op != OP_ADDI || add.a != mv.b || add.c != mv.b) return;
    // no line or statement starts at the add, which takes the copy's place
    for (const LineInfo &l : fs_->proto->lines)
        if (l.pc >= last) return;
    for (const LineInfo &l : fs_->proto->stmtLines)
        if (l.pc >= last) return;
    mv = add;
    fs_->proto->code.pop_back();
}

void Compiler::performRead(Exp &e) {
    if (e.k == E_FIELD || e.k == E_GLOBAL) discharge(e);
}

Exp Compiler::expression(bool discard) {
    DepthGuard g(this);
    const bool outerDeleteOperand = deleteOperand_;
    deleteOperand_ = false;
    Exp e = assignment(discard);
    deleteOperand_ = outerDeleteOperand;
    return e;
}

// target = value, target <- value and the compound forms (+= -= *= /= %=),
// or a plain ?: expression when no assignment operator follows. A local is
// stored into directly (the value's last instruction retargeted to it, or a
// MOVE); an outer through SETOUTER; a slot or a global through SET or
// NEWSLOT, a compound form reading the old value with GET first. The result
// is the stored value (none with 'discard').
Exp Compiler::assignment(bool discard) {
    int mark = fs_->freeReg;
    Exp e = ternary();
    int op = tok();
    switch (op) {
    case '=': case TK_NEWSLOT: case TK_PLUSEQ: case TK_MINUSEQ: case TK_MULEQ: case TK_DIVEQ:
    case TK_MODEQ: break;
    default: return e;
    }
    if (e.k == E_BASE) error("'base' cannot be modified");
    if (e.k == E_TEMP || e.k == E_VOID || e.constant || e.readOnly) error("can't assign expression");
    lex();
    Exp rhs = expression();
    // (reported where the value ends, as scripts' error positions always were)
    if (op == TK_NEWSLOT && (e.k == E_LOCAL || e.k == E_OUTER)) error("can't 'create' a local slot");
    int result;
    switch (e.k) {
    case E_LOCAL: {
        if (op == '=') {
            if (rhs.k == E_TEMP && rhs.reg == fs_->freeReg - 1 && canRetarget(rhs.reg)) {
                fs_->at(fs_->pc() - 1).a = (uint8_t)e.reg;
            } else {
                fs_->emit(OP_MOVE, e.reg, toAnyReg(rhs));
            }
        } else {
            emitBinary(arithOp(op), e.reg, e.reg, toAnyReg(rhs));
        }
        result = e.reg;
        break;
    }
    case E_OUTER: {
        int vr = toAnyReg(rhs);
        if (op != '=') {
            int t = fs_->allocReg();
            fs_->emit(OP_GETOUTER, t, e.outer);
            fs_->emit(arithOp(op), t, t, vr);
            vr = t;
        }
        fs_->emit(OP_SETOUTER, vr, e.outer);
        result = vr;
        break;
    }
    default: { // FIELD or GLOBAL
        int obj = e.k == E_GLOBAL ? 0 : e.reg;
        int fb = rootFallback(e);
        Exp kt = e;
        if (e.k == E_GLOBAL) kt.kconst = true;
        int vr = toAnyReg(rhs);
        int kr = keyReg(kt);
        if (op == TK_NEWSLOT) {
            fs_->emit(OP_NEWSLOT, obj, kr, vr);
        } else if (op == '=') {
            fs_->emit(OP_SET, obj, kr, vr, fb);
        } else {
            int t = fs_->allocReg();
            fs_->emit(OP_GET, t, obj, kr, fb);
            fs_->emit(arithOp(op), t, t, vr);
            fs_->emit(OP_SET, obj, kr, t, fb);
            vr = t;
        }
        result = vr;
        break;
    }
    }
    if (discard) { fs_->setFreeReg(mark); return Exp(); }
    if (e.k == E_LOCAL) { fs_->setFreeReg(mark); Exp r; r.k = E_LOCAL; r.reg = result; return r; }
    fs_->setFreeReg(mark);
    int t = fs_->allocReg();
    if (t != result) fs_->emit(OP_MOVE, t, result);
    return temp(t);
}

OpCode Compiler::arithOp(int tok) {
    switch (tok) {
    case TK_PLUSEQ: return OP_ADD;
    case TK_MINUSEQ: return OP_SUB;
    case TK_MULEQ: return OP_MUL;
    case TK_DIVEQ: return OP_DIV;
    default: return OP_MOD;
    }
}

Exp Compiler::ternaryBranch() {
    fs_->heldByTernaries++;
    fs_->setFreeReg(fs_->freeReg); // there must be room for the result register
    Exp e = expression();
    fs_->heldByTernaries--;
    return e;
}

Exp Compiler::ternary() {
    int mark = fs_->freeReg;
    Exp c = binary(0);
    if (tok() != '?') return c;
    lex();
    int cr = toAnyReg(c);
    fs_->setFreeReg(mark);
    int jz = fs_->emitJump(OP_JZ, cr);
    Exp a = ternaryBranch();
    toReg(a, mark);
    int jend = fs_->emitJump(OP_JMP);
    fs_->patchHere(jz);
    fs_->setFreeReg(mark);
    expect(':');
    Exp b = ternaryBranch();
    toReg(b, mark);
    fs_->patchHere(jend);
    return temp(mark);
}

OpCode Compiler::binaryOpcode(int tok) {
    switch (tok) {
    case '+': return OP_ADD;
    case '-': return OP_SUB;
    case '*': return OP_MUL;
    case '/': return OP_DIV;
    case '%': return OP_MOD;
    case '|': return OP_BOR;
    case '^': return OP_BXOR;
    case '&': return OP_BAND;
    case TK_SHIFTL: return OP_SHL;
    case TK_SHIFTR: return OP_SHR;
    case TK_USHIFTR: return OP_USHR;
    case TK_EQ: return OP_EQ;
    case TK_NE: return OP_NE;
    case TK_3WAYSCMP: return OP_CMP3;
    case '<': return OP_LT;
    case '>': return OP_GT;
    case TK_LE: return OP_LE;
    case TK_GE: return OP_GE;
    case TK_IN: return OP_IN;
    default: return OP_INSTANCEOF;
    }
}

int Compiler::levelOf(int t) {
    switch (t) {
    case TK_OR: return 0;
    case TK_AND: return 1;
    case '|': return 2;
    case '^': return 3;
    case '&': return 4;
    case TK_EQ: case TK_NE: case TK_3WAYSCMP: return 5;
    case '<': case '>': case TK_LE: case TK_GE: case TK_IN: case TK_INSTANCEOF: return 6;
    case TK_SHIFTL: case TK_SHIFTR: case TK_USHIFTR: return 7;
    case '+': case '-': return 8;
    case '*': case '/': case '%': return 9;
    default: return -1;
    }
}

Exp Compiler::binary(int minLevel) {
    int mark = fs_->freeReg;
    Exp l = unary();
    for (;;) {
        int level = levelOf(tok());
        if (level < minLevel) break;
        int op = tok();
        lex();
        if (op == TK_OR || op == TK_AND) {
            toReg(l, mark);
            int j = fs_->emitJump(op == TK_OR ? OP_JNZ : OP_JZ, mark);
            Exp r = binary(level + 1);
            toReg(r, mark);
            fs_->patchHere(j);
            l = temp(mark);
            continue;
        }
        int lr = toAnyReg(l);
        Exp r = binary(level + 1);
        int rr = toAnyReg(r);
        fs_->setFreeReg(mark);
        int t = fs_->allocReg();
        emitBinary(binaryOpcode(op), t, lr, rr);
        l = temp(t);
    }
    return l;
}

Exp Compiler::unaryOperand() {
    DepthGuard g(this);
    return unary();
}

// A prefix operator and its operand: - ! ~ typeof clone resume as one
// instruction into a new temporary, delete of a slot or global (DELETE), and
// prefix ++/-- (incDec); anything else is a postfix expression.
Exp Compiler::unary() {
    int mark = fs_->freeReg;
    int op = tok();
    switch (op) {
    case '-': case '!': case '~': case TK_TYPEOF: case TK_CLONE: case TK_RESUME: {
        lex();
        Exp e = unaryOperand();
        int r = toAnyReg(e);
        fs_->setFreeReg(mark);
        int t = fs_->allocReg();
        OpCode oc = op == '-' ? OP_NEG : op == '!' ? OP_NOT : op == '~' ? OP_BNOT
                  : op == TK_TYPEOF ? OP_TYPEOF : op == TK_CLONE ? OP_CLONE : OP_RESUME;
        fs_->emit(oc, t, r);
        return temp(t);
    }
    case TK_DELETE: {
        lex();
        deleteOperand_ = true;
        Exp e = unaryOperand();
        deleteOperand_ = false;
        if (e.k == E_LOCAL || e.k == E_OUTER) error("cannot delete an (outer) local");
        if ((e.k != E_FIELD && e.k != E_GLOBAL) || e.readOnly) error("can't delete an expression");
        int obj = e.k == E_GLOBAL ? 0 : e.reg;
        Exp kt = e;
        if (e.k == E_GLOBAL) kt.kconst = true;
        int kr = keyReg(kt);
        fs_->setFreeReg(mark);
        int t = fs_->allocReg();
        fs_->emit(OP_DELETE, t, obj, kr);
        return temp(t);
    }
    case TK_PLUSPLUS: case TK_MINUSMINUS: {
        lex();
        Exp e = unaryOperand();
        return incDec(e, op == TK_PLUSPLUS ? 1 : -1, true, mark);
    }
    default:
        return postfix();
    }
}

// ++/-- of e, prefix or postfix: a local is added to in place (ADDI), its
// old value copied aside first for the postfix form; an outer or a slot is
// read, added to and stored back (GETOUTER/SETOUTER, GET/SET). The result is
// the new value (prefix) or the old one (postfix).
Exp Compiler::incDec(Exp &e, int delta, bool prefix, int mark) {
    if (e.k == E_TEMP || e.k == E_VOID || e.k == E_BASE || e.constant || e.readOnly)
        error("can't '++' or '--' an expression");
    switch (e.k) {
    case E_LOCAL: {
        if (prefix) { fs_->emit(OP_ADDI, e.reg, delta, e.reg); return e; }
        int t = fs_->allocReg();
        fs_->emit(OP_MOVE, t, e.reg);
        fs_->emit(OP_ADDI, e.reg, delta, e.reg);
        return temp(t);
    }
    case E_OUTER: {
        int t = fs_->allocReg();
        fs_->emit(OP_GETOUTER, t, e.outer);
        int n = fs_->allocReg();
        fs_->emit(OP_ADDI, n, delta, t);
        fs_->emit(OP_SETOUTER, n, e.outer);
        if (prefix) fs_->emit(OP_MOVE, t, n);
        fs_->setFreeReg(t + 1);
        return temp(t);
    }
    default: {
        int obj = e.k == E_GLOBAL ? 0 : e.reg;
        int fb = rootFallback(e);
        Exp kt = e;
        if (e.k == E_GLOBAL) kt.kconst = true;
        int kr = keyReg(kt);
        int t = fs_->allocReg();
        fs_->emit(OP_GET, t, obj, kr, fb);
        int n = fs_->allocReg();
        fs_->emit(OP_ADDI, n, delta, t);
        fs_->emit(OP_SET, obj, kr, n, fb);
        fs_->setFreeReg(mark);
        int r = fs_->allocReg();
        fs_->emit(OP_MOVE, r, prefix ? n : t);
        return temp(r);
    }
    }
}

// A primary expression and the suffixes after it, left to right: .name and
// [key] make a slot expression (read only when it is used), (args) a call,
// and a postfix ++/-- on the same line ends the chain.
Exp Compiler::postfix() {
    int mark = fs_->freeReg;
    Exp e = primary();
    for (;;) {
        switch (tok()) {
        case '.': {
            lex();
            bool viaBase = e.k == E_BASE;
            int o = toAnyReg(e);
            Value name;
            if (tok() == TK_CONSTRUCTOR) { name = ss_->ctorName; lex(); }
            else name = expectIdent();
            e = constField(o, name);
            e.baseThis = viaBase;
            e.readOnly = viaBase;
            break;
        }
        case '[': {
            if (lex_.prevToken == '\n')
                error("cannot brake deref/or comma needed after [exp]=exp slot declaration");
            lex();
            bool viaBase = e.k == E_BASE;
            int o = toAnyReg(e);
            Exp k = expression();
            int kr = toAnyReg(k);
            expect(']');
            Exp f;
            f.k = E_FIELD;
            f.reg = o;
            f.key = kr;
            f.readOnly = viaBase;
            e = f;
            break;
        }
        case TK_PLUSPLUS: case TK_MINUSMINUS: {
            if (lex_.prevToken == '\n') return e;
            int d = tok() == TK_PLUSPLUS ? 1 : -1;
            lex();
            if (deleteOperand_) {
                // A local stays a local here, for delete to refuse as such.
                if (e.k == E_LOCAL || e.k == E_OUTER) return e;
                error("can't '++' or '--' an expression");
            }
            return incDec(e, d, false, mark);
        }
        case '(':
            e = call(e, mark);
            break;
        default:
            return e;
        }
    }
}

// A call of callee with the arguments in parentheses: the function and
// 'this' in two consecutive registers (a slot's object as 'this', else this
// function's 'this'), the arguments above them, then CALL; a function held
// in a local stays there and CALLLOCAL moves it below 'this'. The result is
// in a new temporary at the mark.
Exp Compiler::call(Exp &callee, int mark) {
    // The function's and this' registers are taken at the '(' (running
    // out of registers is reported there); their code carries its line.
    fs_->curLine = lex_.tokenLine;
    int f, t;
    if (callee.k == E_FIELD && callee.kconst && !callee.baseThis && callee.reg >= localTop() &&
        callee.reg == fs_->freeReg - 1) {
        // obj.name(...) on a temporary: the function takes the object's
        // register and 'this' the next one, as many registers as a plain call
        f = callee.reg;
        t = fs_->allocReg();
        fs_->emit(OP_MOVE, t, f);
        fs_->emit(OP_GETK, f, callee.kidx, t, 0);
    } else if (callee.k == E_FIELD) {
        f = fs_->allocReg();
        if (callee.kconst) fs_->emit(OP_GETK, f, callee.kidx, callee.reg, rootFallback(callee));
        else fs_->emit(OP_GET, f, callee.reg, callee.key, rootFallback(callee));
        t = fs_->allocReg();
        fs_->emit(OP_MOVE, t, callee.baseThis ? 0 : callee.reg);
    } else if (callee.k == E_GLOBAL) {
        f = fs_->allocReg();
        fs_->emit(OP_GETK, f, callee.kidx, 0, 1);
        t = fs_->allocReg();
        fs_->emit(OP_MOVE, t, 0);
    } else if (callee.k == E_LOCAL) {
        // A function in a local stays there: CALLLOCAL puts it below
        // 'this' when the arguments are ready, one register fewer.
        f = -1;
        t = fs_->allocReg();
        fs_->emit(OP_MOVE, t, 0);
    } else {
        f = toNextReg(callee);
        t = fs_->allocReg();
        fs_->emit(OP_MOVE, t, 0);
    }
    lex();
    int nargs = 1;
    while (tok() != ')') {
        Exp a = expression();
        toNextReg(a);
        nargs++;
        if (tok() == ',') {
            lex();
            if (tok() == ')') error("expression expected, found ')'");
        }
    }
    lex();
    if (f < 0) {
        fs_->emit(OP_CALLLOCAL, f = t, 0, nargs, callee.reg);
        // the frame holds the register the arguments move up to (past
        // the 256 an instruction names: only the move reaches it)
        if (t + nargs + 1 > fs_->maxReg) fs_->maxReg = t + nargs + 1;
    } else {
        fs_->emit(OP_CALL, f, 0, nargs);
    }
    fs_->setFreeReg(mark);
    int r = fs_->allocReg();
    if (r != f) fs_->emit(OP_MOVE, r, f);
    return temp(r);
}

Exp Compiler::identifier(const Value &name) {
    Exp e;
    int li = fs_->findLocal(name);
    if (li >= 0) { e.k = E_LOCAL; e.reg = fs_->locals[(size_t)li].reg; return e; }
    int oi = fs_->findOuter(name);
    if (oi >= 0) { e.k = E_OUTER; e.outer = oi; return e; }
    Value cv;
    if (ss_->consts.type == OT_TABLE && ss_->consts.table()->get(name, cv)) {
        if (cv.type == OT_TABLE) { // an enum is no value: only its members are
            expect('.');
            Value member = expectIdent();
            Value mv;
            if (!cv.table()->get(member, mv))
                error(std::string("invalid constant [") + name.str()->data + "." + member.str()->data + "]");
            cv = mv;
        }
        Exp c = temp(loadConst(cv));
        c.constant = true;
        return c;
    }
    e.k = E_GLOBAL;
    e.kidx = fs_->constant(name);
    return e;
}

Exp Compiler::literal(const Value &v) {
    int t = fs_->allocReg();
    lex();
    emitLoad(t, v);
    return temp(t);
}

// The operand forms: names, this, base, ::name, literals, (expression),
// array literals (NEWARRAY with the item count, an APPEND per item), table
// literals (NEWTABLE and tableBody), function, lambda and class
// expressions; a prefix operator goes to unary().
Exp Compiler::primary() {
    switch (tok()) {
    case TK_IDENTIFIER: case TK_CONSTRUCTOR: {
        Value name = tok() == TK_CONSTRUCTOR ? ss_->ctorName : ss_->str(lex_.svalue);
        lex();
        return identifier(name);
    }
    case TK_THIS: { lex(); Exp e; e.k = E_LOCAL; e.reg = 0; return e; }
    case TK_BASE: { lex(); Exp e; e.k = E_BASE; return e; }
    case TK_DOUBLE_COLON: {
        lex();
        int t = fs_->allocReg();
        fs_->emit(OP_LOADROOT, t);
        return constField(t, expectIdent());
    }
    // A literal's register is taken before the token is passed, so that
    // running out of registers is reported at the literal.
    case TK_INTEGER: return literal(Value::integer(lex_.ivalue));
    case TK_FLOAT: return literal(Value::number(lex_.fvalue));
    case TK_STRING_LITERAL: return literal(ss_->str(lex_.svalue));
    case TK_NULL: return literal(Value());
    case TK_TRUE: case TK_FALSE: return literal(Value::boolean(tok() == TK_TRUE));
    case TK___LINE__: return literal(Value::integer(lex_.tokenLine));
    case TK___FILE__: return literal(source_);
    case '(': {
        lex();
        Exp e = commaExpr();
        expect(')');
        discharge(e);
        if (e.k == E_LOCAL) return e;
        Exp r = temp(e.reg);
        return r;
    }
    case '[': {
        int t = fs_->allocReg();
        lex();
        int at = fs_->emit(OP_NEWARRAY, t, 0);
        int n = 0;
        while (tok() != ']') {
            Exp v = expression();
            int vr = toAnyReg(v);
            fs_->emit(OP_APPEND, t, vr);
            fs_->setFreeReg(t + 1);
            n++;
            if (tok() == ',') lex();
        }
        lex();
        fs_->at(at).b = n;
        return temp(t);
    }
    case '{': {
        int t = fs_->allocReg();
        lex();
        fs_->emit(OP_NEWTABLE, t);
        tableBody(t, '}', false);
        return temp(t);
    }
    case TK_FUNCTION: { lex(); return functionExp(Value(), false); }
    case '@': {
        lex();
        if (tok() != '(') error("expected '('");
        return functionExp(Value(), true);
    }
    case TK_CLASS: { lex(); return classExp(); }
    case '-': case '!': case '~': case TK_TYPEOF: case TK_CLONE: case TK_RESUME: case TK_DELETE:
    case TK_PLUSPLUS: case TK_MINUSMINUS:
        return unary();
    default:
        error("expression expected");
    }
}

// The slots of a table literal, an attribute table or a class body up to
// 'closer', into R[t]: name = value, [key] = value, "key": value (tables),
// function name() {...} and constructor(...) {...}; class members may carry
// an attribute table and 'static'. Each slot is a NEWSLOT, in a class a
// NEWMEMBER with its flags.
void Compiler::tableBody(int t, int closer, bool isClass) {
    while (tok() != closer) {
        int attrReg = -1;
        bool isStatic = false;
        if (isClass) {
            if (tok() == TK_ATTR_OPEN) {
                lex();
                attrReg = fs_->allocReg();
                fs_->emit(OP_NEWTABLE, attrReg);
                tableBody(attrReg, TK_ATTR_CLOSE, false);
            }
            if (tok() == TK_STATIC) { isStatic = true; lex(); }
        }
        int kr, vr;
        // 'constructor' begins a method in a table literal too
        if (tok() == TK_FUNCTION || tok() == TK_CONSTRUCTOR) {
            bool ctor = tok() == TK_CONSTRUCTOR;
            lex();
            Value name = ctor ? ss_->str("constructor") : expectIdent();
            kr = loadConst(name);
            Exp f = functionExp(name, false);
            vr = toNextReg(f);
        } else if (tok() == '[') {
            lex();
            Exp k = expression();
            kr = toNextReg(k);
            expect(']');
            expect('=');
            Exp v = expression();
            vr = toNextReg(v);
        } else if (tok() == TK_STRING_LITERAL && !isClass) {
            kr = loadConst(ss_->str(lex_.svalue));
            lex();
            expect(':');
            Exp v = expression();
            vr = toNextReg(v);
        } else {
            Value name = expectIdent();
            kr = loadConst(name);
            expect('=');
            Exp v = expression();
            vr = toNextReg(v);
        }
        if (isClass) {
            int flags = (isStatic ? 1 : 0) | (attrReg >= 0 ? 2 : 0);
            fs_->emit(OP_NEWMEMBER, t, kr | ((attrReg < 0 ? 0 : attrReg) << 8), vr, flags);
        } else {
            fs_->emit(OP_NEWSLOT, t, kr, vr);
        }
        fs_->setFreeReg(t + 1);
        // members of a class are separated by ';', of a table by ','
        if (tok() == (isClass ? ';' : ',')) lex();
    }
    lex();
}

Exp Compiler::classExp() {
    int mark = fs_->freeReg;
    int baseReg = -1, attrReg = 255;
    if (tok() == TK_EXTENDS) {
        lex();
        Exp b = postfix();
        baseReg = toNextReg(b);
    }
    if (tok() == TK_ATTR_OPEN) {
        lex();
        attrReg = fs_->allocReg();
        if (attrReg == 255) fs_->tooManyRegisters(); // 255 means "no attributes"
        fs_->emit(OP_NEWTABLE, attrReg);
        tableBody(attrReg, TK_ATTR_CLOSE, false);
    }
    expect('{');
    fs_->setFreeReg(mark);
    int t = fs_->allocReg();
    fs_->setFreeReg(std::max(t + 1, std::max(baseReg, attrReg == 255 ? -1 : attrReg) + 1));
    fs_->emit(OP_NEWCLASS, t, baseReg, attrReg);
    fs_->setFreeReg(t + 1);
    tableBody(t, '}', true);
    return temp(t);
}

// A function literal from its parameter list: a nested FuncState whose
// parameters are its first locals ('this' first, 'vargv' last with ...);
// default values are computed in the enclosing function, into consecutive
// registers; the body is a statement, or for a lambda an expression that is
// returned. Emits CLOSURE of the new prototype with the defaults' first
// register.
Exp Compiler::functionExp(const Value &name, bool lambda) {
    expect('(');
    auto child = std::make_unique<FuncState>(ss_, fs_, source_);
    SQFuncProto *p = child->proto;
    p->name = name;
    p->firstLine = lex_.tokenLine;
    child->curLine = lex_.tokenLine;
    Value thisName = ss_->str("this");
    child->declareLocal(thisName, 0);
    p->paramNames.push_back(thisName);
    int defBase = fs_->freeReg;
    while (tok() != ')') {
        if (tok() == TK_VARPARAMS) {
            if (p->ndefaults > 0)
                error("function with default parameters cannot have variable number of parameters");
            p->varargs = true;
            lex();
            if (tok() != ')') error("expected ')'");
            break;
        }
        Value pn = expectIdent();
        child->declareLocal(pn, child->freeReg);
        p->paramNames.push_back(pn);
        p->nparams++;
        if (tok() == '=') {
            lex();
            Exp d = expression();
            toNextReg(d);
            p->ndefaults++;
        } else if (p->ndefaults > 0) {
            error("expected '='");
        }
        if (tok() == ',') lex();
        else if (tok() != ')') error("expected ')' or ','");
    }
    lex();
    if (p->varargs) {
        child->declareLocal(ss_->str("vargv"), child->freeReg);
        p->paramNames.push_back(ss_->str("vargv"));
    }
    FuncState *saved = fs_;
    int savedOpenMark = openMark_;
    openMark_ = -1;
    fs_ = child.get();
    auto savedLoops = std::move(saved->loops);
    saved->loops.clear();
    if (lambda) {
        int before = fs_->pc();
        Exp e = expression();
        emitReturn(toAnyReg(e), before);
    } else {
        statement();
    }
    markLine(fs_->curLine, true);
    fs_->emit(OP_RETURN, 0, 0, 0, 1);
    fs_ = saved;
    openMark_ = savedOpenMark;
    saved->loops = std::move(savedLoops);
    child->finish();
    int idx = (int)fs_->proto->protos.size();
    fs_->proto->protos.push_back(p);
    fs_->setFreeReg(defBase);
    int t = fs_->allocReg();
    fs_->emit(OP_CLOSURE, t, idx, defBase);
    return temp(t);
}
