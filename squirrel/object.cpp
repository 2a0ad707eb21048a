#include "object.h"
#include "state.h"

#include <cstdlib>

SQHash SQString::hashOf2(const char *a, size_t na, const char *b, size_t nb) {
    // FNV-1a over the bytes; long strings (built by repeated concatenation)
    // sample about 32 of them so interning stays cheap.
    size_t n = na + nb;
    uint32_t h = 2166136261u ^ (uint32_t)n;
    size_t step = (n >> 5) + 1;
    for (size_t i = 0; i < n; i += step) {
        h ^= (uint8_t)(i < na ? a[i] : b[i - na]);
        h *= 16777619u;
    }
    return h;
}

SQTable::~SQTable() { delete[] nodes; }

void SQTable::markChildren(SQSharedState *ss) {
    for (uint32_t i = 0; i < cap; i++) {
        if (nodes[i].key.type != OT_NULL) { ss->mark(nodes[i].key); ss->mark(nodes[i].val); }
    }
    ss->mark(delegate);
}

void SQTable::rehash(uint32_t newcap) {
    Node *old = nodes;
    uint32_t oldcap = cap;
    if (owner && newcap > oldcap) owner->account((newcap - oldcap) * sizeof(Node));
    nodes = new Node[newcap];
    cap = newcap;
    count = used = 0;
    for (uint32_t i = 0; i < oldcap; i++) {
        if (old[i].key.type != OT_NULL) newSlot(old[i].key, old[i].val);
    }
    delete[] old;
}

void SQTable::newSlot(const Value &key, const Value &val) {
    Value *v = find(key);
    if (v) { *v = val; return; }
    if ((used + 1) * 4 > cap * 3) {
        uint32_t nc = cap ? cap : 4;
        while ((count + 1) * 2 > nc) nc *= 2;
        if (nc == cap && used > count) rehash(cap); // only tombstones to drop
        else rehash(nc < 4 ? 4 : nc);
    }
    uint32_t mask = cap - 1;
    uint32_t i = hashKey(key) & mask;
    for (;;) {
        Node &n = nodes[i];
        if (n.key.type == OT_NULL) {
            if (!isTombstone(n)) used++;
            n.key = key;
            n.val = val;
            count++;
            return;
        }
        i = (i + 1) & mask;
    }
}

bool SQTable::remove(const Value &key) {
    Value *v = find(key);
    if (!v) return false;
    Node *n = reinterpret_cast<Node *>(reinterpret_cast<char *>(v) - offsetof(Node, val));
    n->key = Value();
    n->val = Value::boolean(true); // tombstone
    count--;
    return true;
}

void SQTable::clear() {
    delete[] nodes;
    nodes = nullptr;
    cap = count = used = 0;
}

int SQTable::next(int idx, Value &key, Value &val) const {
    for (uint32_t i = (uint32_t)idx; i < cap; i++) {
        if (nodes[i].key.type != OT_NULL) {
            key = nodes[i].key;
            val = nodes[i].val;
            return (int)i + 1;
        }
    }
    return -1;
}

SQTable *SQTable::cloneInto(SQTable *dst) const {
    for (uint32_t i = 0; i < cap; i++)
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

int SQFuncProto::lineOf(int pc) const {
    int line = firstLine;
    for (auto &li : lines) {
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

SQInstance::~SQInstance() {
    if (hook) hook(up, (SQInteger)udmem.size());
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
