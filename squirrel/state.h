// The VM object (one per thread of execution), the state its threads share
// (interned strings, root tables, default delegates) and the collector.
#pragma once

#include "object.h"

#include <atomic>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

struct CallFrame {
    SQRefCounted *fn;     // SQClosure or SQNativeClosure
    const Instr *pc;      // next instruction (closures only)
    int base;             // stack index of 'this'
    int target;           // caller register (absolute) for the result, -1 none
    int nargs;            // arguments including 'this'
    int trapBase;         // size of the trap stack when the frame started
    SQGenerator *gen;     // the generator this frame runs, if any
    bool boundary;        // entered from native code: returning ends execute()
    bool raise;           // boundary: an error no try block of this execute() catches is reported
    int tailcalls = 0;    // frames this one replaced by tail calls
};

struct Trap {
    int frame;       // index of the frame that owns the try block
    int catchPc;     // instruction index of the handler
    int stackOffset; // registers of the frame in use at 'try'
    int exReg;       // register receiving the exception
};

struct SQSharedState {
    // The collector runs when the bytes allocated since the last collection
    // reach a quarter of those that survived it, or this floor: garbage waits
    // for a collection, so the slack bounds peak memory above the live data.
    // A small floor keeps short-lived strings from piling up in the intern
    // table (every new string probes it) and keeps freed memory in the cache.
    // Up to twice the floor a collection also waits for an eighth as many
    // new objects as survived the last one: marking costs per live object,
    // and a few large strings (one built by repeated concatenation) would
    // make it run far more often for little memory.
    static const size_t kGcFloor = 64 * 1024;
    SQRefCounted *gcList = nullptr;
    std::vector<SQString *> strTable; // open-addressed, a power of two in size
    uint32_t strCount = 0;
    unsigned strShift = 32;           // 32 - log2 of its size
    size_t strHome(SQHash h) const;   // a hash's first slot
    void growStrTable();
    uint32_t strMade = 0;             // strings made since the last collection
    void unintern(SQString *s);       // a dead string leaves the table...
    void dropDeadStrings();           // ...or all unmarked ones at once (collect)
    size_t allocated = 0;
    size_t gcLive = 0;        // bytes that survived the last collection
    size_t gcLiveObjects = 0; // objects that did
    size_t gcNewObjects = 0;  // objects made since
#ifdef N64_SQ_GC_STRESS
    size_t gcThreshold = 0;
#else
    size_t gcThreshold = kGcFloor;
#endif
    bool gcPending = false;
    // The most bytes of objects the VM may hold, the live ones and those not
    // collected yet; an allocation past it fails as 'not enough memory'
    // (catchable, like a failed allocation). 0: no limit.
    size_t memoryLimit = 0;
    uint32_t lastClassSerial = 0;
    bool closing = false;

    Value registry;
    Value consts;
    Value defaultDelegates[20];
    Value metaNames[MT_LAST];
    Value ctorName;   // "constructor"
    Value oomMessage; // made in advance: raising it must not allocate
    std::vector<SQRefCounted *> markStack;
    // The one weak reference of each object that has one: weakref() of the
    // same object gives the same reference (equal, one table key).
    std::unordered_map<SQRefCounted *, SQWeakRef *> weakrefs;
    std::unordered_map<SQRefCounted *, SQUnsignedInteger> refs; // sq_addref
    std::vector<SQVM *> threads; // every live VM (for marking their stacks)
    SQVM *mainVM = nullptr;
    SQVM *running = nullptr; // the VM whose code runs innermost on the C++ stack

    SQPRINTFUNCTION printFn = nullptr;
    SQPRINTFUNCTION errorFn = nullptr;
    SQCOMPILERERROR compilerErrorHandler = nullptr;
    bool debugInfo = false;
    bool notifyAll = false;
    std::atomic<bool> cancel{false};
    SQUnsignedInteger instrLimit = 0;
    SQUnsignedInteger instrBudget = 0;
    std::string scratch;
    SQUserPointer sharedForeign = nullptr;
    SQRELEASEHOOK sharedHook = nullptr;

    SQString *intern(const char *s, size_t n) { return intern2(s, n, nullptr, 0); }
    SQString *intern2(const char *a, size_t na, const char *b, size_t nb);
    SQString *intern(const char *s) { return intern(s, strlen(s)); }
    Value str(const char *s, size_t n) { return Value::object(intern(s, n)); }
    Value str(const char *s) { return Value::object(intern(s)); }
    Value str(const std::string &s) { return Value::object(intern(s.data(), s.size())); }

    // Throws std::bad_alloc when bytes more would pass the memory limit.
    void reserve(size_t bytes) {
        if (memoryLimit && (bytes > memoryLimit || allocated > memoryLimit - bytes)) throw std::bad_alloc();
    }
    template <class T, class... A> T *alloc(A &&...args) {
        reserve(sizeof(T));
        T *o = new T(std::forward<A>(args)...);
        link(o);
        return o;
    }
    void link(SQRefCounted *o) {
        o->gcnext = gcList;
        gcList = o;
        gcNewObjects++;
        allocated += o->byteSize();
        if (allocated > gcThreshold) pace();
    }
    // Growth of an object after its creation also paces the collector.
    void account(size_t bytes) {
        reserve(bytes);
        allocated += bytes;
        if (allocated > gcThreshold) pace();
    }
    void pace(); // the threshold is passed: collect at the next safe point, or later
    // A large buffer is a mapping of its own: memory taken from the system,
    // which the garbage a collection would free cannot lend, and which costs
    // only as it is written. Taking one that is large beside the live data,
    // with most of it still to be written (a reserved result, a doubling),
    // collects sooner, once an eighth of the live data has been allocated.
    void accountArray(const SQArray *a, size_t oldCapacity) {
        size_t cap = a->items.capacity();
        if (cap <= oldCapacity) return;
        size_t bytes = (cap - oldCapacity) * sizeof(Value);
        account(bytes);
        if (cap * sizeof(Value) >= ValueVector::kMapBytes && a->items.size() <= cap - cap / 4 &&
            bytes >= gcLive / 16 && allocated - gcLive >= gcLive / 8)
            gcPending = true;
    }
    SQTable *newTable() {
        SQTable *t = alloc<SQTable>();
        t->owner = this;
        return t;
    }
    SQArray *newArray(size_t n = 0) {
        SQArray *a = alloc<SQArray>();
        a->items.resize(n);
        accountArray(a, 0);
        return a;
    }

    // Strings hold nothing: marking one is all there is to do.
    void mark(const Value &v) {
        if (v.isGC() && !v.gc->marked) {
            v.gc->marked = true;
            if (v.type != OT_STRING) markStack.push_back(v.gc);
        }
    }
    void mark(SQRefCounted *o) {
        if (o && !o->marked) {
            o->marked = true;
            if (o->otype != OT_STRING) markStack.push_back(o);
        }
    }
    SQInteger collect();
    void freeAll();
    // The default delegate of a type, indexed by its type bit.
    Value &delegateFor(SQObjectType t) {
        unsigned bits = (unsigned)_RAW_TYPE(t);
        unsigned n = bits ? (unsigned)__builtin_ctz(bits) : 0;
        return defaultDelegates[n < 19 ? n : 19];
    }
};

struct SQVM : SQRefCounted {
    SQSharedState *ss;
    std::vector<Value> stack;
    int top = 0;
    std::vector<CallFrame> frames;
    std::vector<Trap> traps;
    SQOuter *openOuters = nullptr;
    Value lastError;
    Value errorHandler;
    Value debugHook;                       // script debug hook, or null
    SQDEBUGHOOK nativeDebugHook = nullptr; // set instead of debugHook
    bool hooked = false;                   // a hook is set and is not running
    bool inDebugHook = false;
    SQUserPointer foreign = nullptr;
    SQRELEASEHOOK releaseHook = nullptr;
    int state = SQ_VMSTATE_IDLE;
    int nativeDepth = 0;      // nested execute() calls
    int nativeCalls = 0;      // natives running: with nativeDepth, bounds the C++ stack in use
    int outerNesting = 0;     // the same of the VMs running below this one (thread calls)
    Value root;               // root table: a new thread starts with its creator's, setroottable changes this VM's only
    bool errorReported = false;
    // The stack's size as scripts see it, which calls grow and a metamethod
    // cannot (see growForCall in vm.cpp), the highest frame top of the calls
    // that grew it, and the metamethods running on this thread.
    int scriptStackSize = 1024;
    int highestTop = 0;
    int metaCalls = 0;
    // A call whose frame ends at or below this needs neither the stack
    // grown (kCallSlack slots stay free above a frame) nor a new highest top.
    static const int kCallSlack = 32;
    int callLimit = 0;
    void updateCallLimit() {
        int physical = (int)stack.size() - kCallSlack;
        callLimit = physical < highestTop ? physical : highestTop;
    }
    bool reportingError = false; // the error handler runs (with room above the stack's bounds)
    int suspendTarget = -1;   // register receiving the wakeup value
    Value suspendValue;       // what suspend() hands over, until the call returns
    bool suspendedInNative = false;
    bool suspendRequested = false;

    SQVM(SQSharedState *s);
    ~SQVM() override;
    void markChildren(SQSharedState *ss) override;
    size_t byteSize() const override { return sizeof(SQVM) + stack.capacity() * sizeof(Value); }

    // By value: the argument may be a slot of this very stack.
    void push(Value v) {
        if (top >= (int)stack.size()) growStack(top + 1);
        stack[top++] = v;
    }
    void pop(int n = 1) {
        while (n-- > 0 && top > 0) stack[--top] = Value();
    }
    Value &topv(int off = -1) { return stack[top + off]; }
    void growStack(int needed);
};

inline Value &SQOuter::ref() { return vm ? vm->stack[stackIdx] : closed; }

// Frees one object (used by the collector and sq_close).
void destroyObject(SQRefCounted *o);
SQSharedState *newSharedState();
