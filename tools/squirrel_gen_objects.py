"""Scenes on objects for tools/squirrel-gen.py: classes and their hooks and
metamethods, tables and delegates, generators, threads, the default
delegates and the base and io libraries called with odd arguments, and
natives calling back into scripts. See squirrel_gen_scenes.py."""

from squirrel_gen_values import (BASE_CALLS, DELEGATES, INT32, FLOATS, NO_BIG_ARG, ODD, SMALL, STRS)


class ObjectScenes:
    """Mixed into the generator with Scenes (which gives guard)."""

    def hierarchy_scene(self):
        """Class chains of random shape: fields, statics, overrides, base
        calls, constructors and inherited metamethods."""
        names = [self.fresh("K") for _ in range(self.r.randrange(1, 5))]
        lines = ["// class hierarchy of random shape"]
        for i, nm in enumerate(names):
            mem = []
            if self.chance(0.7):
                mem.append("f%d = %s;" % (self.r.randrange(3), self.lit()))
            if self.chance(0.5):
                mem.append("static s%d = %s;" % (self.r.randrange(2), self.pick(["[0]", "1", "\"st\""])))
            if self.chance(0.6):
                body = self.pick(["return \"%s\";" % nm, "return [\"%s\", f0];" % nm,
                                  "return base.m() + \"<%s\";" % nm if i else "return \"root\";",
                                  "return this.n(1);", "return typeof this;"])
                mem.append("function m() { %s }" % body)
            if self.chance(0.5):
                mem.append("function n(a) { return [a, \"%s\"]; }" % nm)
            if self.chance(0.5):
                ctor = self.pick(["", "base.constructor(); " if i else "", "f1 = x; ", "this.f2 = x; "])
                mem.append("constructor(x = %d) { %sp(\"ctor %s\", x); }" % (i, ctor, nm))
            if self.chance(0.3):
                mem.append(self.pick(["function _tostring() { return \"T%s\"; }" % nm,
                                      "function _get(k) { return \"get \" + k; }",
                                      "function _add(o) { return \"add %s\"; }" % nm,
                                      "function _call(t, a) { return [\"call %s\", a]; }" % nm]))
            ext = " extends %s" % names[i - 1] if i else ""
            lines.append("try { class %s%s { %s } } catch (e) p(\"caught\", e);" % (nm, ext, " ".join(mem)))
        inst = self.fresh("ki")
        last = names[-1]
        lines.append("local %s = null; try { %s = %s(%s); } catch (e) p(\"caught\", e);" % (inst, inst, last, self.pick(["", "5", "\"v\""])))
        uses = ["%s.m()" % inst, "%s.n(2)" % inst, "%s.f0, %s.f1" % (inst, inst), "%s.f2" % inst, "%s.s0, %s.s1" % (inst, inst),
                "\"\" + %s" % inst, "%s + 1" % inst, "%s(3)" % inst, "%s.zz" % inst,
                "%s instanceof %s" % (inst, names[0]), "%s.getclass() == %s" % (inst, last),
                "%s.f0 = 9, %s.f0" % (inst, inst), "%s.s0 = 4, %s.s0" % (last, names[0]),
                "%s.m.call(%s)" % (names[0], inst) if len(names) > 1 else "%s.getbase()" % last,
                "%s.rawin(\"m\"), %s.rawin(\"f0\")" % (last, last), "%s().m()" % names[0],
                "%s.newf <- 1" % names[0], "typeof %s.getbase()" % last]
        for u in self.r.sample(uses, self.r.randrange(3, 8)):
            lines.append(self.guard(u, ""))
        return "\n".join(lines)

    def combo_scene(self):
        """Natives that call back into metamethods, metamethods that call
        natives, and errors crossing both."""
        c, l = self.fresh("CB"), self.fresh("cb")
        cmp = self.pick(["return v <=> o.v;", "return o.v <=> v;", "if (v == 2) throw \"cmp\"; return v <=> o.v;",
                         "return (v <=> o.v).tofloat();", "return v == o.v ? 0 : \"x\";"])
        ts = self.pick(["return \"<\" + v + \">\";", "return v;", "throw \"ts\";", "return [v].map(@(x) x + 1)[0] + \"\";"])
        get = self.pick(["return k == \"dyn\" ? function(a) { return [typeof this, a]; } : (@() k)();",
                         "if (k == \"boom\") throw \"get \" + k; return [k].len();", "throw null;"])
        lines = ["// callbacks across natives and metamethods",
                 "class %s { v = 0; constructor(x) { v = x; } function _cmp(o) { %s } function _tostring() { %s }"
                 " function _get(k) { %s } function _call(t, a) { return v + a; } function _nexti(k) {"
                 " return k == null ? 0 : k < v ? k + 1 : null; } }" % (c, cmp, ts, get),
                 "local %s = [%s];" % (l, ", ".join("%s(%d)" % (c, self.r.randrange(5)) for _ in range(self.r.randrange(1, 6))))]
        uses = ["%s.sort(), %s.map(@(o) o.v)" % (l, l), "%s.map(@(o) \"\" + o)" % l,
                "%s.sort(@(a, b) b <=> a), %s.map(@(o) o.v)" % (l, l), "%s.reduce(@(a, b) a < b ? a : b).v" % l,
                "%s.filter(@(i, o) o > %s[0]).len()" % (l, l), "%s[0].dyn(5)" % l, "%s[0].boom" % l, "%s[0].other" % l,
                "%s[0](7), %s[0].call(null, 1), %s.map(@(o) o(1))" % (l, l, l),
                "%s.map(@(o) o.tostring())" % l, "%s.find(%s[0]), %s.find(%s(1))" % (l, l, l, c),
                "[3, 1, 2].sort(%s[0])" % l, "[1, 2].map(%s[0])" % l, "%s.map(@(o) [o].map(@(p) p.v * 2)[0])" % l,
                "(function() { local r = []; foreach (i, x in %s[0]) r.push(i); return r; })()" % l,
                "(function() { foreach (x in %s) yield x.v; })().getstatus()" % l,
                "newthread(@(o) suspend(o.v) + o.v).call(%s[0])" % l, "%s.map(@(o) typeof o)" % l]
        for u in self.r.sample(uses, self.r.randrange(3, 8)):
            lines.append(self.guard(u, ""))
        return "\n".join(lines)

    def class_hook_scene(self):
        """_inherited and _newmember: when each runs, with what."""
        b, d = self.fresh("HB"), self.fresh("HD")
        nm = self.pick(["p(\"newmember\", i, typeof v, a, s); rawset(i, v);",
                        "p(\"newmember\", i, s); rawnewmember(i, v, a, s);",
                        "p(\"newmember\", i, typeof this);", "throw \"nm \" + i;"])
        inh = self.pick(["p(\"inherited\", typeof this, typeof attr, attr);",
                         "p(\"inherited\", this == %s, typeof attr); this.rawset(\"fromhook\", 1);" % b,
                         "throw \"inh\";"])
        lines = ["// class hooks",
                 "class %s { </ kind = 1 /> x = 1; static S = 2; function _newmember(i, v, a, s) { %s }"
                 " function _inherited(attr) { %s } }" % (b, nm, inh)]
        lines.append("try { class %s extends %s </ tag = %s /> { y = %s; </ m = 1 /> static T = 3; function f() { return y; } }"
                     " } catch (e) p(\"caught\", e);" % (d, b, self.lit(), self.lit()))
        uses = ["%s.rawin(\"y\"), %s.rawin(\"f\"), %s.rawin(\"fromhook\")" % (d, d, d),
                "%s.getattributes(null), %s.getattributes(\"y\")" % (d, d),
                "%s.z <- 5, %s.rawin(\"z\")" % (d, d), "%s.newmember(\"w\", 1, {q = 1}, true), %s.w" % (d, d),
                "%s.rawnewmember(\"r\", 2), %s.r" % (d, d), "%s.newmember(\"x\", 9), %s.x" % (d, d),
                "%s().y, %s().x, %s.S" % (d, d, d), "%s.newmember(\"k\", 3)" % b, "%s.x <- 4" % b,
                "(class extends %s {}).rawin(\"fromhook\")" % b, "%s.f()" % d]
        for u in self.r.sample(uses, self.r.randrange(2, 6)):
            lines.append(self.guard(u, ""))
        return "\n".join(lines)

    def clone_scene(self):
        a = self.fresh("cl")
        lines = ["// clone and delete",
                 "local %s = {a = [1, 2], t = {q = 1}}.setdelegate({function _get(k) { return \"dg\"; }});" % a]
        for _ in range(self.r.randrange(2, 6)):
            lines.append(self.guard(self.pick([
                "(clone %s).zz, (clone %s).getdelegate() != null" % (a, a),
                "(clone %s).a == %s.a, (clone %s.a) == %s.a" % (a, a, a, a),
                "clone [1, [2]], clone \"s\"", "delete %s.a, %s.rawin(\"a\")" % (a, a),
                "delete %s.t.q, %s.t" % (a, a), "delete [1][0]",
                "delete (class { x = 1 }).x", "delete (class { x = 1 })().x", "clone (class {})",
                "(clone (class { x = [1] })()).x", "clone newthread(@() 1)", "clone (@() 1)",
                "clone (function() { yield 1; })()", "clone getroottable() == getroottable()",
                "delete ::%s_none" % a, "%s.a.remove(0), %s.a" % (a, a), "delete %s[\"t\"]" % a,
            ]), ""))
        return "\n".join(lines)

    def class_scene(self):
        a, b = self.fresh("A"), self.fresh("B")
        la, lb = self.lit(), self.lit()
        lines = ["// class hierarchy",
                 "class %s { x = %s; static s = [0]; </ tag = %s /> y = 2; constructor(v = 1) { x = v; s[0]++; }"
                 " function m(k) { return [\"A\", x, k]; } function _tostring() { return \"A\" + x; } }" % (a, la, self.lit()),
                 "class %s extends %s { z = null; constructor(v) { base.constructor(v * 2); z = v; }"
                 " function m(k) { return base.m(k + 1).extend([\"B\", z]); } }" % (b, a)]
        i = self.fresh("i")
        lines.append("local %s = %s(%s);" % (i, b, self.pick(INT32[:8])))
        for _ in range(self.r.randrange(3, 7)):
            lines.append(self.guard(self.pick([
                "%s.m(%s)" % (i, lb),
                "%s.x, %s.y, %s.z, %s.s[0], %s.s[0]" % (i, i, i, a, b),
                "%s instanceof %s, %s instanceof %s, %s() instanceof %s" % (i, a, i, b, a, b),
                "\"\" + %s, %s.tostring(), typeof %s" % (i, i, i),
                "%s.getattributes(\"y\"), %s.getattributes(\"x\"), %s.getattributes(null)" % (a, a, b),
                "%s.setattributes(\"y\", {q = 1}), %s.getattributes(\"y\")" % (a, a),
                "%s.getbase() == %s, %s.getbase(), %s.getclass() == %s" % (b, a, a, i, b),
                "%s.instance().x, %s.instance() instanceof %s" % (a, b, a),
                "%s.rawget(\"x\"), %s.rawin(\"m\"), %s.rawin(\"s\"), %s.rawget(\"s\")" % (a, b, b, i),
                "%s.nw <- 1" % a, "%s.x = %s" % (i, self.lit()), "%s.nw <- 1" % i, "%s.s = 5" % i,
                "%s.s = [9], %s.s" % (b, a), "delete %s.x" % i, "delete %s.m" % a, "%s.x <- 4, %s.x" % (a, a),
                "%s.rawset(\"x\", 3), %s.x" % (i, i), "%s.rawset(\"s\", 1)" % b,
                "clone %s" % i, "(clone %s).m(0)" % i, "%s.m.call(%s, 1)" % (a, i), "%s(1, 2)" % a, "%s()" % b,
                "%s == %s, %s != clone %s" % (i, i, i, i), "%s.constructor == %s.constructor" % (a, b),
                "[%s.weakref().ref() == %s, %s.len()]" % (i, i, i),
                "::%s_g <- %s, ::%s_g == %s" % (a, a, a, a),
            ]), ""))
        return "\n".join(lines)

    def hook_scene(self):
        c = self.fresh("H")
        mms = self.r.sample(["_add", "_sub", "_mul", "_div", "_modulo", "_unm", "_typeof", "_get", "_set",
                             "_tostring", "_cmp", "_call", "_cloned", "_nexti", "_newslot", "_delslot"],
                            self.r.randrange(2, 7))
        ret = lambda: self.pick(["v", "1", "-1", "\"s\"", "null", "0.5", "[]", "this", "x", "v * 2", "1.5"])
        bodies = {
            "_add": "(o) { local v = o; return %s; }", "_sub": "(o) { local v = o; return %s; }",
            "_mul": "(o) { local v = o; return %s; }", "_div": "(o) { local v = o; return %s; }",
            "_modulo": "(o) { local v = o; return %s; }", "_unm": "() { local v = x; return %s; }",
            "_typeof": "() { local v = \"tt\"; return %s; }",
            "_get": "(k) { local v = k; if (k == \"miss\" || k == 0) return %s; throw null; }",
            "_set": "(k, v) { p(\"set\", k, v); if (k == \"bad\") throw \"no\"; return %s; }",
            "_tostring": "() { local v = \"T\"; return %s; }",
            "_cmp": "(o) { local v = o instanceof getclass() ? x <=> o.x : 1; return %s; }",
            "_call": "(t, a = 0) { local v = a; return %s; }", "_cloned": "(o) { p(\"cloned\", o.x); x = -x; }",
            "_nexti": "(k) { local v = k == null ? 0 : k < 2 ? k + 1 : null; return v; }",
            "_newslot": "(k, v) { p(\"newslot\", k, v); }", "_delslot": "(k) { p(\"delslot\", k); }",
        }
        members = ["x = %s;" % self.pick(["1", "2", "-3", "5"]), "constructor(v = 0) { x = v; }"]
        for m in mms:
            body = bodies[m]
            if "%s" in body:
                body = body % ret()
            members.append("function %s%s" % (m, body))
        lines = ["// metamethods: " + " ".join(mms), "class %s { %s }" % (c, " ".join(members))]
        i, j = self.fresh("h"), self.fresh("h")
        lines.append("local %s = %s(%s), %s = %s(%s);" % (i, c, self.pick(SMALL[:10]), j, c, self.pick(SMALL[:10])))
        uses = ["%s + %s" % (i, j), "%s + 1" % i, "1 + %s" % i, "%s - \"s\"" % i, "%s * 2.5" % i, "%s / %s" % (i, j),
                "-%s" % i, "typeof %s" % i, "%s.miss" % i, "%s[0]" % i, "%s.nope" % i,
                "%s.bad = 1" % i, "%s.zz = 2" % i, "%s.x = 7, %s.x" % (i, i), "%s.q <- 1" % i, "delete %s.x" % i,
                "\"\" + %s" % i, "%s.tostring()" % i, "%s == %s" % (i, j), "%s(5)" % i, "%s()" % i,
                "(clone %s).x" % i, "%s in %s" % ("\"x\"", i)]
        if "_modulo" in mms:
            # (the reference yields garbage for % on an instance without _modulo)
            uses.append("%s %% 3" % i)
        if "_cmp" in mms:
            # (without _cmp two instances compare by address)
            uses += ["%s < %s, %s > %s, %s <=> %s" % (i, j, i, j, i, j), "[%s, %s].sort(), 0" % (i, j),
                     "%s <= 1, %s >= \"a\"" % (i, i)]
        for _ in range(self.r.randrange(3, 8)):
            lines.append(self.guard(self.pick(uses), ""))
        if "_nexti" in mms:
            lines.append("try { foreach (k, v in %s) p(k, v); } catch (e) p(\"caught\", e);" % i)
        return "\n".join(lines)

    def table_scene(self):
        t = self.fresh("t")
        lines = ["// tables",
                 "local %s = {a = %s, [1] = \"one\", [1.5] = \"f\", \"s\": %s, [true] = 1, function f() { return a; }, };"
                 % (t, self.lit(), self.lit())]
        keys = ["\"a\"", "1", "1.0", "1.5", "\"s\"", "true", "false", "null", "\"f\"", "\"zz\"", "0", "-0.0", "2"]
        for _ in range(self.r.randrange(3, 8)):
            k = self.pick(keys)
            # (whether the reference stores through a null key depends on
            # where its hash table keeps its free nodes)
            setk = k if k != "null" else "\"a\""
            lines.append(self.guard(self.pick([
                "%s[%s]" % (t, k), "%s[%s] <- %s" % (t, k, self.lit()), "%s[%s] = %s" % (t, setk, self.lit()),
                "delete %s[%s]" % (t, k), "%s in %s" % (k, t), "%s.rawdelete(%s)" % (t, k),
                "%s.rawget(%s)" % (t, k), "%s.rawset(%s, 1)" % (t, k), "%s" % t, "%s.len()" % t, "%s.f()" % t,
                "%s.f.call({a = 3})" % t, "%s.rawin(%s)" % (t, k), "(clone %s).len()" % t,
                "%s.setdelegate(%s)" % (t, self.pick(["null", "{}", "{a = 9, zz = 8}", "[]", t])),
                "%s.getdelegate()" % t, "%s.clear().len()" % t, "{[%s] = 1}" % k,
            ]), ""))
        if self.chance(0.5):
            d = self.fresh("dl")
            hooks = self.r.sample(["_get(k) { return \"got\" + k; }", "_set(k, v) { p(\"set\", k, v); }",
                                   "_newslot(k, v) { p(\"newslot\", k, v); rawset(k, v); }",
                                   "_delslot(k) { p(\"delslot\", k); }", "_nexti(k) { return null; }",
                                   "_cmp(o) { return 0; }", "_typeof() { return \"dt\"; }",
                                   "_tostring() { return \"DT\"; }", "_call(t, a) { return a; }"],
                                  self.r.randrange(1, 5))
            deleg = "{ %s }" % " ".join("function " + h for h in hooks)
            if self.chance(0.4):
                deleg = "{}.setdelegate(%s)" % deleg
            lines.append("local %s = {q = 1}.setdelegate(%s);" % (d, deleg))
            for _ in range(self.r.randrange(3, 7)):
                lines.append(self.guard(self.pick([
                    "%s.q, %s.miss" % (d, d), "%s.q = 2" % d, "%s.w = 3" % d, "%s.w <- 3, %s.rawget(\"w\")" % (d, d),
                    "delete %s.q" % d, "delete %s.nope" % d, "typeof %s" % d, "\"\" + %s" % d, "%s(4)" % d,
                    "%s == %s, %s <=> %s" % (d, d, d, d), "%s.rawget(\"miss\")" % d, "%s.rawset(\"r\", 1).r" % d,
                    "\"miss\" in %s, %s.rawin(\"miss\")" % (d, d), "%s.len()" % d,
                ]), ""))
            if self.chance(0.3):
                # (sorted: a table's own order is its hash layout)
                lines.append("try { local ks = []; foreach (k, v in %s) ks.push(k + \"=\" + v); ks.sort(); p(ks); }"
                             " catch (e) p(\"caught\", e);" % d)
        return "\n".join(lines)

    def generator_scene(self):
        g = self.fresh("gen")
        # (no yield inside a try block: the reference loses count of its try
        # blocks there and aborts at the end of the program)
        body = self.pick([
            "for (local i = 0; i < n; i++) yield i * 2; return \"end\";",
            "yield; yield null; yield n;",
            "local t = [n, n + 1]; foreach (v in t) yield v;",
            "foreach (v in %s(n - 1)) yield v; yield n;" % g,
            "if (n > 1) throw \"big\"; yield n;",
            "while (true) { yield n; n--; if (n < 0) return; }",
            "yield resume ::%s_self;" % g, "yield [1, 2].map(@(v) v * n); yield [3].map(@(v) resume ::%s_self);" % g,
            "local t = newthread(@(x) suspend(x)); yield t.call(n); yield t.wakeup(n + 1);",
        ])
        n = self.r.randrange(-1, 4)
        lines = ["// generators",
                 "function %s(n) { if (n < 0) return; %s }" % (g, body),
                 "local %s_i = %s(%d);" % (g, g, n), "::%s_self <- %s_i;" % (g, g)]
        for _ in range(self.r.randrange(2, 6)):
            lines.append(self.guard(self.pick([
                "resume %s_i, %s_i.getstatus()" % (g, g), "%s_i.getstatus()" % g, "typeof %s_i" % g,
                "clone %s_i" % g, "%s_i()" % g, "resume %s(%d)" % (g, n), "%s_i.tostring() != null" % g,
            ]), ""))
        lines.append("try { foreach (k, v in %s(%d)) p(k, v); } catch (e) p(\"caught\", e);" % (g, n))
        if self.chance(0.3):
            lines.append("local %s_c = class { v = 3; function each() { for (local i = 0; i < v; i++) yield this.v + i; } };"
                         % g)
            # (the instance is held: the reference loses a temporary's members
            # once its generator has started)
            lines.append("local %s_o = %s_c(); try { foreach (x in %s_o.each()) p(x); } catch (e) p(\"caught\", e);"
                         % (g, g, g))
        return "\n".join(lines)

    def coroutine_scene(self):
        """Random sequences of operations on generators and threads whose
        bodies yield, suspend, throw and call each other."""
        c = self.fresh("co")
        gbody = self.pick(["for (local i = 0; i < n; i++) { tr.push(\"g\" + i); yield i; }",
                           "while (true) { local x = n--; if (x < 0) throw \"gdone\"; yield x; }",
                           "yield n; yield; tr.push(\"mid\"); yield n * 2;",
                           "foreach (x in [n, n + 1]) { yield x; if (x > 2) return x; }"])
        tbody = self.pick(["for (local i = 0; i < n; i++) tr.push(suspend(i));",
                           "local r = suspend(n); while (r != null) { tr.push(r); r = suspend(r + 1); } return \"end\";",
                           "foreach (x in ::%s_g(n)) tr.push(suspend(x)); return \"tg\";" % c,
                           "try { suspend(1); suspend(2); } catch (e) { tr.push(\"tc \" + e); suspend(3); } return 4;",
                           "if (n > 1) throw \"tthrow\"; return suspend(n);"])
        lines = ["// coroutines", "local tr = [];",
                 "::%s_g <- function(n) { %s }" % (c, gbody),
                 "local %s_gs = [::%s_g(%d), ::%s_g(%d)];" % (c, c, self.r.randrange(4), c, self.r.randrange(4)),
                 "local %s_ts = [newthread(function(n) { %s }), newthread(function(n) { %s })];"
                 % (c, tbody, self.pick([tbody, "return n;", "suspend(); suspend(n); return \"t2\";"]))]
        for _ in range(self.r.randrange(4, 12)):
            gi, ti = "%s_gs[%d]" % (c, self.r.randrange(2)), "%s_ts[%d]" % (c, self.r.randrange(2))
            op = self.pick(["resume %s" % gi, "%s.getstatus()" % gi, "%s.call(%d)" % (ti, self.r.randrange(4)),
                            "%s.wakeup(%s)" % (ti, self.pick(["", "5", "null", "\"w\""])),
                            "%s.wakeupthrow(\"x\")" % ti, "%s.wakeupthrow(\"y\", false)" % ti,
                            "%s.getstatus()" % ti, "resume %s, resume %s" % (gi, gi)])
            lines.append("try { p(%s, tr); } catch (e) p(\"caught\", e, tr);" % op)
        return "\n".join(lines)

    def thread_scene(self):
        t = self.fresh("th")
        body = self.pick([
            "local r = suspend(a); p(\"got\", r); r = suspend(r); p(\"got2\", r); return \"ret\";",
            "for (local i = 0; i < 3; i++) p(\"w\", suspend(i)); return a;",
            "p(\"stack\", ::getstackinfos(1) != null); return suspend();",
            "local u = newthread(@(b) suspend(b + 1)); p(\"inner\", u.call(a)); return suspend(u.wakeup(2));",
            "try { suspend(1); } catch (e) { p(\"in catch\", e); return 2; } return 3;",
            "throw a;", "return [a].map(@(v) v);",
            "[1, 2].map(@(v) suspend(v)); return 0;", "return (@(x) suspend(x))(a);",
            "local g = (function() { yield suspend(1); })(); return resume g;",
        ])
        if self.chance(0.2):
            # the thread gets itself as its argument (not for its own
            # getstackinfos: the reference returns the level there)
            body = self.pick(["return a.getstatus();", "return a.call(1);", "return a.wakeup(1);",
                              "suspend(a.getstatus()); return a.getstatus();", "return a.wakeupthrow(\"self\");"])
            arg = t
        else:
            arg = self.lit()
        lines = ["// threads", "local %s = newthread(function(a) { %s });" % (t, body)]
        lines.append(self.guard("%s.getstatus(), %s.call(%s), %s.getstatus()" % (t, t, arg, t), ""))
        for _ in range(self.r.randrange(2, 6)):
            lines.append(self.guard(self.pick([
                "%s.wakeup(%s), %s.getstatus()" % (t, self.lit(), t), "%s.wakeup(), %s.getstatus()" % (t, t),
                "%s.call(1)" % t, "%s.wakeupthrow(%s), %s.getstatus()" % (t, self.lit(), t),
                "%s.wakeupthrow(\"x\", false), %s.getstatus()" % (t, t),
                "typeof %s.getstackinfos(0)" % t, "%s.getstackinfos(0).func" % t, "%s.getstatus()" % t,
            ]), ""))
        return "\n".join(lines)

    def delegate_scene(self):
        lines = ["// default delegates"]
        for _ in range(self.r.randrange(2, 7)):
            typ = self.pick(list(DELEGATES))
            recvs, fns = DELEGATES[typ]
            fn = self.pick(fns)
            pool = ODD if fn not in NO_BIG_ARG else [a for a in ODD if a not in ("0x7FFFFFFF", "-2147483648", "-1")]
            args = ", ".join(self.pick(pool) for _ in range(self.r.randrange(0, 4)))
            call = "(%s).%s(%s)" % (self.pick(recvs), fn, args)
            # (a weak reference to a temporary clears when the collector runs)
            lines.append(self.guard("typeof " + call if fn == "weakref" else call, ""))
        return "\n".join(lines)

    def baselib_scene(self):
        lines = ["// base library"]
        for _ in range(self.r.randrange(2, 6)):
            call = self.pick(BASE_CALLS)
            # (print shows a container's address; array() of a huge size exhausts the memory)
            pool = [a for a in ODD if a not in ("-1", "-2147483648", "0x7FFFFFFF")]
            if call.startswith(("setroottable", "setconsttable")):
                pool.remove("null")  # (the reference takes a null root and crashes later)
            if call.startswith("print"):
                pool = [a for a in pool if a[0] not in "[{(@"]
            call = call % tuple(self.pick(pool) for _ in range(call.count("%s")))
            if call.startswith(("print(", "error(")) or call.startswith("collectgarbage"):
                # (print of a container shows its address; the collector's count differs by design)
                lines.append("try { local r = %s; p(typeof r); } catch (e) p(\"caught\", e);" % call)
            elif call.startswith(("setroottable", "setconsttable")):
                lines.append("try { local old = %s; %s(old); p(typeof old); } catch (e) p(\"caught\", e);"
                             % (call, call.split("(")[0]))
            else:
                lines.append(self.guard("typeof " + call if "weakref" in call else call, ""))
        return "\n".join(lines)

    def io_scene(self):
        f = self.fresh("io")
        path = "\"sqgen_%s.txt\"" % f
        k = self.r.randrange(5)
        if k == 0:
            src = self.pick(["return 40 + 2;", "p(\\\"ran\\\"); return vargv.len();", "throw \\\"in file\\\";",
                             "return this == getroottable();", "return 1 +", "local x = 012; return x;"])
            return ("// scripts written then loaded\nlocal %s = file(%s, \"w\"); foreach (ch in \"%s\") %s.writen(ch, 'c'); %s.close();\n%s\n%s\n%s"
                    % (f, path, src, f, f, self.guard("dofile(%s)" % path, ""),
                       self.guard("loadfile(%s)(1, 2)" % path, ""),
                       self.guard("dofile(%s, %s)" % (path, self.pick(["true", "false"])), "")))
        if k == 1:
            return ("// missing files\n%s\n%s\n%s" %
                    (self.guard("loadfile(\"sqgen_none.nut\")", ""), self.guard("dofile(\"sqgen_none.nut\", true)", ""),
                     self.guard("file(\"sqgen_none.txt\", %s)" % self.pick(["\"r\"", "\"rb\"", "\"r+\"", "\"q\"", "\"\""]), "")))
        if k == 2:
            kinds = ["'c'", "'b'", "'s'", "'w'", "'i'", "'l'", "'f'", "'d'"]
            w, r = self.pick(kinds), self.pick(kinds)
            return ("// numbers written and read back\nlocal %s = file(%s, \"wb+\");\n%s\n%s\n%s\n%s" %
                    (f, path, self.guard("%s.writen(%s, %s), %s.tell(), %s.len()" % (f, self.pick(INT32 + FLOATS[:6]), w, f, f), ""),
                     self.guard("%s.seek(0), %s.readn(%s), %s.eos()" % (f, f, r, f), ""),
                     self.guard("%s.seek(%s, %s), %s.tell()" % (f, self.pick(SMALL[:8]), self.pick(["'b'", "'c'", "'e'", "'x'"]), f), ""),
                     self.guard("%s.readn(%s), %s.close(), %s.close()" % (f, r, f, f), "")))
        if k == 3:
            fn = self.pick(["function(a) { local b = a; return @() b; }", "print", "@(x = 1) x",
                            "function() { yield 1; }", "class {}", "function(a, b) { return {a = a}.a + b; }"])
            return ("// compiled closures\n%s\n%s" %
                    (self.guard("writeclosuretofile(\"sqgen_%s.cnut\", %s)" % (f, fn), ""),
                     self.guard("typeof loadfile(\"sqgen_%s.cnut\"), loadfile(\"sqgen_%s.cnut\")(3, 4)" % (f, f), "")))
        return ("// file handles\nlocal %s = file(%s, \"w+\");\n%s\n%s" %
                (f, path, self.guard("typeof %s, %s instanceof file, %s.len(), %s.eos()" % (f, f, f, f), ""),
                 self.guard("%s.%s" % (f, self.pick(["readn()", "writen()", "seek()", "readblob(-1)", "writen(1, 1)",
                                                     "resize(1)", "flush(1)", "close(1)", "tell(1)"])), "")))
