/*
 * Implements the storage and collector support of the engine's heap objects. Each markChildren
 * hands the values an object refers to back to the shared state's mark, so a new field that holds
 * a heap object has to be marked there too. A table appends entries to a dense array and, above
 * kScanLimit, mirrors them in a probed index; rehash renumbers the entries and refills that index.
 * ValueVector switches from the heap to page mappings as its capacity grows, and an instance
 * shares one block with its fields and user memory.
 */
#include "object.h"
#include "state.h"

#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

SQHash SQString::hashOf2(const char *a, size_t na, const char *b, size_t nb) {
    // FNV-1a over the bytes; long strings (built by repeated concatenation)
    // sample about 32 of them so interning stays cheap.
    size_t n = na + nb;
    // Seeding with the length separates long strings whose sampled bytes agree. Below 32 bytes the
    // step is 1 and no byte is skipped; 100 bytes give step 4, so 25 are read.
    uint32_t h = 2166136261u ^ (uint32_t)n;
    size_t step = (n >> 5) + 1;
    size_t i = 0;
    for (; i < na; i += step) h = (h ^ (uint8_t)a[i]) * 16777619u;
    // The stride carries on across the join, so two pieces hash like the joined string: with na 10
    // and step 4 the first loop stops at i = 12, and this one starts at b[2].
    for (i -= na; i < nb; i += step) h = (h ^ (uint8_t)b[i]) * 16777619u;
    return h;
}

SQTable::~SQTable() {
    delete[] nodes;
    delete[] slots;
}

void SQTable::markChildren(SQSharedState *ss) {
    for (uint32_t i = 0; i < used; i++) {
        if (nodes[i].key.type != OT_NULL) { ss->mark(nodes[i].key); ss->mark(nodes[i].val); }
    }
    ss->mark(delegate);
}

// Index slot holding the key's entry, or null.
uint32_t *SQTable::slotOf(const Value &key) const {
    // Needs an index. cap is a power of two, so the mask wraps the probe. At most used <= cap of
    // the 2 * cap slots are non-zero, which guarantees a free slot to end the loop.
    uint32_t mask = 2 * cap - 1;
    uint32_t i = hashKey(key) & mask;
    for (;;) {
        uint32_t s = slots[i];
        if (s == 0) return nullptr;
        // A removed slot is stepped over, not taken as the end, because keys that collided with it
        // may sit further along.
        if (s != kRemoved && rawSame(nodes[s - 1].key, key)) return &slots[i];
        i = (i + 1) & mask;
    }
}

// Doesn't look for duplicates: the caller must know the key is not indexed yet. A removed slot may
// be reused.
void SQTable::index(uint32_t entry) {
    uint32_t mask = 2 * cap - 1;
    uint32_t i = hashKey(nodes[entry].key) & mask;
    while (slots[i] != 0 && slots[i] != kRemoved) i = (i + 1) & mask;
    slots[i] = entry + 1;
}

void SQTable::rehash(uint32_t newcap) {
    Node *old = nodes;
    uint32_t oldUsed = used;
    // Only growth is reported; a rebuild at the same capacity, which just drops removed entries,
    // is not.
    if (owner && newcap > cap) owner->account(storageBytes(newcap) - storageBytes(cap));
    Node *fresh = new Node[newcap];
    uint32_t *freshSlots = nullptr;
    if (newcap > kScanLimit) {
        // Both arrays are allocated before any member changes, so a failure here leaves the old
        // entries and index in place.
        try {
            freshSlots = new uint32_t[2 * newcap]();
        } catch (...) {
            delete[] fresh;
            throw;
        }
    }
    delete[] slots;
    nodes = fresh;
    slots = freshSlots;
    cap = newcap;
    used = 0;
    for (uint32_t i = 0; i < oldUsed; i++) {
        if (old[i].key.type == OT_NULL) continue;
        nodes[used] = old[i];
        if (slots) index(used);
        used++;
    }
    delete[] old;
}

void SQTable::newSlot(const Value &key, const Value &val) {
    Value *v = find(key);
    if (v) { *v = val; return; }
    if (used == cap) {
        // double when at least half the entries are live, else only drop
        // the removed ones
        uint32_t nc = cap ? cap : 4;
        // With 8 entries used, 3 live ones give 4 * 2 = 8 and the size stays 8; 4 live ones give
        // 10 and it becomes 16. Either way the rebuild leaves room for the new entry.
        if ((count + 1) * 2 > nc) nc *= 2;
        rehash(nc);
    }
    nodes[used].key = key;
    nodes[used].val = val;
    if (slots) index(used);
    used++;
    count++;
}

bool SQTable::remove(const Value &key) {
    if (!count || key.type == OT_NULL) return false;
    Node *n = nullptr;
    if (slots) {
        uint32_t *s = slotOf(key);
        if (!s) return false;
        n = &nodes[*s - 1];
        *s = kRemoved;
    } else {
        Value *v = find(key);
        if (!v) return false;
        // find returns the address of the val member, so step back to the node around it.
        n = reinterpret_cast<Node *>(reinterpret_cast<char *>(v) - offsetof(Node, val));
    }
    // The null key is what iteration, marking and rehash skip. used stays as it is, so removing
    // during a walk doesn't shift the other entries.
    n->key = Value();
    n->val = Value();
    count--;
    return true;
}

void SQTable::clear() {
    delete[] nodes;
    delete[] slots;
    nodes = nullptr;
    slots = nullptr;
    cap = count = used = 0;
}

// The result is passed back as the next idx. With entry 1 of three removed, the calls next(-1),
// next(1) and next(3) return 1, 3 and -1. A rebuild in between can renumber entries.
int SQTable::next(int idx, Value &key, Value &val) const {
    for (uint32_t i = idx < 0 ? 0 : (uint32_t)idx; i < used; i++) {
        if (nodes[i].key.type != OT_NULL) {
            key = nodes[i].key;
            val = nodes[i].val;
            return (int)i + 1;
        }
    }
    return -1;
}

SQTable *SQTable::cloneInto(SQTable *dst) const {
    // Makes room once up front instead of doubling repeatedly: 5 entries into an empty table give
    // 8. Keys present in both tables only make this estimate too high.
    if (count && dst->cap - dst->used < count) {
        uint32_t nc = 4;
        while (nc < dst->count + count) nc *= 2;
        dst->rehash(nc);
    }
    for (uint32_t i = 0; i < used; i++)
        if (nodes[i].key.type != OT_NULL) dst->newSlot(nodes[i].key, nodes[i].val);
    dst->delegate = delegate;
    return dst;
}

void SQArray::markChildren(SQSharedState *ss) {
    for (auto &v : items) ss->mark(v);
}

void SQFuncProto::markChildren(SQSharedState *ss) {
    for (auto &v : consts) ss->mark(v);
    for (auto *p : protos) ss->mark(p);
    for (auto &o : outers) ss->mark(o.name);
    for (auto &l : locals) ss->mark(l.name);
    for (auto &p : paramNames) ss->mark(p);
    ss->mark(name);
    ss->mark(source);
}

// Finds the last record at or before pc, so lines must be in ascending pc order. With records (0,
// 10) and (4, 11), pc 3 gives 10 and pc 4 gives 11.
int SQFuncProto::lineOf(int pc) const {
    int line = firstLine;
    for (auto &li : lines) {
        if (li.pc > pc) break;
        line = li.line;
    }
    return line;
}

int SQFuncProto::hookLineOf(int pc) const {
    if (stmtLines.empty()) return lineOf(pc);
    // Instructions ahead of the first statement report that statement's line, not firstLine.
    int line = stmtLines.front().line;
    for (auto &li : stmtLines) {
        if (li.pc > pc) break;
        line = li.line;
    }
    return line;
}

void SQOuter::markChildren(SQSharedState *ss) {
    ss->mark(closed);
    ss->mark(static_cast<SQRefCounted *>(vm)); // an open outer keeps its thread's stack alive
}

void SQClosure::markChildren(SQSharedState *ss) {
    ss->mark(proto);
    for (auto *o : outers) ss->mark(o);
    for (auto &v : defaults) ss->mark(v);
    // Keeps the weak reference object alive but not its target, since SQWeakRef marks nothing.
    ss->mark(env);
    ss->mark(base);
    ss->mark(root);
}

void SQNativeClosure::markChildren(SQSharedState *ss) {
    for (auto &v : outers) ss->mark(v);
    ss->mark(name);
    ss->mark(env);
}

void SQClass::markChildren(SQSharedState *ss) {
    ss->mark(base);
    ss->mark(members);
    for (auto &m : fields) { ss->mark(m.val); ss->mark(m.attrs); }
    for (auto &m : methods) { ss->mark(m.val); ss->mark(m.attrs); }
    for (auto &m : meta) ss->mark(m);
    ss->mark(attrs);
}

SQInstance *SQInstance::create(SQClass *c, size_t nfields, size_t userBytes) {
    static_assert(sizeof(SQInstance) % alignof(Value) == 0, "fields follow the instance");
    size_t fieldsEnd = sizeof(SQInstance) + nfields * sizeof(Value);
    // Rounds up to a multiple of 16: 104 becomes 112, 112 stays.
    size_t userAt = (fieldsEnd + 15) & ~(size_t)15; // user memory as aligned as malloc's
    void *mem = ::operator new(userBytes ? userAt + userBytes : fieldsEnd);
    SQInstance *in = new (mem) SQInstance(c);
    assert(reinterpret_cast<char *>(in->fields.p()) == static_cast<char *>(mem) + sizeof(SQInstance));
    // The block is raw memory, so each field must be constructed before the collector or a script
    // can read it.
    for (size_t i = 0; i < nfields; i++) new (&in->fields.p()[i]) Value();
    in->fields.n = (uint32_t)nfields;
    if (userBytes) {
        in->up = static_cast<char *>(mem) + userAt;
        memset(in->up, 0, userBytes);
        in->udsize = (uint32_t)userBytes;
    }
    return in;
}

SQInstance::~SQInstance() {
    // Runs in the destructor, while the user memory in this block still exists.
    if (hook) hook(up, (SQInteger)udsize);
}

void SQInstance::markChildren(SQSharedState *ss) {
    ss->mark(cls);
    for (auto &v : fields) ss->mark(v);
}

SQUserData::~SQUserData() {
    if (hook) hook(mem.data(), size);
}

void SQUserData::markChildren(SQSharedState *ss) { ss->mark(delegate); }

void SQGenerator::markChildren(SQSharedState *ss) {
    ss->mark(closure);
    for (auto &v : regs) ss->mark(v);
    for (auto &o : outers) ss->mark(o.first);
}

const char *typeName(SQObjectType t) {
    switch (t) {
    case OT_NULL: return "null";
    case OT_INTEGER: return "integer";
    case OT_FLOAT: return "float";
    case OT_BOOL: return "bool";
    case OT_STRING: return "string";
    case OT_TABLE: return "table";
    case OT_ARRAY: return "array";
    case OT_USERDATA: return "userdata";
    case OT_CLOSURE: return "function";
    case OT_NATIVECLOSURE: return "function";
    case OT_GENERATOR: return "generator";
    case OT_USERPOINTER: return "userpointer";
    case OT_THREAD: return "thread";
    case OT_FUNCPROTO: return "function";
    case OT_CLASS: return "class";
    case OT_INSTANCE: return "instance";
    case OT_WEAKREF: return "weakref";
    case OT_OUTER: return "outer";
    }
    return "unknown";
}

// Whether a buffer of cap items is a mapping follows from its size alone.
static bool isMapped(size_t cap) {
#ifdef __linux__
    return cap * sizeof(Value) >= ValueVector::kMapBytes;
#else
    (void)cap;
    return false;
#endif
}

// Doubles, or takes need if that is larger: capacity 4 becomes 8 for need 5, but 20 for need 20.
// Members change only at the end, so a failed allocation leaves the items intact.
void ValueVector::grow(size_t need) {
    size_t c = cap_ ? cap_ * 2 : 4;
    if (c < need) c = need;
    void *np = nullptr;
    // Capacity only grows here, so a result below the threshold means the old buffer is on the
    // heap too.
    if (!isMapped(c)) {
        np = realloc(static_cast<void *>(p_), c * sizeof(Value));
        if (!np) throw std::bad_alloc();
    } else {
#ifdef __linux__
        static const size_t page = (size_t)sysconf(_SC_PAGESIZE);
        // Uses up whole pages: with 4096-byte pages, 33000 bytes become 36864, and the surplus
        // counts as capacity.
        size_t bytes = (c * sizeof(Value) + page - 1) / page * page;
        c = bytes / sizeof(Value);
        if (isMapped(cap_)) {
            np = mremap(p_, cap_ * sizeof(Value), bytes, MREMAP_MAYMOVE);
            if (np == MAP_FAILED) throw std::bad_alloc();
        } else {
            np = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (np == MAP_FAILED) throw std::bad_alloc();
            if (n_) memcpy(np, static_cast<void *>(p_), n_ * sizeof(Value));
            free(p_);
        }
#endif
    }
    p_ = static_cast<Value *>(np);
    cap_ = c;
    // Zero turns trimming off, as no size is below it.
    trimAt_ = isMapped(c) ? c / 2 : 0;
}

void ValueVector::trim() {
#ifdef __linux__
    static const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    // Rounded up so that the page holding the last item is kept. The pages after it stay mapped
    // and capacity is unchanged; they read as zeros until written again.
    size_t keep = (n_ * sizeof(Value) + page - 1) / page * page;
    size_t bytes = cap_ * sizeof(Value);
    if (keep < bytes) madvise(reinterpret_cast<char *>(p_) + keep, bytes - keep, MADV_DONTNEED);
    // After a trim at 1000 items the next comes below 500, unless 500 items fill less than a page;
    // then trimming stops until the buffer grows.
    trimAt_ = n_ / 2 * sizeof(Value) >= page ? n_ / 2 : 0;
#else
    trimAt_ = 0;
#endif
}

// cap must be the buffer's exact capacity, since it decides between munmap and free.
void ValueVector::release(Value *p, size_t cap) {
#ifdef __linux__
    if (isMapped(cap)) {
        munmap(p, cap * sizeof(Value));
        return;
    }
#else
    (void)cap; // only Linux maps large vectors
#endif
    free(p);
}
