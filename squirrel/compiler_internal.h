// The grammar: one member function per statement or expression form, each
// emitting register code through the code generator as it parses.
// Statements are in compiler.cpp, expressions in compiler_expr.cpp.
#pragma once

#include "codegen.h"
#include "compile_job.h"
#include "lexer.h"

#include <string>
#include <vector>

class Compiler : private CodeGen {
public:
    Compiler(SQSharedState *ss, const char *src, size_t len, const char *name, size_t stackBudget)
        : ss_(ss), lex_(src, len), source_(ss->str(name)), stackBudget_(stackBudget) {}

    int column() const { return lex_.column; }
    int line() const { return lex_.tokenLine; }

    SQFuncProto *compileMain();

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
    bool markLine(int line, bool force);
    // Instructions carry the line of the last token consumed.
    void lex();
    int tok() const { return lex_.token; }

    void expect(int t);
    // 'constructor' is a keyword that is also taken wherever a name is expected
    // (function constructor() in a class, t.constructor, local constructor).
    Value expectIdent();
    bool isEndOfStatement() const;
    void optionalSemicolon();

    // ---- statements ----
    void statement();
    void statements();
    void closeScope(int nl);
    void scopedStatement();
    void condition(int &jz);
    void ifStatement();
    void beginLoop(bool isSwitch = false);
    void endLoop(int continueTarget, int breakTarget);
    void whileStatement();
    void doWhileStatement();
    void forStatement();
    void foreachStatement();
    void switchStatement();
    void localStatement();
    void returnStatement();
    // Returns R[r], computed by the code from 'before' on; a call that
    // computes it last becomes a tail call, in any function but a chunk's
    // own (generators included), and outside try blocks. A call whose result
    // is stored in a local first stays a call.
    void emitReturn(int r, int before);
    void breakStatement();
    // Resolves the name path of 'function a::b::c()' or 'class a.b.c'. A
    // function's path starts at 'this' even where a local has its first name
    // (the reference compiles it so); a class path starts at a local if there
    // is one.
    Exp namePath(Value &last, bool isFunction);
    void emitNewSlot(Exp &target, Exp &val);
    void functionStatement();
    // Whether the current token can begin an expression.
    bool startsExpression() const;
    // 'class a.b.c' sets a slot of this; 'class ::a.b' starts from the root table.
    void classStatement();
    Value scalarConst();
    void constStatement();
    void enumStatement();
    // Constants take effect as they are compiled; what a compile that is
    // run again on a larger stack defined before is taken back first.
    struct ConstDefinition { Value name, previous; bool existed; };
    std::vector<ConstDefinition> constsDefined_;

    void defineConst(const Value &name, const Value &v);

public:
    void undoConsts();

private:

    void tryStatement();

    // ---- expressions ----
    // Parts before the last are evaluated for their effects only. Their
    // registers are released back to the level at entry and never below it:
    // a parenthesised comma expression sits inside a larger one (array item,
    // call argument, slot value) whose registers are still live. With
    // 'discard' (statement level) the last part is evaluated for its effects
    // too and nothing is returned.
    Exp commaExpr(bool discard = false);
    // `x++` on a local copies the old value aside before adding; when the
    // value is not used (a statement, a loop's step) the copy goes.
    void dropPostfixCopy(int t);
    // A value read only for its effect still runs: a missing slot raises.
    void performRead(Exp &e);
    Exp expression(bool discard = false);
    Exp assignment(bool discard);
    static OpCode arithOp(int tok);
    Exp ternaryBranch();
    Exp ternary();
    static OpCode binaryOpcode(int tok);
    // Binary operator levels, loosest first.
    static int levelOf(int t);
    // Precedence climbing: operators of level >= minLevel, left-associative.
    Exp binary(int minLevel);
    Exp unaryOperand();
    Exp unary();
    Exp incDec(Exp &e, int delta, bool prefix, int mark);
    Exp postfix();
    Exp call(Exp &callee, int mark);
    Exp identifier(const Value &name);
    Exp literal(const Value &v);
    Exp primary();
    // Table literal (or attribute table) slots until the closing token.
    void tableBody(int t, int closer, bool isClass);
    Exp classExp();
    Exp functionExp(const Value &name, bool lambda);
};
