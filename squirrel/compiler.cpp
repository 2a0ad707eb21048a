// Single-pass compiler, the statement forms (the expressions are in
// compiler_expr.cpp), and the entry that runs one compilation.
#include "compiler.h"
#include "compiler_internal.h"

#include <algorithm>
#include <memory>

SQFuncProto *Compiler::compileMain() {
    char here;
    // The address of a local marks where on the C++ stack the descent begins, the reference point
    // for the stack budget.
    stackTop_ = &here;
    auto main = std::make_unique<FuncState>(ss_, nullptr, source_);
    fs_ = main.get();
    fs_->proto->name = ss_->str("main");
    // The main function has two fixed registers: 0 holds 'this', which bare names and new slots go
    // through, and 1 holds the extra arguments.
    fs_->declareLocal(ss_->str("this"), 0);
    fs_->declareLocal(ss_->str("vargv"), 1);
    fs_->proto->varargs = true;
    fs_->proto->paramNames.push_back(ss_->str("this"));
    fs_->proto->paramNames.push_back(ss_->str("vargv"));
    lex();
    while (lex_.token != TK_EOS) {
        statement();
        if (lex_.prevToken != '}' && lex_.prevToken != ';') optionalSemicolon();
    }
    // Forced, so the closing return gets a mark of its own even when the last statement stands on
    // the same line.
    markLine(lex_.tokenLine, true);
    fs_->emit(OP_RETURN, 0, 0, 0, 1);
    return fs_->finish();
}

// Records that a statement starts on this line and returns true when a LINE instruction stands for
// it as the last one emitted. Without debug info the mark goes to stmtLines alone and the result
// is false; an unforced mark on the line already marked adds nothing.
bool Compiler::markLine(int line, bool force) {
    auto &marks = fs_->proto->stmtLines;
    if (!force && !marks.empty() && marks.back().line == line) return false;
    if (!ss_->debugInfo) {
        marks.push_back({fs_->pc(), line});
        return false;
    }
    if (!force && openMark_ >= 0 && openMark_ == fs_->pc() - 1 && marks.back().pc == openMark_) {
        marks.back().line = line;
        fs_->proto->code.back().b = line;
        return true;
    }
    marks.push_back({fs_->pc(), line});
    int saved = fs_->curLine;
    fs_->curLine = line;
    fs_->emit(OP_LINE, 0, line);
    fs_->curLine = saved;
    return true;
}

void Compiler::lex() {
    // curLine takes the line of the token being consumed, so code emitted afterwards belongs to
    // that token and not to the one read ahead, which may be lines below.
    if (fs_) fs_->curLine = lex_.tokenLine;
    lex_.lex();
}

void Compiler::expect(int t) {
    if (tok() != t) {
        if (t == TK_IDENTIFIER && tok() == TK_CONSTRUCTOR) { /* allowed below */ }
        if (t > 255) error(std::string("expected '") + Lexer::tokenText(t) + "'");
        error(std::string("expected '") + (char)t + "'");
    }
    lex();
}

// The keyword 'constructor' is accepted wherever a name is and yields the shared ctorName value,
// so members can be declared and reached under it.
Value Compiler::expectIdent() {
    if (tok() == TK_CONSTRUCTOR) { lex(); return ss_->ctorName; }
    if (tok() != TK_IDENTIFIER) error("expected 'IDENTIFIER'");
    Value v = ss_->str(lex_.svalue);
    lex();
    return v;
}

// A statement may end without ';' after a line break or a '}', or before a '}', a ';' or the end
// of input. The token is just examined, not consumed.
bool Compiler::isEndOfStatement() const {
    return lex_.prevToken == '\n' || lex_.prevToken == '}' || tok() == TK_EOS || tok() == '}' ||
           tok() == ';';
}

void Compiler::optionalSemicolon() {
    if (tok() == ';') { lex(); return; }
    if (!isEndOfStatement()) error("end of statement expected (; or lf)");
}

// One statement, chosen by its first token; an expression statement is
// evaluated for its effects. Opens the statement's line marker (a LINE
// instruction with debug info on) and, after it, frees every temporary.
void Compiler::statement() {
    DepthGuard g(this);
    fs_->curLine = lex_.tokenLine;
    // Remembers the marker just emitted, so that a nested statement starting before any other code
    // can take it over in markLine.
    if (markLine(lex_.tokenLine, false)) openMark_ = fs_->pc() - 1;
    switch (tok()) {
    case ';': lex(); break;
    case TK_IF: ifStatement(); break;
    case TK_WHILE: whileStatement(); break;
    case TK_DO: doWhileStatement(); break;
    case TK_FOR: forStatement(); break;
    case TK_FOREACH: foreachStatement(); break;
    case TK_SWITCH: switchStatement(); break;
    case TK_LOCAL: localStatement(); break;
    case TK_RETURN: case TK_YIELD: returnStatement(); break;
    case TK_BREAK: case TK_CONTINUE: breakStatement(); break;
    case TK_FUNCTION: functionStatement(); break;
    case TK_CLASS: classStatement(); break;
    case TK_ENUM: enumStatement(); break;
    case '{': {
        lex();
        int nl = fs_->nlocals();
        statements();
        expect('}');
        closeScope(nl);
        break;
    }
    case TK_TRY: tryStatement(); break;
    case TK_THROW: {
        lex();
        Exp e = commaExpr();
        fs_->emit(OP_THROW, toAnyReg(e));
        fs_->setFreeReg(localTop());
        break;
    }
    case TK_CONST: constStatement(); break;
    default: {
        commaExpr(true);
        fs_->setFreeReg(localTop());
        break;
    }
    }
    // Cleared at the end, so a later statement cannot rewrite a marker that belongs to this one.
    openMark_ = -1;
}

// Reads statements up to a '}', 'case' or 'default' and leaves that token to the caller, so blocks
// and switch bodies can share the loop.
void Compiler::statements() {
    while (tok() != '}' && tok() != TK_DEFAULT && tok() != TK_CASE) {
        if (tok() == TK_EOS) error("expression expected"); // a block left open
        statement();
        if (lex_.prevToken != '}' && lex_.prevToken != ';') optionalSemicolon();
    }
}

// Ends the scope of the locals from index nl up. CLOSEOUTERS is emitted when a closure captured
// one of them, starting at the scope's first register, and must come before popLocals, which
// discards both the flags and the register numbers.
void Compiler::closeScope(int nl) {
    bool captured = false;
    for (size_t i = (size_t)nl; i < fs_->locals.size(); i++) captured |= fs_->locals[i].captured;
    if (captured) fs_->emit(OP_CLOSEOUTERS, fs_->locals[(size_t)nl].reg);
    fs_->popLocals(nl);
    fs_->setFreeReg(localTop());
}

void Compiler::scopedStatement() {
    int nl = fs_->nlocals();
    statement();
    closeScope(nl);
}

// Compiles a parenthesised condition and hands back the JZ taken when it is false, its target
// still open: the caller has to patch it. The register is released before the jump is emitted, but
// nothing writes to it in between.
void Compiler::condition(int &jz) {
    expect('(');
    Exp c = commaExpr();
    int r = toAnyReg(c);
    expect(')');
    fs_->setFreeReg(localTop());
    jz = fs_->emitJump(OP_JZ, r);
}

void Compiler::ifStatement() {
    lex();
    int jz;
    condition(jz);
    scopedStatement();
    // the branch ends like any statement: 'if (c) x = 1 else ...' on one
    // line is refused
    if (lex_.prevToken != '}' && lex_.prevToken != ';') optionalSemicolon();
    if (tok() == TK_ELSE) {
        lex();
        int jend = fs_->emitJump(OP_JMP);
        // Patched after the JMP is emitted, so that a false condition lands behind it, on the else
        // branch, and not on the jump that skips that branch.
        fs_->patchHere(jz);
        scopedStatement();
        fs_->patchHere(jend);
    } else {
        fs_->patchHere(jz);
    }
}

void Compiler::beginLoop(bool isSwitch) {
    // Saves how many locals and open try blocks exist now; breakStatement compares against these
    // to know what a jump out of the body has to undo.
    fs_->loops.push_back({{}, {}, fs_->nlocals(), fs_->trapDepth, isSwitch});
}

// Resolves the jumps collected in the innermost loop and drops its context. Both targets must be
// known by then, so it runs after the loop's code is complete.
void Compiler::endLoop(int continueTarget, int breakTarget) {
    LoopCtx &l = fs_->loops.back();
    for (int j : l.breaks) fs_->patchTo(j, breakTarget);
    for (int j : l.continues) fs_->patchTo(j, continueTarget);
    fs_->loops.pop_back();
}

void Compiler::whileStatement() {
    lex();
    int start = fs_->label();
    int jz;
    condition(jz);
    beginLoop();
    scopedStatement();
    fs_->jumpBack(OP_JMP, start);
    int end = fs_->label();
    fs_->patchTo(jz, end);
    endLoop(start, end);
}

void Compiler::doWhileStatement() {
    lex();
    int start = fs_->label();
    beginLoop();
    scopedStatement();
    expect(TK_WHILE);
    // 'continue' in a do-while goes to the condition, not to the start of the body, so the test
    // still decides about another round.
    int cont = fs_->label();
    expect('(');
    Exp c = commaExpr();
    int r = toAnyReg(c);
    expect(')');
    fs_->setFreeReg(localTop());
    fs_->jumpBack(OP_JNZ, start, r);
    endLoop(cont, fs_->label());
}

// for (init; cond; step) body: the init (a local statement or expressions),
// the condition's test (JZ to the end), then the body, the step (compiled
// before the body, its code moved after it, the continue target) and a JMP
// back to the test. The init's locals live to the end of the loop.
void Compiler::forStatement() {
    lex();
    int nl = fs_->nlocals();
    expect('(');
    if (tok() == TK_LOCAL) localStatement();
    else if (tok() != ';') { commaExpr(true); fs_->setFreeReg(localTop()); }
    expect(';');
    int start = fs_->label();
    int jz = -1;
    if (tok() != ';') {
        Exp c = commaExpr();
        int r = toAnyReg(c);
        fs_->setFreeReg(localTop());
        jz = fs_->emitJump(OP_JZ, r);
    }
    expect(';');
    // The increment is compiled here but moved after the body.
    int incStart = fs_->pc();
    size_t lineStart = fs_->proto->lines.size();
    if (tok() != ')') { commaExpr(true); fs_->setFreeReg(localTop()); }
    expect(')');
    // The step's code is lifted out with its line entries and emitted again after the body. Jumps
    // inside it survive the move because patchTo stores distances relative to the jump itself, not
    // absolute positions.
    std::vector<Instr> inc(fs_->proto->code.begin() + incStart, fs_->proto->code.end());
    fs_->proto->code.resize((size_t)incStart);
    fs_->proto->lines.resize(lineStart);
    int saveLine = fs_->curLine;
    beginLoop();
    scopedStatement();
    int cont = fs_->label();
    // The step's instructions are emitted again under the line that was current in the loop
    // header, not the last line of the body.
    fs_->curLine = saveLine;
    for (auto &i : inc) fs_->emit((OpCode)i.op, i.a, i.b, i.c, i.d);
    fs_->jumpBack(OP_JMP, start);
    int end = fs_->label();
    if (jz >= 0) fs_->patchTo(jz, end);
    endLoop(cont, end);
    closeScope(nl);
}

// foreach ([key,] value in container) body: the container and three locals
// (iterator, key or index, value) in four consecutive registers; FOREACH
// takes the next pair or jumps to the end, POSTFOREACH ends a finished
// generator's loop, the body runs, and a JMP goes back to FOREACH.
void Compiler::foreachStatement() {
    lex();
    expect('(');
    Value k = expectIdent(), v;
    bool hasKey = false;
    if (tok() == ',') { lex(); v = expectIdent(); hasKey = true; }
    else v = k;
    expect(TK_IN);
    int nl = fs_->nlocals();
    Exp c = commaExpr();
    expect(')');
    // Debug queries see the iterator only when the loop walks a local
    // variable, and the index under @INDEX@ when there is no key
    // variable, as scripts have always seen them.
    bool iteratorSeen = c.k == E_LOCAL;
    int base = localTop();
    toReg(c, base);
    fs_->declareLocal(ss_->str("@container"), base);
    // Clears the iterator, key and value registers together: three nulls from base + 1.
    fs_->emit(OP_LOADNULL, base + 1, 0, 3);
    fs_->declareLocal(ss_->str(iteratorSeen ? "@ITERATOR@" : "@iterator"), base + 1);
    fs_->declareLocal(hasKey ? k : ss_->str("@INDEX@"), base + 2);
    fs_->declareLocal(v, base + 3);
    int start = fs_->label();
    int j1 = fs_->emitJump(OP_FOREACH, base);
    int j2 = fs_->emitJump(OP_POSTFOREACH, base);
    beginLoop();
    scopedStatement();
    fs_->jumpBack(OP_JMP, start);
    int end = fs_->label();
    fs_->patchTo(j1, end);
    fs_->patchTo(j2, end);
    endLoop(start, end);
    closeScope(nl);
    // recorded as value, index, iterator, container: debug queries list
    // the iterator before the value
    auto &rec = fs_->proto->locals;
    // The scope's locals were popped newest first, so the last four records are value, index,
    // iterator, container; rotating the first three gives iterator, value, index, container. It
    // must follow closeScope, which writes those records.
    std::rotate(rec.end() - 4, rec.end() - 2, rec.end() - 1);
}

// switch (value) { case e: ... default: ... }: the value in a hidden local;
// each case compares it with EQ and skips its body with JZ when it differs,
// a body falls into the next one with a JMP past the next test; default
// runs when no test matched. break leaves the switch, continue belongs to
// the loop around it.
void Compiler::switchStatement() {
    lex();
    expect('(');
    Exp c = commaExpr();
    expect(')');
    expect('{');
    int nl = fs_->nlocals();
    int sreg = localTop();
    toReg(c, sreg);
    fs_->declareLocal(ss_->str("@switch"), sreg);
    beginLoop(true);
    // Two open jumps are carried from case to case. A failed test goes to the next test, while a
    // body that runs to its end goes past that test into the next body; after the last case both
    // lead to default, or to the end when there is none.
    int pendingTest = -1;   // JZ of the previous case test
    int pendingFall = -1;   // JMP from the previous body into the next body
    while (tok() == TK_CASE) {
        lex();
        if (pendingTest >= 0) fs_->patchHere(pendingTest);
        Exp e = expression();
        int r = toAnyReg(e);
        // The case value's temporary is released first, so the comparison result may overwrite it;
        // EQ's operand r is still intact when the instruction is emitted.
        fs_->setFreeReg(localTop());
        int t = fs_->allocReg();
        fs_->emit(OP_EQ, t, sreg, r);
        fs_->setFreeReg(localTop());
        pendingTest = fs_->emitJump(OP_JZ, t);
        expect(':');
        if (pendingFall >= 0) fs_->patchHere(pendingFall);
        int bl = fs_->nlocals();
        statements();
        closeScope(bl);
        pendingFall = fs_->emitJump(OP_JMP);
    }
    if (pendingTest >= 0) fs_->patchHere(pendingTest);
    if (pendingFall >= 0) fs_->patchHere(pendingFall);
    if (tok() == TK_DEFAULT) {
        lex();
        expect(':');
        int bl = fs_->nlocals();
        statements();
        closeScope(bl);
    }
    expect('}');
    int end = fs_->label();
    LoopCtx &l = fs_->loops.back();
    for (int j : l.breaks) fs_->patchTo(j, end);
    // Copied before the context is popped, since l refers into the loops vector.
    std::vector<int> conts = l.continues;
    fs_->loops.pop_back();
    // 'continue' inside a switch belongs to the enclosing loop.
    if (!conts.empty()) {
        if (fs_->loops.empty()) error("'continue' has to be in a loop block");
        // Handed one level out; with nested switches each passes them on until a real loop patches
        // them to its continue target.
        for (int j : conts) fs_->loops.back().continues.push_back(j);
    }
    closeScope(nl);
}

void Compiler::localStatement() {
    lex();
    if (tok() == TK_FUNCTION) {
        lex();
        Value name = expectIdent();
        int r = localTop();
        Exp f = functionExp(name, false);
        // The function value is placed in the next local register before the name is declared, so
        // the register and the variable coincide.
        toReg(f, r);
        fs_->declareLocal(name, r);
        return;
    }
    for (;;) {
        Value name = expectIdent();
        int r = localTop();
        if (tok() == '=') {
            lex();
            Exp e = expression();
            toReg(e, r);
        } else {
            fs_->setFreeReg(r);
            fs_->allocReg();
            fs_->emit(OP_LOADNULL, r, 0, 1);
        }
        // Declared after its initialiser has been compiled, so in 'local x = x + 1' the x on the
        // right is whatever the name meant before. In a list such as 'local a = 1, b = a' the
        // earlier name is already visible.
        fs_->declareLocal(name, r);
        if (tok() != ',') break;
        lex();
    }
}

void Compiler::returnStatement() {
    bool isYield = tok() == TK_YIELD;
    lex();
    // A single yield anywhere in the body makes the whole function a generator.
    if (isYield) fs_->proto->generator = true;
    if (isEndOfStatement()) {
        fs_->emit(isYield ? OP_YIELD : OP_RETURN, 0, 0, 0, 1);
        return;
    }
    // Marks where the expression's code begins, so emitReturn does not alter instructions that
    // belong to earlier statements.
    int before = fs_->pc();
    Exp e = commaExpr();
    int r = toAnyReg(e);
    if (isYield) fs_->emit(OP_YIELD, r);
    else emitReturn(r, before);
    fs_->setFreeReg(localTop());
}

// Emits the return of R[r] and, where it can, turns a call that ends the expression into a tail
// call. For 'return f(x)' the last instruction is CALL with its result in r, which becomes
// TAILCALL; the RETURN still follows it.
void Compiler::emitReturn(int r, int before) {
    int last = fs_->pc() - 1;
    auto isCall = [this](int pc) { return fs_->at(pc).op == OP_CALL || fs_->at(pc).op == OP_CALLLOCAL; };
    // a call result only moved into a temporary is returned from where it is
    if (last - 1 >= before && last - 1 >= fs_->lastLabel && fs_->at(last).op == OP_MOVE && isTemp(r) &&
        fs_->at(last).a == r && isCall(last - 1) && fs_->at(last - 1).a == fs_->at(last).b) {
        r = fs_->at(last).b;
        fs_->proto->code.pop_back();
        while (!fs_->proto->lines.empty() && fs_->proto->lines.back().pc >= last) fs_->proto->lines.pop_back();
        last--;
    }
    // No tail call inside a try block, since the frame's handler must stay in place while the
    // callee runs, nor in the main function, which has no parent. A label after the call also
    // rules it out, because another path then reaches the return.
    if (last >= before && last >= fs_->lastLabel && isCall(last) && fs_->at(last).a == r &&
        fs_->trapDepth == 0 && fs_->parent) {
        fs_->at(last).op = fs_->at(last).op == OP_CALL ? OP_TAILCALL : OP_TAILCALLLOCAL;
    }
    fs_->emit(OP_RETURN, r);
}

void Compiler::breakStatement() {
    bool isBreak = tok() == TK_BREAK;
    int li = (int)fs_->loops.size() - 1;
    // 'continue' looks past switches to the loop around them, so the traps and locals to unwind
    // are counted from that loop. 'break' takes the innermost context, switch or loop.
    if (!isBreak) while (li >= 0 && fs_->loops[(size_t)li].isSwitch) li--;
    // reported at the keyword itself
    if (li < 0) error(isBreak ? "'break' has to be in a loop block" : "'continue' has to be in a loop block");
    lex();
    LoopCtx &l = fs_->loops[(size_t)li];
    // The jump skips the POPTRAP at the end of each try block it leaves, so those handlers are
    // removed here. With one try open at the loop start and three open now, two are popped.
    if (fs_->trapDepth > l.trapDepth) fs_->emit(OP_POPTRAP, 0, 0, fs_->trapDepth - l.trapDepth);
    bool captured = false;
    for (size_t i = (size_t)l.nlocals; i < fs_->locals.size(); i++) captured |= fs_->locals[i].captured;
    // The jump also bypasses the closing code of the scopes it leaves, so captured locals declared
    // since the loop began are closed here. They stay declared, as the code after the jump can
    // still use them.
    if (captured) fs_->emit(OP_CLOSEOUTERS, fs_->locals[(size_t)l.nlocals].reg);
    int j = fs_->emitJump(OP_JMP);
    // Filed in the innermost context even for a 'continue' inside a switch; switchStatement passes
    // those outwards when it ends.
    if (isBreak) fs_->loops.back().breaks.push_back(j);
    else fs_->loops.back().continues.push_back(j);
}

// Parses a::b::c for a function or a.b.c for a class and returns the final slot without reading
// it; 'last' receives the final name. Every part before it is loaded into a register, as it is the
// object holding the next one. A single name stays E_GLOBAL.
Exp Compiler::namePath(Value &last, bool isFunction) {
    last = expectIdent();
    Exp e;
    e.k = E_GLOBAL;
    e.kidx = fs_->constant(last);
    int sep = isFunction ? (int)TK_DOUBLE_COLON : '.';
    while (tok() == sep) {
        lex();
        Exp obj = e;
        // In a class path the first name may be a local: with a local ns, 'class ns.A' creates A
        // in the value of ns. Later parts are fields, so this applies to the first one alone.
        if (!isFunction && obj.k == E_GLOBAL) {
            int li = fs_->findLocal(last);
            if (li >= 0) { obj = Exp(); obj.k = E_LOCAL; obj.reg = fs_->locals[(size_t)li].reg; }
        }
        int o = toAnyReg(obj);
        last = expectIdent();
        e = constField(o, last);
    }
    return e;
}

// Stores val into the slot target describes. A bare name has no object register, so the slot is
// created on 'this', register 0. The value is put in a register before the key is loaded, and all
// temporaries are released afterwards.
void Compiler::emitNewSlot(Exp &target, Exp &val) {
    int vr = toAnyReg(val);
    int obj = target.k == E_GLOBAL ? 0 : target.reg;
    Exp kt = target;
    // namePath leaves kconst unset for a bare name; setting it on the copy makes keyReg load the
    // name from its constant.
    if (target.k == E_GLOBAL) kt.kconst = true;
    int kr = keyReg(kt);
    fs_->emit(OP_NEWSLOT, obj, kr, vr);
    fs_->setFreeReg(localTop());
}

void Compiler::functionStatement() {
    lex();
    Value name;
    Exp target = namePath(name, true);
    Exp f = functionExp(name, false);
    emitNewSlot(target, f);
}

// Used to choose an error message: after 'class', a token that could begin an expression is
// reported as an invalid class name, any other as a missing expression.
bool Compiler::startsExpression() const {
    switch (tok()) {
    case TK_IDENTIFIER: case TK_CONSTRUCTOR: case TK_INTEGER: case TK_FLOAT: case TK_STRING_LITERAL: case TK_NULL:
    case TK_TRUE: case TK_FALSE: case TK_THIS: case TK_BASE: case TK_DOUBLE_COLON: case TK_FUNCTION: case TK_CLASS: case TK_TYPEOF:
    case TK_CLONE: case TK_DELETE: case TK_RESUME: case TK_RAWCALL: case TK_PLUSPLUS: case TK_MINUSMINUS:
    case TK___LINE__: case TK___FILE__: case '(': case '[': case '{': case '-': case '!': case '~': case '@':
        return true;
    default:
        return false;
    }
}

void Compiler::classStatement() {
    lex();
    Value name;
    Exp target;
    if (tok() == TK_DOUBLE_COLON) {
        lex();
        // 'class ::a.b' starts at the root table: its register serves as the object of the first
        // name, and each further '.' loads the object found so far.
        int t = fs_->allocReg();
        fs_->emit(OP_LOADROOT, t);
        name = expectIdent();
        target = constField(t, name);
        while (tok() == '.') {
            lex();
            int o = toAnyReg(target);
            name = expectIdent();
            target = constField(o, name);
        }
    } else {
        if (tok() == TK_THIS) error("cannot create a class in a local with the syntax(class <local>)");
        if (!startsExpression()) error("expression expected");
        if (tok() != TK_IDENTIFIER) error("invalid class name");
        target = namePath(name, false);
    }
    Exp c = classExp();
    emitNewSlot(target, c);
}

// Reads one literal, optionally negated if it is a number. Names and operators are refused, so the
// value is known while compiling and no instruction is emitted for it.
Value Compiler::scalarConst() {
    Value v;
    bool neg = false;
    if (tok() == '-') {
        neg = true;
        lex();
        if (tok() != TK_INTEGER && tok() != TK_FLOAT) error("scalar expected : integer,float");
    }
    switch (tok()) {
    case TK_INTEGER: v = Value::integer(neg ? wrapSub(0, lex_.ivalue) : lex_.ivalue); break;
    case TK_FLOAT: v = Value::number(neg ? -lex_.fvalue : lex_.fvalue); break;
    case TK_STRING_LITERAL: v = ss_->str(lex_.svalue); break;
    case TK_TRUE: case TK_FALSE: v = Value::boolean(tok() == TK_TRUE); break;
    default: error("scalar expected : integer,float or string");
    }
    // Consumed last, because the value is read from the lexer's current token.
    lex();
    return v;
}

void Compiler::constStatement() {
    lex();
    Value name = expectIdent();
    expect('=');
    Value v = scalarConst();
    // the constant exists only once its statement has ended well
    optionalSemicolon();
    defineConst(name, v);
}

void Compiler::enumStatement() {
    lex();
    Value name = expectIdent();
    SQTable *t = ss_->newTable();
    expect('{');
    SQInteger n = 0;
    while (tok() != '}') {
        Value key = expectIdent();
        Value v;
        // An explicit value does not move the counter: in 'enum E { A, B = 7, C }' A is 0, B is 7
        // and C is 1.
        if (tok() == '=') { lex(); v = scalarConst(); }
        else v = Value::integer(n++);
        t->newSlot(key, v);
        if (tok() == ',') lex();
    }
    lex();
    // The table is registered after the closing brace, so an enum that fails to parse leaves no
    // constant behind.
    defineConst(name, Value::object(t));
}

// Sets a constant in the shared table and logs what the name held before, so undoConsts can
// restore it. The old value is copied before newSlot changes the table that the pointer leads
// into.
void Compiler::defineConst(const Value &name, const Value &v) {
    SQTable *consts = ss_->consts.table();
    const Value *old = consts->find(name);
    constsDefined_.push_back({name, old ? *old : Value(), old != nullptr});
    consts->newSlot(name, v);
}

void Compiler::undoConsts() {
    SQTable *consts = ss_->consts.type == OT_TABLE ? ss_->consts.table() : nullptr;
    // Undone newest first, so a name defined more than once gets back its value from before the
    // first definition: with x at 1, then set to 2 and 3, the log restores 2 and then 1.
    for (auto d = constsDefined_.rbegin(); consts && d != constsDefined_.rend(); ++d) {
        if (d->existed) consts->newSlot(d->name, d->previous);
        else consts->remove(d->name);
    }
    constsDefined_.clear();
}

void Compiler::tryStatement() {
    lex();
    // The exception arrives in the first register above the current locals. The try body may use
    // the same register, since its locals are gone by the time the handler runs.
    int exReg = localTop();
    int jtrap = fs_->emitJump(OP_PUSHTRAP, exReg);
    // Counted while the body is compiled, so that emitReturn avoids tail calls and break or
    // continue know how many handlers to pop.
    fs_->trapDepth++;
    scopedStatement();
    fs_->trapDepth--;
    // A body that ends normally removes its own handler and then jumps over the catch part.
    fs_->emit(OP_POPTRAP, 0, 0, 1);
    int jend = fs_->emitJump(OP_JMP);
    expect(TK_CATCH);
    fs_->patchHere(jtrap);
    expect('(');
    Value name = expectIdent();
    expect(')');
    int nl = fs_->nlocals();
    // Claims the exception's register again as the catch variable, so the value needs no move.
    fs_->setFreeReg(exReg);
    fs_->allocReg();
    fs_->declareLocal(name, exReg);
    // The scope opened before the variable was declared also covers this statement, so one
    // closeScope ends both.
    statement();
    closeScope(nl);
    fs_->patchHere(jend);
}

const char *const kNestingTooDeep = "nesting too deep";

// Runs one compilation and leaves either a result or a message with its position in the job.
// Exceptions other than CompileError, such as running out of memory, pass through to the caller.
void runCompile(CompileJob &job) {
    Compiler c(job.ss, job.src, job.len, job.sourceName, job.stackBudget);
    try {
        job.result = c.compileMain();
    } catch (CompileError &e) {
        job.msg = e.msg;
        // A negative column means the error carries no position of its own, as with too many
        // registers; the compiler's current line and column are used instead.
        job.line = e.column >= 0 ? e.line : c.line();
        job.column = e.column >= 0 ? e.column : c.column();
        // A script nested too deep may be compiled again on a larger stack, so the constants this
        // attempt defined are withdrawn and the second attempt starts from the same table. After
        // other errors they remain.
        if (job.msg == kNestingTooDeep) c.undoConsts();
    }
}
