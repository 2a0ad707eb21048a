// Single-pass compiler: one small function per statement or expression form,
// emitting register code through FuncState as it parses.
#include "compiler.h"
#include "compile_job.h"
#include "codegen.h"
#include "lexer.h"

#include <algorithm>
#include <memory>

namespace {

class Compiler : private CodeGen {
public:
    Compiler(SQSharedState *ss, const char *src, size_t len, const char *name, size_t stackBudget)
        : ss_(ss), lex_(ss, src, len), source_(ss->str(name)), stackBudget_(stackBudget) {}

    int column() const { return lex_.column; }
    int line() const { return lex_.tokenLine; }

    SQFuncProto *compileMain() {
        char here;
        stackTop_ = &here;
        auto main = std::make_unique<FuncState>(ss_, nullptr, source_);
        fs_ = main.get();
        fs_->proto->name = ss_->str("main");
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
        markLine(lex_.tokenLine, true);
        fs_->emit(OP_RETURN, 0, 0, 0, 1);
        return fs_->finish();
    }

private:
    SQSharedState *ss_;
    Lexer lex_;
    Value source_;
    const char *stackTop_ = nullptr;
    size_t stackBudget_;
    int openMark_ = -1; // pc of the LINE instruction of the statement being opened
    // True while the operand of a delete is parsed, up to a nested expression:
    // that operand names a slot and is never read, so it cannot be stepped.
    bool deleteOperand_ = false;

    struct DepthGuard {
        explicit DepthGuard(Compiler *c) {
            char here;
            // stacks grow down on every platform we build for
            if (static_cast<size_t>(c->stackTop_ - &here) > c->stackBudget_) c->error(kNestingTooDeep);
        }
    };

    [[noreturn]] void error(const std::string &m) { lex_.error(m); }

    // Records where a statement (or, forced, the end of a function) starts,
    // for the debug hook: its call and return events read these lines, and
    // with debug info on a LINE instruction raises its line event. The marker
    // of a statement still open with no code after it yet (a block, a loop)
    // gives way to the marker of the first statement inside it.
    bool markLine(int line, bool force) {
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
    // Instructions carry the line of the last token consumed.
    void lex() {
        if (fs_) fs_->curLine = lex_.tokenLine;
        lex_.lex();
    }
    int tok() const { return lex_.token; }

    void expect(int t) {
        if (tok() != t) {
            if (t == TK_IDENTIFIER && tok() == TK_CONSTRUCTOR) { /* allowed below */ }
            if (t > 255) error(std::string("expected '") + Lexer::tokenText(t) + "'");
            error(std::string("expected '") + (char)t + "'");
        }
        lex();
    }
    // 'constructor' is a keyword that is also taken wherever a name is expected
    // (function constructor() in a class, t.constructor, local constructor).
    Value expectIdent() {
        if (tok() == TK_CONSTRUCTOR) { lex(); return ss_->ctorName; }
        if (tok() != TK_IDENTIFIER) error("expected 'IDENTIFIER'");
        Value v = ss_->str(lex_.svalue);
        lex();
        return v;
    }
    bool isEndOfStatement() const {
        return lex_.prevToken == '\n' || lex_.prevToken == '}' || tok() == TK_EOS || tok() == '}' ||
               tok() == ';';
    }
    void optionalSemicolon() {
        if (tok() == ';') { lex(); return; }
        if (!isEndOfStatement()) error("end of statement expected (; or lf)");
    }

    // ---- statements ----
    void statement() {
        DepthGuard g(this);
        fs_->curLine = lex_.tokenLine;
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
        openMark_ = -1;
    }

    void statements() {
        while (tok() != '}' && tok() != TK_DEFAULT && tok() != TK_CASE) {
            if (tok() == TK_EOS) error("expression expected"); // a block left open
            statement();
            if (lex_.prevToken != '}' && lex_.prevToken != ';') optionalSemicolon();
        }
    }

    void closeScope(int nl) {
        bool captured = false;
        for (size_t i = (size_t)nl; i < fs_->locals.size(); i++) captured |= fs_->locals[i].captured;
        if (captured) fs_->emit(OP_CLOSEOUTERS, fs_->locals[(size_t)nl].reg);
        fs_->popLocals(nl);
        fs_->setFreeReg(localTop());
    }

    void scopedStatement() {
        int nl = fs_->nlocals();
        statement();
        closeScope(nl);
    }

    void condition(int &jz) {
        expect('(');
        Exp c = commaExpr();
        int r = toAnyReg(c);
        expect(')');
        fs_->setFreeReg(localTop());
        jz = fs_->emitJump(OP_JZ, r);
    }

    void ifStatement() {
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
            fs_->patchHere(jz);
            scopedStatement();
            fs_->patchHere(jend);
        } else {
            fs_->patchHere(jz);
        }
    }

    void beginLoop(bool isSwitch = false) {
        fs_->loops.push_back({{}, {}, fs_->nlocals(), fs_->trapDepth, isSwitch});
    }
    void endLoop(int continueTarget, int breakTarget) {
        LoopCtx &l = fs_->loops.back();
        for (int j : l.breaks) fs_->patchTo(j, breakTarget);
        for (int j : l.continues) fs_->patchTo(j, continueTarget);
        fs_->loops.pop_back();
    }

    void whileStatement() {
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

    void doWhileStatement() {
        lex();
        int start = fs_->label();
        beginLoop();
        scopedStatement();
        expect(TK_WHILE);
        int cont = fs_->label();
        expect('(');
        Exp c = commaExpr();
        int r = toAnyReg(c);
        expect(')');
        fs_->setFreeReg(localTop());
        fs_->jumpBack(OP_JNZ, start, r);
        endLoop(cont, fs_->label());
    }

    void forStatement() {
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
        std::vector<Instr> inc(fs_->proto->code.begin() + incStart, fs_->proto->code.end());
        fs_->proto->code.resize((size_t)incStart);
        fs_->proto->lines.resize(lineStart);
        int saveLine = fs_->curLine;
        beginLoop();
        scopedStatement();
        int cont = fs_->label();
        fs_->curLine = saveLine;
        for (auto &i : inc) fs_->emit((OpCode)i.op, i.a, i.b, i.c, i.d);
        fs_->jumpBack(OP_JMP, start);
        int end = fs_->label();
        if (jz >= 0) fs_->patchTo(jz, end);
        endLoop(cont, end);
        closeScope(nl);
    }

    void foreachStatement() {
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
        std::rotate(rec.end() - 4, rec.end() - 2, rec.end() - 1);
    }

    void switchStatement() {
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
        int pendingTest = -1;   // JZ of the previous case test
        int pendingFall = -1;   // JMP from the previous body into the next body
        while (tok() == TK_CASE) {
            lex();
            if (pendingTest >= 0) fs_->patchHere(pendingTest);
            Exp e = expression();
            int r = toAnyReg(e);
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
        std::vector<int> conts = l.continues;
        fs_->loops.pop_back();
        // 'continue' inside a switch belongs to the enclosing loop.
        if (!conts.empty()) {
            if (fs_->loops.empty()) error("'continue' has to be in a loop block");
            for (int j : conts) fs_->loops.back().continues.push_back(j);
        }
        closeScope(nl);
    }

    void localStatement() {
        lex();
        if (tok() == TK_FUNCTION) {
            lex();
            Value name = expectIdent();
            int r = localTop();
            Exp f = functionExp(name, false);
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
            fs_->declareLocal(name, r);
            if (tok() != ',') break;
            lex();
        }
    }

    void returnStatement() {
        bool isYield = tok() == TK_YIELD;
        lex();
        if (isYield) fs_->proto->generator = true;
        if (isEndOfStatement()) {
            fs_->emit(isYield ? OP_YIELD : OP_RETURN, 0, 0, 0, 1);
            return;
        }
        int before = fs_->pc();
        Exp e = commaExpr();
        int r = toAnyReg(e);
        if (isYield) fs_->emit(OP_YIELD, r);
        else emitReturn(r, before);
        fs_->setFreeReg(localTop());
    }

    // Returns R[r], computed by the code from 'before' on; a call that
    // computes it last becomes a tail call, in any function but a chunk's
    // own (generators included), and outside try blocks. A call whose result
    // is stored in a local first stays a call.
    void emitReturn(int r, int before) {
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
        if (last >= before && last >= fs_->lastLabel && isCall(last) && fs_->at(last).a == r &&
            fs_->trapDepth == 0 && fs_->parent) {
            fs_->at(last).op = fs_->at(last).op == OP_CALL ? OP_TAILCALL : OP_TAILCALLLOCAL;
        }
        fs_->emit(OP_RETURN, r);
    }

    void breakStatement() {
        bool isBreak = tok() == TK_BREAK;
        int li = (int)fs_->loops.size() - 1;
        if (!isBreak) while (li >= 0 && fs_->loops[(size_t)li].isSwitch) li--;
        // reported at the keyword itself
        if (li < 0) error(isBreak ? "'break' has to be in a loop block" : "'continue' has to be in a loop block");
        lex();
        LoopCtx &l = fs_->loops[(size_t)li];
        if (fs_->trapDepth > l.trapDepth) fs_->emit(OP_POPTRAP, 0, 0, fs_->trapDepth - l.trapDepth);
        bool captured = false;
        for (size_t i = (size_t)l.nlocals; i < fs_->locals.size(); i++) captured |= fs_->locals[i].captured;
        if (captured) fs_->emit(OP_CLOSEOUTERS, fs_->locals[(size_t)l.nlocals].reg);
        int j = fs_->emitJump(OP_JMP);
        if (isBreak) fs_->loops.back().breaks.push_back(j);
        else fs_->loops.back().continues.push_back(j);
    }

    // Resolves the name path of 'function a::b::c()' or 'class a.b.c'. A
    // function's path starts at 'this' even where a local has its first name
    // (the reference compiles it so); a class path starts at a local if there
    // is one.
    Exp namePath(Value &last, bool isFunction) {
        last = expectIdent();
        Exp e;
        e.k = E_GLOBAL;
        e.kidx = fs_->constant(last);
        int sep = isFunction ? (int)TK_DOUBLE_COLON : '.';
        while (tok() == sep) {
            lex();
            Exp obj = e;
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

    void emitNewSlot(Exp &target, Exp &val) {
        int vr = toAnyReg(val);
        int obj = target.k == E_GLOBAL ? 0 : target.reg;
        Exp kt = target;
        if (target.k == E_GLOBAL) kt.kconst = true;
        int kr = keyReg(kt);
        fs_->emit(OP_NEWSLOT, obj, kr, vr);
        fs_->setFreeReg(localTop());
    }

    void functionStatement() {
        lex();
        Value name;
        Exp target = namePath(name, true);
        Exp f = functionExp(name, false);
        emitNewSlot(target, f);
    }

    // Whether the current token can begin an expression.
    bool startsExpression() const {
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

    // 'class a.b.c' sets a slot of this; 'class ::a.b' starts from the root table.
    void classStatement() {
        lex();
        Value name;
        Exp target;
        if (tok() == TK_DOUBLE_COLON) {
            lex();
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

    Value scalarConst() {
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
        lex();
        return v;
    }

    void constStatement() {
        lex();
        Value name = expectIdent();
        expect('=');
        Value v = scalarConst();
        // the constant exists only once its statement has ended well
        optionalSemicolon();
        defineConst(name, v);
    }

    void enumStatement() {
        lex();
        Value name = expectIdent();
        SQTable *t = ss_->newTable();
        expect('{');
        SQInteger n = 0;
        while (tok() != '}') {
            Value key = expectIdent();
            Value v;
            if (tok() == '=') { lex(); v = scalarConst(); }
            else v = Value::integer(n++);
            t->newSlot(key, v);
            if (tok() == ',') lex();
        }
        lex();
        defineConst(name, Value::object(t));
    }

    // Constants take effect as they are compiled; what a compile that is
    // run again on a larger stack defined before is taken back first.
    struct ConstDefinition { Value name, previous; bool existed; };
    std::vector<ConstDefinition> constsDefined_;

    void defineConst(const Value &name, const Value &v) {
        SQTable *consts = ss_->consts.table();
        const Value *old = consts->find(name);
        constsDefined_.push_back({name, old ? *old : Value(), old != nullptr});
        consts->newSlot(name, v);
    }

public:
    void undoConsts() {
        SQTable *consts = ss_->consts.type == OT_TABLE ? ss_->consts.table() : nullptr;
        for (auto d = constsDefined_.rbegin(); consts && d != constsDefined_.rend(); ++d) {
            if (d->existed) consts->newSlot(d->name, d->previous);
            else consts->remove(d->name);
        }
        constsDefined_.clear();
    }

private:

    void tryStatement() {
        lex();
        int exReg = localTop();
        int jtrap = fs_->emitJump(OP_PUSHTRAP, exReg);
        fs_->trapDepth++;
        scopedStatement();
        fs_->trapDepth--;
        fs_->emit(OP_POPTRAP, 0, 0, 1);
        int jend = fs_->emitJump(OP_JMP);
        expect(TK_CATCH);
        fs_->patchHere(jtrap);
        expect('(');
        Value name = expectIdent();
        expect(')');
        int nl = fs_->nlocals();
        fs_->setFreeReg(exReg);
        fs_->allocReg();
        fs_->declareLocal(name, exReg);
        statement();
        closeScope(nl);
        fs_->patchHere(jend);
    }

    // ---- expressions ----
    // Parts before the last are evaluated for their effects only. Their
    // registers are released back to the level at entry and never below it:
    // a parenthesised comma expression sits inside a larger one (array item,
    // call argument, slot value) whose registers are still live. With
    // 'discard' (statement level) the last part is evaluated for its effects
    // too and nothing is returned.
    Exp commaExpr(bool discard = false) {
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
    // `x++` on a local copies the old value aside before adding; when the
    // value is not used (a statement, a loop's step) the copy goes.
    void dropPostfixCopy(int t) {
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
    // A value read only for its effect still runs: a missing slot raises.
    void performRead(Exp &e) {
        if (e.k == E_FIELD || e.k == E_GLOBAL) discharge(e);
    }

    Exp expression(bool discard = false) {
        DepthGuard g(this);
        const bool outerDeleteOperand = deleteOperand_;
        deleteOperand_ = false;
        Exp e = assignment(discard);
        deleteOperand_ = outerDeleteOperand;
        return e;
    }

    Exp assignment(bool discard) {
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

    static OpCode arithOp(int tok) {
        switch (tok) {
        case TK_PLUSEQ: return OP_ADD;
        case TK_MINUSEQ: return OP_SUB;
        case TK_MULEQ: return OP_MUL;
        case TK_DIVEQ: return OP_DIV;
        default: return OP_MOD;
        }
    }

    Exp ternaryBranch() {
        fs_->heldByTernaries++;
        fs_->setFreeReg(fs_->freeReg); // there must be room for the result register
        Exp e = expression();
        fs_->heldByTernaries--;
        return e;
    }

    Exp ternary() {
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

    static OpCode binaryOpcode(int tok) {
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

    // Binary operator levels, loosest first.
    static int levelOf(int t) {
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

    // Precedence climbing: operators of level >= minLevel, left-associative.
    Exp binary(int minLevel) {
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

    Exp unaryOperand() {
        DepthGuard g(this);
        return unary();
    }

    Exp unary() {
        int mark = fs_->freeReg;
        int op = tok();
        switch (op) {
        case '-': case '!': case '~': case TK_TYPEOF: case TK_CLONE: case TK_RESUME: {
            lex();
            Exp e = unaryOperand();
            if (op == '-' && e.constant && e.k == E_TEMP) {
                // keep folding simple: fall through to NEG
            }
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

    Exp incDec(Exp &e, int delta, bool prefix, int mark) {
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

    Exp postfix() {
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

    Exp call(Exp &callee, int mark) {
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

    Exp identifier(const Value &name) {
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

    Exp literal(const Value &v) {
        int t = fs_->allocReg();
        lex();
        emitLoad(t, v);
        return temp(t);
    }

    Exp primary() {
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

    // Table literal (or attribute table) slots until the closing token.
    void tableBody(int t, int closer, bool isClass) {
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

    Exp classExp() {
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

    Exp functionExp(const Value &name, bool lambda) {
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
};

} // namespace

const char *const kNestingTooDeep = "nesting too deep";

void runCompile(CompileJob &job) {
    Compiler c(job.ss, job.src, job.len, job.sourceName, job.stackBudget);
    try {
        job.result = c.compileMain();
    } catch (CompileError &e) {
        job.msg = e.msg;
        job.line = e.column >= 0 ? e.line : c.line();
        job.column = e.column >= 0 ? e.column : c.column();
        if (job.msg == kNestingTooDeep) c.undoConsts();
    }
}
