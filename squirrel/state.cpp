#include "state.h"

#include <cstddef>
#include <new>

// The intern table is open-addressed (linear probing, at most three quarters
// full): a string needs no link of its own, and a table of hundreds of
// thousands of strings costs about 8 to 16 bytes for each. A string's slot
// starts from its hash scrambled by a multiplication, whose top bits spread
// the nearby hashes of similar short strings.
size_t SQSharedState::strHome(SQHash h) const {
    return (size_t)((uint32_t)(h * 2654435769u) >> strShift);
}

void SQSharedState::growStrTable() {
    size_t size = strTable.empty() ? 256 : strTable.size() * 2;
    std::vector<SQString *> grown(size, nullptr); // (may throw: the table stays as it was)
    strTable.swap(grown);
    strShift = 32 - (unsigned)__builtin_ctzll(size);
    size_t mask = size - 1;
    for (SQString *s : grown) {
        if (!s) continue;
        size_t k = strHome(s->hash);
        while (strTable[k]) k = (k + 1) & mask;
        strTable[k] = s;
    }
}

// A string the sweep frees leaves the table: the strings after it in its
// cluster that may move into the gap do (backward shift), so that no probe
// meets a gap before its string.
void SQSharedState::unintern(SQString *s) {
    size_t mask = strTable.size() - 1, i = strHome(s->hash);
    while (strTable[i] && strTable[i] != s) i = (i + 1) & mask;
    if (!strTable[i]) return;
    for (size_t j = (i + 1) & mask; strTable[j]; j = (j + 1) & mask) {
        size_t home = strHome(strTable[j]->hash);
        bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (!between) {
            strTable[i] = strTable[j];
            i = j;
        }
    }
    strTable[i] = nullptr;
    strCount--;
}

// Or, when many strings were made since the last sweep (beside the table's
// size), the strings it will free leave the table at once, in one pass. Each
// string left is placed again from its first slot, in the order of the
// slots from a free one on, so no probe meets a gap before its string.
void SQSharedState::dropDeadStrings() {
    size_t size = strTable.size(), mask = size - 1, start = 0;
    if (size == 0) return;
    while (strTable[start]) start++; // (never full: at most three quarters are used)
    for (size_t n = 1, i = (start + 1) & mask; n < size; n++, i = (i + 1) & mask) {
        SQString *s = strTable[i];
        if (!s) continue;
        strTable[i] = nullptr;
        if (!s->marked) { strCount--; continue; }
        size_t k = strHome(s->hash);
        while (strTable[k]) k = (k + 1) & mask;
        strTable[k] = s;
    }
}

// Interns the concatenation of a and b without building it first (string
// concatenation in scripts calls this directly).
SQString *SQSharedState::intern2(const char *a, size_t na, const char *b, size_t nb) {
    size_t n = na + nb;
    SQHash h = SQString::hashOf2(a, na, b, nb);
    if (strTable.empty()) growStrTable();
    size_t mask = strTable.size() - 1, k = strHome(h);
    for (SQString *p; (p = strTable[k]) != nullptr; k = (k + 1) & mask) {
        if (p->hash == h && (size_t)p->len == n && memcmp(p->data, a, na) == 0 &&
            (nb == 0 || memcmp(p->data + na, b, nb) == 0))
            return p;
    }
    // Room first: a table that cannot grow (out of memory) is never filled up.
    if ((size_t)(strCount + 1) * 4 > strTable.size() * 3) {
        growStrTable();
        mask = strTable.size() - 1;
        for (k = strHome(h); strTable[k]; k = (k + 1) & mask) {}
    }
    size_t bytes = SQString::blockBytes(n);
    reserve(bytes);
    void *mem = ::operator new(bytes);
    SQString *str = new (mem) SQString();
    str->len = (SQInteger)n;
    str->hash = h;
    if (na) memcpy(str->data, a, na);
    if (nb) memcpy(str->data + na, b, nb);
    str->data[n] = 0;
    strTable[k] = str;
    strCount++;
    strMade++;
    link(str);
    return str;
}

void destroyObject(SQRefCounted *o) {
    if (o->otype == OT_STRING) {
        SQString *s = static_cast<SQString *>(o);
        s->~SQString();
        ::operator delete(s);
        return;
    }
    delete o;
}


static bool hasReleaseHook(const SQRefCounted *o) {
    switch (o->otype) {
    case OT_INSTANCE: return static_cast<const SQInstance *>(o)->hook != nullptr;
    case OT_USERDATA: return static_cast<const SQUserData *>(o)->hook != nullptr;
    default: return false;
    }
}

void SQSharedState::pace() {
#ifndef N64_SQ_GC_STRESS
    if (allocated < 2 * kGcFloor && gcNewObjects * 8 < gcLiveObjects) {
        gcThreshold = allocated + kGcFloor / 16; // look again a little later
        return;
    }
#endif
    gcPending = true;
}

SQInteger SQSharedState::collect() {
    // Mark from the roots.
    mark(registry);
    mark(consts);
    for (auto &d : defaultDelegates) mark(d);
    for (auto &m : metaNames) mark(m);
    mark(ctorName);
    mark(oomMessage);
    for (auto &r : refs) mark(r.first);
    mark(mainVM);
    for (SQVM *t : threads) {
        if (t->nativeDepth > 0) mark(t); // running; a suspended thread lives while referenced
    }
    while (!markStack.empty()) {
        SQRefCounted *o = markStack.back();
        markStack.pop_back();
        o->markChildren(this);
    }
    // Weak references to dead objects become null; a dead reference or a
    // dead target leaves the index (a new object may take the address).
    for (auto it = weakrefs.begin(); it != weakrefs.end();) {
        SQWeakRef *r = it->second;
        bool targetLives = it->first->marked;
        if (r->marked && targetLives) { ++it; continue; }
        if (r->marked) r->target = Value();
        it = weakrefs.erase(it);
    }
    // (one at a time costs per string freed, all at once per slot)
    bool dropAtOnce = (size_t)strMade * 2 >= strTable.size();
    if (dropAtOnce) dropDeadStrings();
    strMade = 0;
    // Sweep.
    SQInteger freed = 0;
    size_t live = 0, liveObjects = 0;
    SQRefCounted **pp = &gcList;
    // Dead objects are freed as they are found (a list of them all would be
    // one more large block at the moment memory peaks), except those with a
    // release hook: the host's code runs once the sweep is over.
    std::vector<SQRefCounted *> hooked;
    while (*pp) {
        SQRefCounted *o = *pp;
        if (o->marked) {
            o->marked = false;
            live += o->otype == OT_STRING ? static_cast<SQString *>(o)->SQString::byteSize() : o->byteSize();
            liveObjects++;
            pp = &o->gcnext;
            continue;
        }
        *pp = o->gcnext;
        if (o->otype != OT_STRING) freed++;
        else if (!dropAtOnce) unintern(static_cast<SQString *>(o));
        if (hasReleaseHook(o)) hooked.push_back(o);
        else destroyObject(o);
    }
    for (SQRefCounted *o : hooked) destroyObject(o);
    allocated = live;
    gcLive = live;
    gcLiveObjects = liveObjects;
    gcNewObjects = 0;
#ifdef N64_SQ_GC_STRESS
    gcThreshold = 0; // collect at every safe point (sanitizer runs)
#else
    gcThreshold = live + live / 4 > kGcFloor ? live + live / 4 : kGcFloor;
#endif
    gcPending = false;
    return freed;
}

void SQSharedState::freeAll() {
    // Two walks of the list, no lists of its own: closing must not allocate
    // (it also ends a VM that used up its memory) and so never throws; a
    // release hook that makes a value is not held to the limit either.
    closing = true;
    memoryLimit = 0;
    // Objects with release hooks first, while everything else still exists.
    for (SQRefCounted **pp = &gcList; *pp;) {
        SQRefCounted *x = *pp;
        if (x->otype == OT_INSTANCE || x->otype == OT_USERDATA) {
            *pp = x->gcnext;
            destroyObject(x);
        } else {
            pp = &x->gcnext;
        }
    }
    for (SQRefCounted *x = gcList, *next; x; x = next) {
        next = x->gcnext;
        destroyObject(x);
    }
    gcList = nullptr;
    strTable.clear();
}

SQVM::SQVM(SQSharedState *s) : SQRefCounted(OT_THREAD), ss(s) {
    stack.resize(1024);
    updateCallLimit();
    frames.reserve(64);
    ss->threads.push_back(this);
}

SQVM::~SQVM() {
    if (!ss->closing) {
        for (size_t i = 0; i < ss->threads.size(); i++)
            if (ss->threads[i] == this) { ss->threads.erase(ss->threads.begin() + i); break; }
    }
}

void SQVM::markChildren(SQSharedState *s) {
    // Registers of every closure frame stay marked even while a native
    // called from it runs with a lower top: they may hold values again later.
    int lim = top;
    for (auto &f : frames)
        if (f.fn->otype == OT_CLOSURE) {
            int e = f.base + static_cast<SQClosure *>(f.fn)->proto->stackSize;
            if (e > lim) lim = e;
        }
    if (lim > (int)stack.size()) lim = (int)stack.size();
    for (int i = 0; i < lim; i++) s->mark(stack[i]);
    for (auto &f : frames) { s->mark(f.fn); s->mark(f.gen); }
    for (SQOuter *o = openOuters; o; o = o->nextOpen) s->mark(o);
    s->mark(root);
    s->mark(lastError);
    s->mark(errorHandler);
    s->mark(debugHook);
}

void SQVM::growStack(int needed) {
    size_t n = stack.size();
    while ((int)n < needed) n *= 2;
    stack.resize(n);
    updateCallLimit();
}
