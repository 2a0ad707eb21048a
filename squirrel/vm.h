// Call frames and the dispatch loop, plus the object operations (get, set,
// arithmetic, comparison, conversion) that the loop and the API share.
// Functions returning bool leave the error in v->lastError when they fail.
#pragma once

#include "state.h"

#include <string>

#define SQ_SUSPEND_FLAG (-666)

// Calls stack[funcIdx] with the nargs values above it (the first is 'this').
// Afterwards the stack top is funcIdx + 1, unless the thread suspended.
bool vmCall(SQVM *v, int funcIdx, int nargs, Value &result, bool raiseerror);
// A script function called many times from a native (map, filter, sort
// comparators; SQRepeatedCall): vmRepeatBegin() makes the checks of a call
// once and lays out the function's frame above the stack top, returning its
// stack index, or -1 when the function must be called the general way each
// time. 'self' becomes the 'this' the calls get. Until vmRepeatEnd() the
// native pushes and pops only above that frame.
int vmRepeatBegin(SQVM *v, const Value &fn, Value &self, int nargs);
void vmRepeatEnd(SQVM *v, int funcIdx);
// Continues a suspended thread; the wakeup value is 'wakeval'.
bool vmWakeup(SQVM *v, const Value &wakeval, Value &result, bool raiseerror, bool throwerror);

bool vmGet(SQVM *v, const Value &obj, const Value &key, Value &out, bool raw, bool rootFallback = false);
bool vmSet(SQVM *v, const Value &obj, const Value &key, const Value &val, bool raw, bool rootFallback = false);
bool vmNewSlot(SQVM *v, const Value &obj, const Value &key, const Value &val, bool isStatic, bool raw = false);
bool vmDelete(SQVM *v, const Value &obj, const Value &key, Value &out, bool raw);
bool vmToString(SQVM *v, const Value &o, Value &out);
bool vmCompare(SQVM *v, const Value &a, const Value &b, int &res);
bool vmIsEqual(const Value &a, const Value &b);
bool vmClone(SQVM *v, const Value &o, Value &out);
bool vmInstanceOf(SQVM *v, const Value &obj, const Value &cls, bool &res);
bool vmTypeOf(SQVM *v, const Value &o, Value &out);
// Table/array/string/class/instance/generator iteration; returns 1 with a
// next pair, 0 at the end, -1 on error.
int vmNext(SQVM *v, const Value &obj, Value &iter, Value &key, Value &val);
bool vmRaise(SQVM *v, const char *fmt, ...);
bool vmSetDelegate(SQVM *v, const Value &obj, const Value &del);
std::string scalarText(const Value &v);
// Gives the default delegates' most used natives their frameless fast paths.
void vmAttachFastNatives(SQSharedState *ss);
std::string keyText(const Value &v);

SQClass *vmNewClass(SQVM *v, SQClass *base, const Value &attrs, bool &ok);
// raw: without calling the class's _newmember.
bool vmClassNewMember(SQVM *v, SQClass *cls, const Value &key, const Value &val, const Value &attrs,
                      bool isStatic, bool raw);
SQInstance *vmCreateInstance(SQVM *v, SQClass *cls);
SQClosure *vmNewClosure(SQVM *v, SQFuncProto *p, const Value *outerSource, int outerBase);
bool vmResumeGenerator(SQVM *v, SQGenerator *g, Value &result);
void vmCallErrorHandler(SQVM *v, const Value &err);
const char *vmTypeMaskText(SQInteger mask, std::string &out);
