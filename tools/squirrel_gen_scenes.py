"""Self-contained program fragments ("scenes") for tools/squirrel-gen.py.

Each scene exercises one area of the language or its libraries with random
values: integer and float arithmetic at the 32-bit edges, strings, closures
and calls, classes with every hook and metamethod, tables and delegates,
switch, generators, threads, runtime and compile errors, every default
delegate function called with odd arguments, the base and io libraries, and
deep or long code. A scene declares only fresh names and runs inside the
try block the generator puts around each top-level statement, so it cannot
break its neighbours; the risky lines inside it are guarded one by one
(see guard()). The scenes on objects are in squirrel_gen_objects.py, those
on calls (deep recursion, tail positions, weak reference identity, compound
assignments) in squirrel_gen_calls.py, the values they draw from in
squirrel_gen_values.py.

What the scenes avoid, because the reference interpreter crashes or prints
garbage there: the smallest integer divided by -1 or taken modulo -1, an
integer modulo zero, array() of a negative size, and huge sizes in general.
"""

import os

from squirrel_gen_calls import CallScenes
from squirrel_gen_objects import ObjectScenes
from squirrel_gen_values import (COMPILE_ERRORS, FLOATS, INT32, MIN_INT, MINUS_ONE, SMALL, STRS)


class Scenes(ObjectScenes, CallScenes):
    """Mixed into the generator: needs r, pick, chance, fresh, lit, expr."""

    def guard(self, expr, pad="    "):
        return "%stry { p(%s); } catch (e) p(\"caught\", e);" % (pad, expr)

    def scene(self):
        kinds = [self.arith_scene, self.float_scene, self.string_scene, self.closure_scene, self.class_scene,
                 self.hook_scene, self.table_scene, self.switch_scene, self.generator_scene, self.thread_scene,
                 self.error_scene, self.delegate_scene, self.baselib_scene, self.deep_scene, self.io_scene,
                 self.misc_scene, self.compile_scene, self.precedence_scene, self.sort_scene,
                 self.class_hook_scene, self.clone_scene, self.const_scene, self.combo_scene,
                 self.control_scene, self.order_scene, self.hierarchy_scene, self.names_scene,
                 self.coroutine_scene, self.recursion_scene, self.tail_scene, self.weakref_identity_scene,
                 self.compound_scene]
        # SQUIRREL_GEN_SCENES=tail,compound draws from those scenes only
        only = os.environ.get("SQUIRREL_GEN_SCENES")
        if only:
            kinds = [k for k in kinds if k.__name__[:-len("_scene")] in only.split(",")] or kinds
        return self.pick(kinds)()

    def int_pair(self):
        while True:
            a, b = self.pick(INT32), self.pick(INT32)
            op = self.pick(["+", "-", "*", "/", "%", "&", "|", "^", "<<", ">>", ">>>", "<=>", "==", "<", ">=", "!="])
            if op in ("/", "%") and b in ("0", "0x0"):
                if op == "%":
                    continue
            if op in ("/", "%") and a in MIN_INT and b in MINUS_ONE:
                continue
            return "(%s %s %s)" % (a, op, b)

    def arith_scene(self):
        lines = ["// integers"]
        for _ in range(self.r.randrange(3, 8)):
            lines.append(self.guard(self.int_pair(), ""))
        x = self.fresh("x")
        lines.append("local %s = %s;" % (x, self.pick(INT32)))
        for _ in range(self.r.randrange(2, 6)):
            op = self.pick(["+=", "-=", "*=", "/=", "%=", "="])
            rhs = self.pick([v for v in INT32 if v not in ("0", "0x0") + MINUS_ONE])
            lines.append(self.guard("%s %s %s" % (x, op, rhs), ""))
        lines.append(self.guard("%s++, %s--, ++%s, --%s, -%s, ~%s, !%s" % ((x,) * 7), ""))
        lines.append(self.guard("%s.tofloat(), %s.tostring(), %s.tochar().len(), %s + 0.5, %s * 1.0" % ((x,) * 5), ""))
        if self.chance(0.5):
            lines.append(self.guard("%s %s %s" % (self.pick(INT32), self.pick(["+", "-", "*", "/", "<", "==", "<=>"]),
                                                  self.pick(FLOATS)), ""))
        if self.chance(0.3):
            n = self.pick(INT32[:12])
            lines.append(self.guard("[%s << 1, %s >> 1, %s >>> 1, %s << 31, %s >> 31, %s >>> 31]" % ((n,) * 6), ""))
        return "\n".join(lines)

    def float_scene(self):
        lines = ["// floats"]
        for _ in range(self.r.randrange(3, 8)):
            a, b = self.pick(FLOATS), self.pick(FLOATS + INT32[:8])
            lines.append(self.guard(self.pick([
                "%s %s %s" % (a, self.pick(["+", "-", "*", "/", "%", "<", "==", "<=>", ">"]), b),
                "%s.tointeger(), %s.tostring(), \"\" + %s" % (a, a, a),
                "%s.tochar().len(), -(%s), %s == %s.tointeger()" % (a, a, a, a),
                "(%s).tostring().tofloat() == %s" % (a, a),
                "[%s].find(%s.tointeger())" % (a, a),
            ]), ""))
        if self.chance(0.4):
            f = self.fresh("f")
            lines.append("local %s = %s; for (local i = 0; i < %d; i++) %s = %s %s %s;" %
                         (f, self.pick(FLOATS), self.r.randrange(1, 30), f, f, self.pick(["*", "/", "+", "-"]),
                          self.pick(["3.0", "0.1", "7", "1.5", "10"])))
            lines.append(self.guard("%s, %s.tointeger(), %s.tostring().len()" % (f, f, f), ""))
        return "\n".join(lines)

    def precedence_scene(self):
        """Operators mixed without parentheses: precedence and associativity."""
        lines = ["// precedence"]
        a, b = self.fresh("pa"), self.fresh("pb")
        lines.append("local %s = %s, %s = %s;" % (a, self.pick(["3", "-2", "7", "0", "1.5", "12"]), b,
                                                 self.pick(["5", "-1", "2", "4", "0.25", "9"])))
        atoms = ["1", "2", "3", "5", "-4", "7", "0", "1.5", "-2.5", a, b, "true", "false", "null", "\"s\"",
                 "-%s" % a, "!%s" % b, "~%s" % a, "%s++" % a, "--%s" % b, "typeof %s" % a, "%s.tostring().len()" % b]
        # (no %: with a non-number or a zero on its right the reference
        # yields garbage)
        ops = ["+", "-", "*", "/", "<<", ">>", ">>>", "&", "|", "^", "==", "!=", "<", "<=", ">", ">=", "<=>",
               "&&", "||", "in"]
        for _ in range(self.r.randrange(3, 8)):
            n = self.r.randrange(2, 7)
            e = self.pick(atoms)
            for _ in range(n):
                op = self.pick(ops)
                rhs = self.pick(atoms)
                if op in ("/", "%") and rhs in ("0", "null", "false", "!%s" % b):
                    rhs = "3"
                if op == "in":
                    rhs = self.pick(["[1, 2]", "{a = 1}", "\"abc\""])
                e = "%s %s %s" % (e, op, rhs)
            if self.chance(0.3):
                e = "%s ? %s : %s ? %s : %s" % (e, self.pick(atoms), self.pick(atoms), self.pick(atoms), self.pick(atoms))
            lines.append(self.guard(e, ""))
        lines.append(self.guard("%s = %s += %s, %s, %s" % (a, b, self.pick(["1", "2", "-3"]), a, b), ""))
        lines.append(self.guard("%s++ + ++%s - %s-- * --%s, %s, %s" % (a, a, b, b, a, b), ""))
        if self.chance(0.4):
            c = self.fresh("pc")
            lines.append("local %s = [0, 1, 2], %s_i = 0;" % (c, c))
            lines.append(self.guard("%s[%s_i++] += %s[%s_i++] *= 3, %s, %s_i" % (c, c, c, c, c, c), ""))
        return "\n".join(lines)

    def control_scene(self):
        """Loops, try blocks and switches nested at random, left by break,
        continue, return and throw, with closures over the loop variables."""
        f = self.fresh("ctl")
        self._ctl = 0
        # run plainly, as a generator (yield outside try blocks only: the
        # reference loses count of its try blocks otherwise) or as a thread
        mode = self.pick(["plain", "plain", "generator", "thread"])
        self._ctl_try = 0

        def block(depth, in_loop, in_switch):
            out = []
            for _ in range(self.r.randrange(1, 4)):
                out.append(stmt(depth, in_loop, in_switch))
            return " ".join(out)

        def stmt(depth, in_loop, in_switch):
            self._ctl += 1
            n = self._ctl
            k = self.r.randrange(12 if depth < 4 else 4)
            if k == 0:
                if mode == "generator" and self._ctl_try == 0 and self.chance(0.5):
                    return "yield %d;" % n
                if mode == "thread" and self.chance(0.5):
                    return "tr.push(suspend(%d));" % n
                return "tr.push(%d);" % n
            if k == 1:
                # (only locals of the function: the reference leaves a closure
                # over a block's local reading a reused register once an
                # error has left the block)
                if mode == "generator":
                    # (the reference's closures over a generator's locals read
                    # garbage once it has yielded)
                    return "fs.push(@() %d);" % n
                return "fs.push(@() %s);" % self.pick(["i", "j", "k", "n", "%d" % n])
            if k == 2:
                exits = ["throw \"t%d\";" % n, "return \"r%d\";" % n]
                if in_loop or in_switch:
                    exits.append("break;")
                if in_loop:
                    exits.append("continue;")
                return "if (%s) %s" % (self.pick(["n % 2 == 0", "n > 2", "i == 1", "true", "tr.len() > 5"]),
                                         self.pick(exits))
            if k == 3:
                return "n++;"
            if k == 4:
                v = self.pick(["li", "lj", "lk"])
                return "for (local %s = 0; %s < %d; %s++) { %s }" % (v, v, self.r.randrange(1, 4), v,
                                                                   block(depth + 1, True, False))
            if k == 5:
                return "foreach (%s in [%d, %d]) { %s }" % (self.pick(["li", "lj", "lk"]), n, n + 1,
                                                             block(depth + 1, True, False))
            if k == 6:
                return "while (n < %d) { n++; %s }" % (n % 7 + 3, block(depth + 1, True, False))
            if k == 7:
                return "do { n++; %s } while (n < %d);" % (block(depth + 1, True, False), n % 5 + 2)
            if k in (8, 9):
                self._ctl_try += 1
                body = block(depth + 1, in_loop, in_switch)
                self._ctl_try -= 1
                return "try { %s } catch (e%d) { tr.push(e%d); %s }" % (body, n, n, block(depth + 1, in_loop, in_switch))
            if k == 10:
                return "switch (n %% 3) { case 0: %s case 1: %s break; default: %s }" % (
                    block(depth + 1, in_loop, True), block(depth + 1, in_loop, True), block(depth + 1, in_loop, True))
            return "{ local z%d = n; tr.push(z%d); %s }" % (n, n, block(depth + 1, in_loop, in_switch))

        n0 = self.r.randrange(4)
        if mode == "generator":
            body = block(0, False, False)
            return ("// control flow in a generator\nfunction %s(n, tr, fs) { local i = 0, j = 0, k = 0; %s }\n"
                    "try { local tr = [], fs = [], ys = []; try { foreach (y in %s(%d, tr, fs)) ys.push(y); }"
                    " catch (e) tr.push(\"out \" + e); p(ys, tr, fs.map(@(f) f())); } catch (e) p(\"caught\", e);"
                    % (f, body, f, n0))
        self._ctl_try = 1
        body = block(0, False, False)
        func = ("function %s(n) { local tr = [], fs = []; local i = 0, j = 0, k = 0;\n"
                "    try { %s } catch (e) { tr.push(\"out \" + e); }\n"
                "    return [tr, fs.map(@(f) f())]; }" % (f, body))
        if mode == "thread":
            return ("// control flow in a thread\n%s\n"
                    "try { local t = newthread(%s), r = t.call(%d), w = []; while (t.getstatus() == \"suspended\") {"
                    " w.push(r); r = t.wakeup(r * 10); } p(w, r); } catch (e) p(\"caught\", e);" % (func, f, n0))
        return "// control flow\n%s\n%s" % (func, self.guard("%s(%d)" % (f, n0), ""))

    def names_scene(self):
        """Name resolution: locals, outer variables, members of this, the
        root table and constants, read and written from methods, plain
        functions, lambdas and calls with another environment."""
        n = self.fresh("nm")
        lines = ["// names", "::%s <- \"root\";" % n]
        if self.chance(0.3):
            lines.append("::%s_c <- \"rootc\";" % n)
        reads = ["%s" % n, "this.%s" % n, "::%s" % n, "this.%s_c" % n, "%s_c" % n, "this[\"%s\"]" % n]
        writes = ["%s = \"w\"" % n, "this.%s = \"wt\"" % n, "::%s = \"wr\"" % n, "%s_c = 1" % n,
                  "this.%s_c = 2" % n, "this.%s <- \"ns\"" % n, "%s++" % n]
        body = lambda: "; ".join("tr.push(%s)" % self.pick(reads) if self.chance(0.6) else
                                 "try { %s; } catch (e) tr.push(e)" % self.pick(writes)
                                 for _ in range(self.r.randrange(1, 4)))
        lines.append("class %s_C { %s = \"member\"; function m(tr) { %s; return (@() %s)(); }"
                     " function s(tr) { local f = function() { %s; }; f(); } }"
                     % (n, n, body(), self.pick(reads), body()))
        lines.append("local %s_t = {%s = \"slot\", function m(tr) { %s; } };" % (n, n, body()))
        lines.append("function %s_f(tr) { %s; }" % (n, body()))
        calls = ["%s_C().m(tr)" % n, "%s_C().s(tr)" % n, "%s_t.m(tr)" % n, "%s_f(tr)" % n,
                 "%s_f.call(%s_t, tr)" % (n, n), "%s_f.call({}, tr)" % n, "%s_t.m.call(%s_C(), tr)" % (n, n),
                 "%s_C.m.call(%s_t, tr)" % (n, n), "%s_f.bindenv(%s_t)(tr)" % (n, n),
                 "(function(tr) { local %s = \"local\"; %s; })(tr)" % (n, body())]
        for c in self.r.sample(calls, self.r.randrange(2, 6)):
            lines.append("try { local tr = []; try { %s; } catch (e) tr.push(\"E \" + e); p(tr, ::%s); } catch (e) p(\"caught\", e);"
                         % (c, n))
        return "\n".join(lines)

    def order_scene(self):
        """The order in which the parts of an expression are evaluated,
        through calls that log."""
        o = self.fresh("ord")
        lines = ["// evaluation order",
                 "local %s = []; local L = function(x) { %s.push(x); return x; };" % (o, o),
                 "local %s_t = {a = 1, b = [0, 1, 2]}, %s_a = [0, 1, 2, 3];" % (o, o)]
        t, a = o + "_t", o + "_a"

        def val(d=0, scalar=False):
            k = self.r.randrange(9 if d < 2 else 3)
            n = self.r.randrange(4)
            if scalar and k == 6:
                k = 0
            if k == 0:
                return "L(%d)" % n
            if k == 1:
                return "L(\"%s\")" % self.pick(["a", "b"])
            if k == 2:
                return str(n)
            if k == 3:
                # (scalars only: two arrays order by address)
                return "(%s %s %s)" % (val(d + 1, True), self.pick(["+", "*", "-", "<", "==", "&&", "||", "<=>"]),
                                       val(d + 1, True))
            if k == 4:
                return "%s[%s]" % (a, "L(%d)" % n)
            if k == 5:
                return "(%s ? %s : %s)" % (val(d + 1), val(d + 1, scalar), val(d + 1, scalar))
            if k == 6:
                return "[%s, %s]" % (val(d + 1), val(d + 1))
            if k == 7:
                return "L(@(x, y) x)(%s, %s)" % (val(d + 1, scalar), val(d + 1))
            return "{x = %s, y = %s}.len()" % (val(d + 1), val(d + 1))

        for _ in range(self.r.randrange(3, 8)):
            form = self.r.randrange(8)
            if form == 0:
                e = "%s[L(%d)] = %s" % (a, self.r.randrange(4), val())
            elif form == 1:
                e = "%s[L(%d)] %s %s" % (a, self.r.randrange(4), self.pick(["+=", "-=", "*="]), val())
            elif form == 2:
                e = "%s[L(\"k%d\")] <- %s" % (t, self.r.randrange(3), val())
            elif form == 3:
                e = "%s.b[L(%d)]++" % (t, self.r.randrange(3))
            elif form == 4:
                e = "L(@(a, b, c) [a, b, c])(%s, %s, %s)" % (val(), val(), val())
            elif form == 5:
                e = "%s[L(%d)] = %s[L(%d)] = %s" % (a, self.r.randrange(4), a, self.r.randrange(4), val())
            elif form == 6:
                e = "L({a = 1}).a += L(%s)" % val()
            else:
                e = val()
            lines.append("try { p(%s, %s); } catch (e) p(\"caught\", e, %s);" % (e, o, o))
            lines.append("%s.clear();" % o)
        return "\n".join(lines)

    def sort_scene(self):
        """Sorting with ties and odd comparators: the order of equal items
        shows the sorting algorithm."""
        a = self.fresh("srt")
        n = self.pick([0, 1, 2, 3, 5, 8, 13, 30, 70])
        items = ", ".join("[%d, %d]" % (self.r.randrange(4), j) for j in range(n))
        cmp = self.pick(["a[0] <=> b[0]", "b[0] <=> a[0]", "a[0] - b[0]", "a[0] > b[0] ? 1 : -1",
                         "a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0", "(a[0] <=> b[0]) * 1.5", "a[0] == b[0] ? 0 : 1",
                         "0", "a[1] % 3 - 1"])
        lines = ["// sorting", "local %s = [%s];" % (a, items),
                 "try { %s.sort(@(a, b) %s); p(%s.map(@(x) x[1])); } catch (e) p(\"caught\", e);" % (a, cmp, a)]
        mixed = ", ".join(self.pick(["1", "2.5", "-3", "0", "\"a\"", "\"B\"", "\"\"", "true", "null", "1.0", "7"])
                          for _ in range(self.r.randrange(0, 8)))
        lines.append("try { local m = [%s]; m.sort(); p(m); } catch (e) p(\"caught\", e);" % mixed)
        lines.append("try { local m = [%s]; m.reverse(); p(m, m.find(1), m.find(\"a\")); } catch (e) p(\"caught\", e);" % mixed)
        return "\n".join(lines)

    def const_scene(self):
        c, e = self.fresh("KC"), self.fresh("KE")
        v = self.pick([x for x in INT32[:12] + FLOATS[:6] + STRS[:6] if not x.startswith("(")])
        lines = ["// constants and enums", "const %s = %s;" % (c, v),
                 "enum %s { A = %s, B, C = %s, D }" % (e, self.pick(["-5", "0", "1", "0x7FFFFFFF", "\"s\"", "1.5", "true"]),
                                                      self.pick(["10", "-1", "\"x\"", "2.5"]))]
        for _ in range(self.r.randrange(2, 6)):
            lines.append(self.guard(self.pick([
                "%s, typeof %s" % (c, c), "%s.A, %s.B, %s.C, %s.D" % (e, e, e, e), "typeof %s.B" % e,
                "getconsttable().%s" % c, "getconsttable().%s.len()" % e, "\"%s\" in getconsttable()" % c,
                "(function() { return %s + \"\"; })()" % c, "(@() %s.D)()" % e,
                "compilestring(\"return %s\")()" % c, "compilestring(\"return %s.E\")()" % e,
                "compilestring(\"%s.A = 2\")()" % e,
                "{[%s] = 1}" % c,
            ]), ""))
        if self.chance(0.3):
            lines.append("switch (%s) { case %s.A: p(\"A\"); break; case %s: p(\"const\"); break; default: p(\"def\"); }"
                         % (self.pick(["0", "1", "-5", c, "%s.B" % e]), e, c))
        return "\n".join(lines)

    def string_scene(self):
        lines = ["// strings"]
        s = self.fresh("s")
        lines.append("local %s = %s;" % (s, self.pick(STRS)))
        for _ in range(self.r.randrange(3, 8)):
            t = self.pick(STRS)
            lines.append(self.guard(self.pick([
                "%s[%s]" % (s, self.pick(SMALL)),
                "%s.slice(%s, %s)" % (s, self.pick(SMALL), self.pick(SMALL)),
                "%s.slice(%s)" % (s, self.pick(SMALL)),
                "%s.find(%s, %s)" % (s, t, self.pick(SMALL)),
                "%s.find(%s)" % (t, s),
                "%s.tointeger(%s)" % (t, self.pick(["2", "8", "10", "16", "36", "1", "37", "0", "-1", "3"])),
                "%s.tofloat(), %s.tointeger()" % (t, t),
                "%s + %s, %s + %s" % (s, self.pick(INT32 + FLOATS + ["true", "null"]), self.pick(INT32 + ["false"]), s),
                "%s < %s, %s == %s, %s <=> %s, %s > %s" % (s, t, s, t, s, t, t, s),
                "%s.len(), %s.tolower(), %s.toupper()" % (s, s, s),
                "%s in %s, %s in %s" % (self.pick(SMALL), s, t, s),
                "(%s + %s).len()" % (s, t),
            ]), ""))
        if self.chance(0.4):
            c = self.fresh("c")
            lines.append("local %s = []; foreach (i, ch in %s) %s.push(i + \":\" + ch); p(%s);" % (c, s, c, c))
        if self.chance(0.3):
            b = self.fresh("b")
            lines.append("local %s = \"\"; for (local i = 0; i < %d; i++) %s += %s; p(%s.len(), %s.slice(%s.len() > 3 ? -3 : 0));"
                         % (b, self.r.randrange(0, 200), b, self.pick(["i", "\"ab\"", "i * 1.5", "(i % 2 == 0)"]),
                            b, b, b))
        return "\n".join(lines)

    def closure_scene(self):
        f = self.fresh("fn")
        n = self.pick(["0", "1", "3", "-2", "10"])
        k = self.r.randrange(15)
        if k == 14:
            # recursion through natives and metamethods: the reference limits
            # how deep calls from native code may nest
            n = self.pick([5, 31, 32, 33, 50, 300])
            return self.pick([
                "// recursion through call\nfunction %s(n) { return n <= 0 ? 0 : 1 + %s.call(this, n - 1); }\n%s"
                % (f, f, self.guard("%s(%d)" % (f, n), "")),
                "// recursion through map\nfunction %s(n) { return n <= 0 ? 0 : [n].map(@(x) %s(x - 1))[0] + 1; }\n%s"
                % (f, f, self.guard("%s(%d)" % (f, n), "")),
                "// recursion through _get\nlocal %s = class { function _get(k) { return k <= 0 ? 0 : 1 + this[k - 1]; } }();\n%s"
                % (f, self.guard("%s[%d]" % (f, n), "")),
                "// recursion through sort\nfunction %s(n) { local r = 0; [1, 2].sort(function(a, b) { if (n > 0 && r == 0) r = %s(n - 1) + 1; return a <=> b; }); return r; }\n%s"
                % (f, f, self.guard("%s(%d)" % (f, n), "")),
                "// recursion through pcall\nfunction %s(n) { return n <= 0 ? 0 : 1 + %s.pcall(this, n - 1); }\n%s"
                % (f, f, self.guard("%s(%d)" % (f, n), "")),
            ])
        if k == 0:
            return ("// closure counter\nfunction %s(n) { local c = n; return { inc = function() { return ++c; }, get = @() c }; }\n"
                    "local %s_a = %s(%s), %s_b = %s(%s); p(%s_a.inc(), %s_a.inc(), %s_b.get(), %s_a.get());" %
                    (f, f, f, n, f, f, self.pick(SMALL[:8]), f, f, f, f))
        if k == 1:
            loop = self.pick(["for (local i = 0; i < 3; i++) fs.push(@() i);",
                              "foreach (i, v in [%s, %s]) fs.push(@() v + i);" % (self.lit(), self.lit()),
                              "local j = 0; while (j < 3) { local k = j++; fs.push(@() k * j); }"])
            return "// closures in loops\nlocal fs = []; %s\nforeach (g in fs) %s" % (loop, self.guard("g()", ""))
        if k == 2:
            return ("// recursion\nfunction %s(n) { return n < 2 ? n : %s(n - 1) + %s(n - 2); }\n%s" %
                    (f, f, f, self.guard("%s(%d), %s(-1), %s(2.5)" % (f, self.r.randrange(16), f, f), "")))
        if k == 3:
            depth = self.pick([10, 100, 1000, 5000])
            return ("// tail and deep calls\nfunction %s(n, acc) { if (n <= 0) return acc; return %s(n - 1, acc + n); }\n"
                    "function %s_d(n) { return n <= 0 ? 0 : 1 + %s_d(n - 1); }\n%s\n%s" %
                    (f, f, f, f, self.guard("%s(%d, 0)" % (f, depth), ""),
                     self.guard("%s_d(%d)" % (f, self.pick([5, 50, 300])), "")))
        if k == 4:
            args = ", ".join(self.lit() for _ in range(self.r.randrange(0, 5)))
            return ("// variadic\nfunction %s(a, ...) { p(a, vargv.len(), vargv); local s = 0; foreach (v in vargv) s += typeof v == \"integer\" ? v : 1; return s; }\n%s\n%s" %
                    (f, self.guard("%s(%s)" % (f, args), ""),
                     self.guard("%s.acall([this%s]), %s.pacall([this])" % (f, ", 1" * self.r.randrange(3), f), "")))
        if k == 5:
            d1, d2 = self.lit(), self.pick(["[]", "{}", "\"d\"", "null", "-1", "1.5"])
            calls = ["%s(%s)" % (f, ", ".join(self.lit() for _ in range(m))) for m in range(5)]
            return ("// default parameters\nfunction %s(a, b = %s, c = %s) { return [a, b, c]; }\n%s\n%s" %
                    (f, d1, d2, "\n".join(self.guard(c, "") for c in calls),
                     self.guard("%s.getinfos().defparams, %s.getinfos().parameters, %s.getinfos().varargs" % (f, f, f), "")))
        if k == 6:
            return ("// environments\nlocal %s_t = {v = %s, w = 2}; local %s = function() { return v; };\n%s\n%s\n%s" %
                    (f, self.lit(), f, self.guard("%s.bindenv(%s_t)(), %s.call(%s_t), %s.pcall({v = 3})" % (f, f, f, f, f), ""),
                     self.guard("%s.bindenv(%s_t).call({v = 9})" % (f, f), ""),
                     self.guard("%s()" % f, "")))
        if k == 7:
            return ("// methods and this\nlocal %s = {n = %s, get = function() { return n; }, self = function() { return this; }};\n"
                    "%s\n%s" % (f, self.lit(), self.guard("%s.get(), %s.get.call({n = 2}), %s.self() == %s" % (f, f, f, f), ""),
                                self.guard("(%s.get)(), (@() n).call(%s)" % (f, f), "")))
        if k == 8:
            return ("// namespaced functions\nlocal %s = {}; function %s::m(x) { return x * 2; }\n"
                    "%s <- {}; function %s::q() { return 7; }\n%s" %
                    (f, f, "::" + f + "_g", f + "_g", self.guard("%s.m(%s), %s_g.q(), typeof %s.m" % (f, n, f, f), "")))
        if k == 9:
            return ("// captured variables change\nlocal %s = %s; local %s_f = @() %s; %s = %s;\n%s" %
                    (f, self.lit(), f, f, f, self.lit(), self.guard("%s_f(), %s" % (f, f), "")))
        if k == 10:
            return ("// local functions\nlocal function %s(n) { return n <= 0 ? \"done\" : %s(n - 1); }\n%s" %
                    (f, f, self.guard("%s(%s)" % (f, n), "")))
        if k == 11:
            return ("// nested lambdas\nlocal %s = @(a) @(b) @(c) [a, b, c];\n%s" %
                    (f, self.guard("%s(%s)(%s)(%s)" % (f, self.lit(), self.lit(), self.lit()), "")))
        if k == 12:
            # (the new root is held: a closure keeps its root weakly)
            return ("// roots\nlocal %s = @() ::%s_v, %s_r = {%s_v = 5};\n::%s_v <- %s;\n%s\n%s" %
                    (f, f, f, f, f, self.lit(), self.guard("%s(), %s.getroot() == getroottable()" % (f, f), ""),
                     self.guard("%s.setroot(%s_r), %s(), %s.getroot() == %s_r" % (f, f, f, f, f), "")))
        if self.chance(0.3):
            return ("// stack infos\nfunction %s(a, b = %s) { local c = [a]; foreach (i, v in c) { local w = v; return getstackinfos(%s); } }\n%s"
                    % (f, self.lit(), self.pick(["0", "1", "2", "3", "-1", "\"x\""]), self.guard("%s(%s)" % (f, self.lit()), "")))
        return ("// function info\nfunction %s(x, y = 1) { return callee(); }\n%s" %
                (f, self.guard("%s(0) == %s, %s.getinfos().name, %s.getinfos().native, typeof %s.getinfos().src, print.getinfos().native, print.getinfos().paramscheck"
                               % (f, f, f, f, f), "")))

    def switch_scene(self):
        v = self.fresh("sw")
        cases = []
        for _ in range(self.r.randrange(1, 5)):
            lab = self.pick(["0", "1", "2", "1.0", "\"a\"", "null", "true", "(1 + 1)", "K"])
            body = self.pick(["p(\"c%s\");" % lab.replace("\"", ""), "p(\"c\"); break;", "continue;", "", "p(i); break;",
                              "{ local z = i; p(\"z\", z); }", "if (i > 1) break; p(\"fall\");"])
            cases.append("case %s: %s" % (lab, body))
        if self.chance(0.7):
            cases.append("default: p(\"def\", i);")
        return ("// switch\nlocal K = %s;\nfor (local i = 0; i < 4; i++) {\n    local %s = [0, 1, \"a\", null, 2][i %% 5];\n"
                "    switch (%s) {\n        %s\n    }\n    p(\"after\", i);\n}" %
                (self.pick(["2", "\"a\"", "null"]), v, self.pick([v, "i", "i * 1.0", "i % 2 == 0"]), "\n        ".join(cases)))

    def error_scene(self):
        errs = ["null()", "(1)()", "{}.x", "[][3]", "\"a\" - 1", "1 < \"a\"", "[] + 1", "{} + {}", "1.5 & 1",
                "\"x\".foo()", "(@(a) a)()", "(@(a) a)(1, 2)", "1 / 0", "null.x", "[1][-1]", "\"abc\"[5]",
                "delete {}.x", "{}.rawget(\"q\")", "(class {x = 1})().y", "[].pop()", "[].top()", "[1].remove(3)",
                "[1].insert(5, 1)", "\"a\" <=> 1", "~1.5", "-\"a\"", "resume 1", "::nope", "({}).a.b",
                "[1, 2].sort(@(a, b) \"x\")", "(1).tochar(5)", "\"abc\".slice(2, 1)", "newthread(1)", "clone 1",
                "{}[null] <- 1", "[1, 2].map(@() 1)", "[3, 1].sort(@(a) 0)", "null + 1", "true + true",
                "1 <=> null", "\"a\" * 2", "(@(a, b) a)(1)", "throw {}", "throw [1]", "throw null",
                "throw 1.5", "(class {})().nope()", "(function() { local x; x.y = 1; })()", "getroottable().nope",
                "[1, 2, 3].slice(5)", "\"s\" > null", "assert(false)", "assert(0, \"custom\")", "1 >> \"a\"",
                "-[]", "!null", "typeof null", "(1).nope", "1.5.nope", "true.x", "(@() 1).x", "1 in []",
                "\"a\" in {a = 1}", "[].extend(1)", "[].append()", "{}.setdelegate(1)", "(class {}).newmember()",
                "array(2, array(2)).len()", "\"%\" + 1", "(0x7FFFFFFF).tochar()",
                "(function() { throw \"deep\"; })()", "(@() [].pop())()", "{a = 1}.rawdelete(\"b\")",
                "1 instanceof 2", "[] instanceof {}", "(class {}) instanceof (class {})", "null instanceof (class {})",
                "(class {})() instanceof null", "{}.setdelegate({}).getdelegate().len()",
                "(class { constructor() { throw \"ctor\"; } })()", "(class { function _get(k) { throw k; } })().z"]
        lines = ["// runtime errors"]
        for e in self.r.sample(errs, self.r.randrange(3, 9)):
            if e.startswith("throw"):
                lines.append("try { %s; } catch (e) p(\"caught\", e);" % e)
            else:
                lines.append(self.guard(e, ""))
        if self.chance(0.3):
            lines.append("try { try { throw %s; } catch (e) { p(\"inner\", e); throw [e]; } } catch (e) p(\"outer\", e);"
                         % self.lit())
        if self.chance(0.3):
            lines.append("try { local a = [1, 2]; foreach (v in a) { a.push(v); if (a.len() > 6) throw a.len(); } p(a); }"
                         " catch (e) p(\"caught\", e);")
        return "\n".join(lines)

    def compile_scene(self):
        lines = ["// compiler"]
        for src in self.r.sample(COMPILE_ERRORS, self.r.randrange(2, 6)):
            lines.append(self.guard("compilestring(\"%s\", \"buf\")()" % src, ""))
        return "\n".join(lines)

    def deep_scene(self):
        k = self.r.randrange(7)
        if k == 0:
            n = self.pick([10, 50, 150])
            return "// long sum\n" + self.guard(" + ".join(self.pick(["1", "i", "2.5", "-3"]).replace("i", str(j))
                                                            for j in range(n)), "")
        if k == 1:
            d = self.pick([5, 20, 60])
            return "// deep parentheses\n" + self.guard("(" * d + "1" + "".join(" %s %d)" % (self.pick(["+", "*", "-"]), j % 7)
                                                                             for j in range(d)), "")
        if k == 2:
            d = self.pick([3, 10, 30])
            return "// nested arrays\n" + self.guard("[" * d + "1" + "]" * d, "")
        if k == 3:
            n = self.pick([5, 30, 100])
            x = self.fresh("c")
            chain = " else ".join("if (%s == %d) p(\"b%d\");" % (x, j, j) for j in range(n))
            return "// else-if chain\nlocal %s = %d; %s else p(\"none\");" % (x, self.r.randrange(n + 2), chain)
        if k == 4:
            n = self.pick([5, 20, 60])
            return "// nested ternaries\n" + self.guard("".join("%d < %d ? %d : " % (j, self.r.randrange(n), j) for j in range(n)) + "-1", "")
        if k == 5:
            n = self.pick([10, 50, 120])
            names = [self.fresh("l") for _ in range(n)]
            return "// many locals\n%s\n%s" % ("\n".join("local %s = %d;" % (v, j) for j, v in enumerate(names)),
                                               self.guard(" + ".join(names[::7]), ""))
        n = self.pick([5, 15, 40])
        return "// nested blocks\n" + "{ local z = 1; " * n + "p(z);" + " }" * n

    def misc_scene(self):
        a, b = self.fresh("m"), self.fresh("m")
        k = self.r.randrange(8)
        if k == 0:
            return ("// several locals\nlocal %s = %s, %s;\n%s" %
                    (a, self.lit(), b, self.guard("%s, %s" % (a, b), "")))
        if k == 1:
            return ("// globals\n::%s <- %s;\n%s\n%s\n%s" %
                    (a, self.lit(), self.guard("::%s, %s, \"%s\" in getroottable()" % (a, a, a), ""),
                     self.guard("::%s = 2, delete ::%s" % (a, a), ""), self.guard("::%s" % a, "")))
        if k == 2:
            return ("// loop forms\nfor (local i = 0;; i++) { if (i > %d) break; if (i %% 2) continue; p(i); }\n"
                    "local %s = 0; for (; %s < 2;) %s++; p(%s);\nforeach (v in %s) p(v);" %
                    (self.r.randrange(5), a, a, a, a, self.pick(["[1, 2]", "\"ab\"", "{x = 1}", "[]"])))
        if k == 3:
            return ("// nested loops\nfor (local i = 0; i < 3; i++) { local j = 0; while (true) { if (++j > i) break; "
                    "if (j == %d) continue; foreach (k in [i, j]) { if (k == 2) break; p(i, j, k); } } }" % self.r.randrange(3))
        if k == 4:
            return ("// scopes\nlocal %s = 1; { local %s = 2; p(%s); { local %s = 3; p(%s); } p(%s); } p(%s);" %
                    (a, a, a, a, a, a, a))
        if k == 5:
            return ("// comments # and /* */\nlocal %s = 1 /* inner */ + 2; # hash comment\n// line comment\np(%s);" % (a, a))
        if k == 6:
            return ("// increments on members\nlocal %s = {n = %s, a = [%s]};\n%s\n%s" %
                    (a, self.pick(INT32[:10] + ["1.5", "\"s\"", "null"]), self.lit(),
                     self.guard("%s.n++, ++%s.n, %s.a[0]--, --%s.a[0], %s.n" % (a, a, a, a, a), ""),
                     self.guard("%s.n += %s, %s.a[0] -= 1, %s.n *= 2, %s.n %%= 3" % (a, self.pick(INT32[:8]), a, a, a), "")))
        return ("// logical operators\nlocal %s = [];\n%s" %
                (a, self.guard("(%s.push(1), %s) && (%s.push(2), %s), (%s.push(3), %s) || (%s.push(4), %s), %s" %
                               (a, self.lit(), a, self.lit(), a, self.lit(), a, self.lit(), a), "")))
