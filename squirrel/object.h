// Heap objects of the engine: strings, tables, arrays, function prototypes,
// closures, outers (captured variables), classes, instances, generators,
// userdata and weak references.
#pragma once

#include "value.h"

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

inline const Value &realval(const Value &v);

// Interned string; equal strings are the same object, so comparing keys is a
// pointer comparison and the hash is computed once.
// The characters follow the header in the same block, NUL-terminated; the
// block is no larger than that (most strings are a few characters long, and
// a script may hold hundreds of thousands of them).
struct SQString : SQRefCounted {
    SQInteger len;
    SQHash hash;
    char data[1];
    SQString() : SQRefCounted(OT_STRING) {}
    void markChildren(SQSharedState *) override {}
    size_t byteSize() const override { return blockBytes((size_t)len); }
    // Bytes of the block of a string of n characters.
    static inline size_t blockBytes(size_t n);
    static SQHash hashOf(const char *s, size_t n) { return hashOf2(s, n, nullptr, 0); }
    static SQHash hashOf2(const char *a, size_t na, const char *b, size_t nb); // of a then b
};

// The allocator keeps a few freed blocks of every small size for reuse, and
// a collection frees strings of many sizes at once (those of a string built
// by repeated concatenation, one per length): with exact sizes those kept
// blocks add up to hundreds of KiB. From 128 bytes to 1 KiB (the largest
// size kept) sizes are rounded up to two steps per power of two.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#endif
inline size_t SQString::blockBytes(size_t n) {
    size_t bytes = offsetof(SQString, data) + n + 1;
    if (bytes <= 128 || bytes > 1024) return bytes;
    size_t step = (size_t)1 << (sizeof(unsigned long long) * 8 - 2 - (size_t)__builtin_clzll(bytes - 1));
    return (bytes + step - 1) & ~(step - 1);
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// Hash table keeping its entries in one dense array in insertion order, with
// a separate index of entry numbers (linear probing) for finding a key.
// Iteration walks the entries, so an iterator is an entry number; a removed
// entry keeps its place with a null key until the table is rebuilt. Small
// tables (objects used as records, class members) have no index: a scan of
// a few entries is faster than hashing.
struct SQTable : SQRefCounted {
    struct Node { Value key; Value val; };
    static const uint32_t kScanLimit = 8;    // largest table without an index
    static const uint32_t kRemoved = ~0u;    // index slot of a removed entry
    Node *nodes = nullptr;
    uint32_t *slots = nullptr; // entry number + 1, 0 for a free slot; 2 * cap of them
    uint32_t cap = 0;   // entries allocated: 0 or a power of two
    uint32_t used = 0;  // entries in use, removed ones included
    uint32_t count = 0; // live keys
    SQTable *delegate = nullptr;
    SQSharedState *owner = nullptr; // told about growth, for the collector's pacing

    SQTable() : SQRefCounted(OT_TABLE) {}
    ~SQTable() override;
    void markChildren(SQSharedState *ss) override;
    size_t byteSize() const override { return sizeof(SQTable) + storageBytes(cap); }
    static size_t storageBytes(uint32_t c) {
        return c * sizeof(Node) + (c > kScanLimit ? 2 * c * sizeof(uint32_t) : 0);
    }

    Value *find(const Value &key) const;
    bool get(const Value &key, Value &out) const {
        Value *v = find(key);
        if (!v) return false;
        out = *v;
        if (out.type == OT_WEAKREF) out = realval(out);
        return true;
    }
    // Sets an existing key; false when it is absent.
    bool set(const Value &key, const Value &val) {
        Value *v = find(key);
        if (!v) return false;
        *v = val;
        return true;
    }
    void newSlot(const Value &key, const Value &val);
    bool remove(const Value &key);
    void clear();
    // Next live entry at or after idx: returns the entry number + 1 or -1.
    int next(int idx, Value &key, Value &val) const;
    SQTable *cloneInto(SQTable *dst) const;
    // Rebuilds with room for newcap entries, dropping removed ones.
    void rehash(uint32_t newcap);

private:
    uint32_t *slotOf(const Value &key) const;
    void index(uint32_t entry);
};

// Key hash: strings carry theirs; numbers and pointers are mixed. Integers
// keep their low bits, so that neighbouring keys (indices, addresses) land
// in neighbouring slots and a run over them stays in the cache; the high
// half is folded in so that keys with a large power-of-two stride spread.
inline uint32_t hashKey(const Value &k) {
    switch (k.type) {
    case OT_STRING: return k.str()->hash;
    case OT_INTEGER: case OT_BOOL: {
        uint32_t x = (uint32_t)k.i;
        return x ^ (x >> 16);
    }
    case OT_FLOAT: {
        uint32_t x;
        memcpy(&x, &k.f, 4);
        x ^= x >> 15; x *= 0x2c1b3c6du; x ^= x >> 12;
        return x;
    }
    default: {
        uint64_t x = k.raw;
        x ^= x >> 33; x *= 0xff51afd7ed558ccdULL; x ^= x >> 33;
        return (uint32_t)x;
    }
    }
}

inline Value *SQTable::find(const Value &key) const {
    if (!count || key.type == OT_NULL) return nullptr;
    if (!slots) {
        for (Node *n = nodes, *e = nodes + used; n != e; ++n)
            if (n->key.raw == key.raw && n->key.type == key.type) return &n->val;
        return nullptr;
    }
    uint32_t mask = 2 * cap - 1;
    uint32_t i = hashKey(key) & mask;
    for (;;) {
        uint32_t s = slots[i];
        if (s == 0) return nullptr;
        if (s != kRemoved) {
            Node &n = nodes[s - 1];
            if (n.key.raw == key.raw && n.key.type == key.type) return &n.val;
        }
        i = (i + 1) & mask;
    }
}

// The items of an array. Small buffers come from malloc; from kMapBytes on a
// buffer is a mapping of its own: it grows by remapping (never holding the
// old and the new buffer at once, nothing copied), capacity not yet written
// costs no memory, and a collected array gives its memory back to the
// system at once instead of leaving a hole in the heap. The heap buffers an
// array outgrew stay resident, so the mappings start small. A mapped array
// that shrinks below half of its size gives the pages past its items back
// (once per halving, until it grows again): they would be rewritten before
// being read.
class ValueVector {
public:
    ValueVector() = default;
    ValueVector(const ValueVector &o) { *this = o; }
    ValueVector &operator=(const ValueVector &o) {
        if (this == &o) return *this;
        if (o.n_ > cap_) grow(o.n_);
        if (o.n_) memcpy(static_cast<void *>(p_), o.p_, o.n_ * sizeof(Value));
        n_ = o.n_;
        return *this;
    }
    ~ValueVector() { release(p_, cap_); }
    size_t size() const { return n_; }
    size_t capacity() const { return cap_; }
    bool empty() const { return n_ == 0; }
    Value &operator[](size_t i) { return p_[i]; }
    const Value &operator[](size_t i) const { return p_[i]; }
    Value *begin() { return p_; }
    Value *end() { return p_ + n_; }
    const Value *begin() const { return p_; }
    const Value *end() const { return p_ + n_; }
    Value &back() { return p_[n_ - 1]; }
    void push_back(Value v) { // by value: v may be one of the items
        if (n_ == cap_) grow(n_ + 1);
        p_[n_++] = v;
    }
    void pop_back() {
        if (--n_ < trimAt_) trim();
    }
    void clear() {
        n_ = 0;
        if (trimAt_) trim();
    }
    void reserve(size_t n) { if (n > cap_) grow(n); }
    void resize(size_t n) {
        if (n > cap_) grow(n);
        for (size_t i = n_; i < n; i++) p_[i] = Value();
        n_ = n;
        if (n_ < trimAt_) trim();
    }
    Value *insert(Value *pos, Value v) {
        size_t at = (size_t)(pos - p_);
        if (n_ == cap_) grow(n_ + 1);
        memmove(static_cast<void *>(p_ + at + 1), p_ + at, (n_ - at) * sizeof(Value));
        p_[at] = v;
        n_++;
        return p_ + at;
    }
    Value *erase(Value *pos) {
        memmove(static_cast<void *>(pos), pos + 1, (size_t)(p_ + n_ - pos - 1) * sizeof(Value));
        if (--n_ < trimAt_) trim();
        return pos;
    }

    static const size_t kMapBytes = 32 * 1024;

private:
    void grow(size_t need); // capacity for at least need items; throws std::bad_alloc
    static void release(Value *p, size_t cap);
    void trim(); // gives back the pages past the items
    Value *p_ = nullptr;
    size_t n_ = 0;
    size_t cap_ = 0;
    size_t trimAt_ = 0; // size below which trim() runs; 0 for a heap buffer
};

struct SQArray : SQRefCounted {
    ValueVector items;
    SQArray() : SQRefCounted(OT_ARRAY) {}
    void markChildren(SQSharedState *ss) override;
    size_t byteSize() const override { return sizeof(SQArray) + items.capacity() * sizeof(Value); }
};

struct Instr {
    uint8_t op;
    uint8_t a;
    uint8_t c;
    uint8_t d;
    int32_t b;
};

struct LocalVarInfo {
    Value name;
    int reg;
    int startPc;
    int endPc;
};

struct LineInfo {
    int pc;
    int line;
};

// How a closure captures one free variable when it is created.
struct OuterDesc {
    Value name;
    bool fromLocal; // true: register of the enclosing function; false: its outer
    int index;
};

// What a member read (GETK on an instance or class) found the last two
// times: the class, by its serial number, and its members entry. A class
// keeps the entry of a name for its whole life, so a hit needs no lookup;
// two classes cover a call site that alternates between a base class's
// subclasses.
struct MemberCacheEntry {
    uint32_t classSerial[2] = {0, 0}; // 0: nothing cached
    uint32_t member[2] = {0, 0};
};

struct SQFuncProto : SQRefCounted {
    std::vector<Instr> code;
    std::vector<MemberCacheEntry> memberCache; // one per instruction, made by the first member read
    std::vector<Value> consts;
    std::vector<SQFuncProto *> protos;
    std::vector<OuterDesc> outers;
    std::vector<LocalVarInfo> locals;
    std::vector<LineInfo> lines;
    std::vector<LineInfo> stmtLines; // statement starts, for the debug hook
    std::vector<Value> paramNames; // including 'this'
    Value name;
    Value source;
    int nparams = 1;       // including 'this'
    int ndefaults = 0;     // trailing parameters with default values
    bool varargs = false;
    bool generator = false;
    int stackSize = 2;
    int firstLine = 0;
    SQFuncProto() : SQRefCounted(OT_FUNCPROTO) {}
    void markChildren(SQSharedState *ss) override;
    size_t byteSize() const override { return sizeof(SQFuncProto) + code.size() * sizeof(Instr); }
    int lineOf(int pc) const;
    // The statement line the debug hook reports for instruction pc.
    int hookLineOf(int pc) const;
};

// A captured variable. While its frame lives it points into the VM stack
// (by index, since the stack can move); when the frame ends it is closed
// and keeps its own copy.
struct SQOuter : SQRefCounted {
    SQVM *vm = nullptr; // non-null while open
    int stackIdx = 0;
    Value closed;
    SQOuter *nextOpen = nullptr;
    SQOuter() : SQRefCounted(OT_OUTER) {}
    void markChildren(SQSharedState *ss) override;
    size_t byteSize() const override { return sizeof(SQOuter); }
    inline Value &ref();
};

struct SQClosure : SQRefCounted {
    SQFuncProto *proto;
    std::vector<SQOuter *> outers;
    std::vector<Value> defaults;
    Value env;        // weak reference to a bound environment, or null
    SQClass *base = nullptr; // class whose base 'base' refers to
    SQTable *root = nullptr;
    explicit SQClosure(SQFuncProto *p) : SQRefCounted(OT_CLOSURE), proto(p) {}
    void markChildren(SQSharedState *ss) override;
    size_t byteSize() const override { return sizeof(SQClosure) + outers.size() * sizeof(void *); }
};

// The common case of a native, run without a call frame: true with the
// result set, false to run the native itself (which then raises what is
// wrong). args[0] is 'this'. It may not call back into scripts.
typedef bool (*SQFastNative)(SQVM *v, const Value *args, int nargs, Value &result);

struct SQNativeClosure : SQRefCounted {
    SQFUNCTION fn;
    SQFastNative fast = nullptr;
    std::vector<Value> outers;
    std::vector<SQInteger> typecheck;
    SQInteger nparamscheck = 0;
    Value name;
    Value env;
    explicit SQNativeClosure(SQFUNCTION f) : SQRefCounted(OT_NATIVECLOSURE), fn(f) {}
    void markChildren(SQSharedState *ss) override;
    size_t byteSize() const override { return sizeof(SQNativeClosure); }
};

enum MetaMethod {
    MT_ADD, MT_SUB, MT_MUL, MT_DIV, MT_UNM, MT_MODULO, MT_SET, MT_GET, MT_TYPEOF, MT_NEXTI,
    MT_CMP, MT_CALL, MT_CLONED, MT_NEWSLOT, MT_DELSLOT, MT_TOSTRING, MT_NEWMEMBER,
    MT_INHERITED, MT_LAST
};

struct ClassMember {
    Value val;
    Value attrs;
};

struct SQClass : SQRefCounted {
    SQClass *base = nullptr;
    uint32_t serial = 0; // unique among the classes of a VM, 0 when they ran out
    SQTable *members = nullptr; // name -> integer: (index << 1) | isField
    std::vector<ClassMember> fields;
    std::vector<ClassMember> methods; // methods and static members
    Value meta[MT_LAST];
    Value attrs;
    int constructorIdx = -1;
    bool locked = false;
    SQUserPointer typetag = nullptr;
    SQRELEASEHOOK hook = nullptr;
    SQInteger udsize = 0;
    SQClass() : SQRefCounted(OT_CLASS) {}
    void markChildren(SQSharedState *ss) override;
    size_t byteSize() const override { return sizeof(SQClass); }
};

// An instance's fields live right behind it, in the same allocation; the
// field count is its last member, so the fields start where it ends.
struct SQInstance : SQRefCounted {
    struct Fields {
        uint32_t n = 0;
        Value *p() { return reinterpret_cast<Value *>(this + 1); }
        const Value *p() const { return reinterpret_cast<const Value *>(this + 1); }
        Value &operator[](size_t i) { return p()[i]; }
        const Value &operator[](size_t i) const { return p()[i]; }
        size_t size() const { return n; }
        Value *begin() { return p(); }
        Value *end() { return p() + n; }
    };
    SQClass *cls;
    SQUserPointer up = nullptr;
    SQRELEASEHOOK hook = nullptr;
    uint32_t udsize = 0; // bytes of zeroed user memory after the fields, up points there
    Fields fields;
    // A new instance with nfields null fields (not yet known to the collector).
    static SQInstance *create(SQClass *c, size_t nfields, size_t userBytes = 0);
    static void operator delete(void *p) { ::operator delete(p); }
    ~SQInstance() override;
    void markChildren(SQSharedState *ss) override;
    size_t byteSize() const override { return sizeof(SQInstance) + fields.n * sizeof(Value) + udsize; }

private:
    explicit SQInstance(SQClass *c) : SQRefCounted(OT_INSTANCE), cls(c) {}
};

struct SQUserData : SQRefCounted {
    SQTable *delegate = nullptr;
    SQUserPointer typetag = nullptr;
    SQRELEASEHOOK hook = nullptr;
    SQInteger size;
    std::vector<char> mem;
    explicit SQUserData(SQInteger n) : SQRefCounted(OT_USERDATA), size(n), mem((size_t)n) {}
    ~SQUserData() override;
    void markChildren(SQSharedState *ss) override;
    size_t byteSize() const override { return sizeof(SQUserData) + mem.size(); }
};

struct SQWeakRef : SQRefCounted {
    Value target; // cleared by the collector when the target dies
    SQWeakRef() : SQRefCounted(OT_WEAKREF) {}
    void markChildren(SQSharedState *) override {}
    size_t byteSize() const override { return sizeof(SQWeakRef); }
};

struct SavedTrap {
    int catchPc;
    int stackOffset; // relative to the frame base
    int exReg;
};

// A suspended generator keeps its frame's registers and try blocks.
struct SQGenerator : SQRefCounted {
    enum State { SUSPENDED, RUNNING, DEAD };
    SQClosure *closure;
    std::vector<Value> regs;
    std::vector<SavedTrap> traps;
    // Outer variables of closures made in the generator over its registers,
    // with the register each stands for: closed while it is suspended (so the
    // closures can still read and write them), opened again when it resumes.
    std::vector<std::pair<SQOuter *, int>> outers;
    int pc = 0;
    State state = SUSPENDED;
    explicit SQGenerator(SQClosure *c) : SQRefCounted(OT_GENERATOR), closure(c) {}
    void markChildren(SQSharedState *ss) override;
    size_t byteSize() const override { return sizeof(SQGenerator) + regs.size() * sizeof(Value); }
};

const char *typeName(SQObjectType t);

// Containers hand out the target of a weak reference stored in them.
inline const Value &realval(const Value &v) {
    return v.type == OT_WEAKREF ? reinterpret_cast<const SQWeakRef *>(v.gc)->target : v;
}
