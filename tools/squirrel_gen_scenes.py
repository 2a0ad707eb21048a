"""Self-contained program fragments ("scenes") for tools/squirrel-gen.py.

Each scene exercises one area of the language or its libraries with random
values: integer and float arithmetic at the 32-bit edges, strings, closures
and calls, classes with every hook and metamethod, tables and delegates,
switch, generators, threads, runtime and compile errors, every default
delegate function called with odd arguments, the base and io libraries, and
deep or long code. A scene declares only fresh names and runs inside the
try block the generator puts around each top-level statement, so it cannot
break its neighbours; the risky lines inside it are guarded one by one
(see guard()).

What the scenes avoid, because the reference interpreter crashes or prints
garbage there: the smallest integer divided by -1 or taken modulo -1, an
integer modulo zero, array() of a negative size, and huge sizes in general.
"""

INT32 = ["0", "1", "-1", "2", "3", "-3", "7", "31", "32", "33", "64", "0x7FFFFFFF", "-0x7FFFFFFF",
         "-2147483648", "0x80000000", "0xFFFF", "65536", "46341", "-46341", "1000000007", "0x55555555",
         "0xFFFFFFFF", "100", "-100", "255", "'z'", "2147483647", "2147483648", "4294967295", "012", "0x0"]
# literals that are the smallest integer and -1 once they wrap to 32 bits
MIN_INT = ("-2147483648", "0x80000000", "2147483648")
MINUS_ONE = ("-1", "0xFFFFFFFF", "4294967295")
FLOATS = ["0.1", "0.2", "(1.0 / 3)", "(2.0 / 3)", "1e15", "1e16", "123456789.0", "-0.0", "1e-5", "1e-7",
          "100.0", "3.4e38", "1.17549435e-38", "16777216.0", "16777217.0", "0.5", "2.5", "-2.5", "-1.5",
          "1.0e10", "65504.0", "(1e38 * 10)", "(-1e38 * 10)", "1e-45", "2147483647.0", "-2147483648.0",
          "4294967296.0", "0.1e1", "1.", "3.14159265358979", "1234.5678", "1e6", "1e7", "999999.9"]
ODD = ["null", "-1", "0", "1", "2", "3", "1.5", "-0.5", "\"a\"", "\"\"", "\"2\"", "[]", "[1, 2]", "{}",
       "{a = 1}", "true", "false", "0x7FFFFFFF", "-2147483648", "@(a) a", "@(a, b) 0", "\"b\"", "100",
       "(class {})", "(class {})()"]
SMALL = ["-3", "-2", "-1", "0", "1", "2", "3", "4", "5", "10", "100", "1.5", "-0.5", "null", "\"1\""]
STRS = ['""', '"a"', '"abc"', '"Hello World"', '"  12  "', '"12"', '"-7"', '"0x1F"', '"1.5e2"', '"abcabc"',
        '"\\t\\n"', '"x\\x41y"', '@"ve""rb"', '"ABC def"', '"3.0"', '"ff"', '"99999999999"', '"1e40"',
        '"z"', '"\\x7f\\xff\\x80"', '"\\a\\b\\f\\v\\\\\\"\\\'"', '"Z09az"', '"-0x10"', '"0b101"', '"+5"',
        '"1_000"', '" "', '"\\xe9t\\xe9"', '"[{}]"', '"077"', '"-"', '"."', '"e5"', '"0.0.1"']

# Default delegate functions of each type, with receivers of that type.
DELEGATES = {
    "integer": (["5", "-1", "0", "0x7FFFFFFF", "-2147483648", "65", "256"],
                ["tofloat", "tostring", "tointeger", "tochar", "weakref"]),
    "float": (["1.5", "-0.0", "1e10", "-2.5", "65.9", "1e39", "1e-39"],
              ["tofloat", "tostring", "tointeger", "tochar", "weakref"]),
    "bool": (["true", "false"], ["tofloat", "tostring", "tointeger", "weakref"]),
    "string": (STRS, ["len", "tointeger", "tofloat", "tostring", "slice", "find", "tolower", "toupper",
                      "weakref"]),
    "table": (["{a = 1, b = 2}", "{}", "{[1] = 2}"],
              ["len", "rawget", "rawset", "rawdelete", "rawin", "weakref", "tostring", "clear",
               "setdelegate", "getdelegate"]),
    "array": (["[3, 1, 2]", "[]", "[\"b\", \"a\"]", "[1, 1.5, null, \"x\"]"],
              ["len", "append", "push", "extend", "pop", "top", "insert", "remove", "resize", "sort", "reverse",
               "slice", "weakref", "tostring", "clear", "map", "apply", "reduce", "filter", "find"]),
    "function": (["(@(a) a)", "(function(...) { return vargv.len(); })", "(@() this)", "type", "(@(a, b = 2) a + b)"],
                 ["call", "pcall", "acall", "pacall", "weakref", "tostring", "setroot", "getroot", "bindenv",
                  "getinfos"]),
    "class": (["(class { x = 1; static s = 2; function m() { return x; } })"],
              ["instance", "getattributes", "setattributes", "rawin", "weakref", "tostring", "rawget", "rawset",
               "newmember", "rawnewmember", "getbase"]),
    "instance": (["(class { x = 1; function m() { return x; } })()"],
                 ["getclass", "rawin", "weakref", "tostring", "rawget", "rawset"]),
    "generator": (["(function() { yield 1; yield 2; })()"], ["getstatus", "weakref", "tostring"]),
    "thread": (["newthread(@(a) suspend(a))"],
               ["call", "wakeup", "wakeupthrow", "getstatus", "weakref", "tostring", "getstackinfos"]),
    # (of values that live on: the reference frees a temporary at once, we at
    # the next collection)
    "weakref": (["(5).weakref()", "(\"s\").weakref()", "getroottable().weakref()", "print.weakref()"],
                ["ref", "weakref", "tostring"]),
}
# Arguments that would make the reference allocate without bound (or, for a
# negative size, corrupt its heap).
NO_BIG_ARG = ("resize", "insert", "tochar")

BASE_CALLS = ["type(%s)", "typeof %s", "assert(%s)", "assert(%s, \"msg\")", "compilestring(%s)",
              "compilestring(\"return 1\", %s)", "getstackinfos(%s)", "newthread(%s)", "array(%s)",
              "array(%s, %s)", "setconsttable(%s)", "setroottable(%s)", "seterrorhandler(%s)",
              "enabledebuginfo(%s)", "callee(%s)", "getroottable(%s)", "getconsttable(%s)", "print(%s)",
              "collectgarbage(%s)", "error(%s)", "loadfile(%s)", "dofile(%s)", "writeclosuretofile(%s, %s)",
              "file(%s, %s)", "(%s).weakref()"]

COMPILE_ERRORS = [
    "return 1 +", "local a = 1, a = 2", "function f(a, b = 1, c) {}", "class A { x = 1 x = 2 }",
    "base.x = 1", "const C = 1; C = 2;", "break", "continue", "return 1e", "return 0x", "local x = ;",
    "function(a, a) {}", "this = 1", "local t = {a = 1, a = 2}", "yield 1", "return \\\"\\\\q\\\"",
    "switch (1) { case 1: default: case 2: }", "switch (1) { default: default: }", "enum E { A = \\\"x\\\" + 1 }",
    "enum E { A = [] }", "const C = [];", "local 1a = 2", "return 'ab'", "return ''", "class A extends {} {}",
    "foreach (a, b, c in []) {}", "for (;;", "if (1) else 2", "try {} catch {}", "try {}", "local a = {",
    "return [1,, 2]", "return @(a) { return a; }", "function f(...) { local vargv = 1; }", "::a := 1",
    "return 1 2", "local s = @\\\"a", "return \\\"abc", "/* open", "return 0x7FFFFFFFFF", "return 1.5.5",
    "return 1e+", "local x = 08", "return 00012", "return a.b.", "static x = 1", "class A { constructor() {} constructor() {} }",
    "return delete 1", "return -", "++1", "local a; a++ ++", "return (1,)", "function f(a = 1, ...) {}",
    "function f(... , a) {}", "local f = function() : (a) { }", "return typeof", "resume", "clone",
    "return 1 instanceof", "enum E { A, B, } return E.B", "const X = -5; return X", "const S = \\\"s\\\"; return S",
    "const F = -1.5; return F", "local x = 1; x <- 2", "return ::x <- 1", "local a = [1]; delete a[0]",
    "class A { function _get(k) {} } return A", "function A::b() {}", "local t = {}; function t::f() {}; return t.f",
    "return function[1](){}", "#comment\\nreturn 1", "return 1 /* x */ + /* y */ 2", "return @\\\"x\\ny\\\"",
    "local a = 1; { local a = 2; } return a", "while (0) {} return 1", "do {} while (0) return 2",
]


class Scenes:
    """Mixed into the generator: needs r, pick, chance, fresh, lit, expr."""

    def guard(self, expr, pad="    "):
        return "%stry { p(%s); } catch (e) p(\"caught\", e);" % (pad, expr)

    def scene(self):
        kinds = [self.arith_scene, self.float_scene, self.string_scene, self.closure_scene, self.class_scene,
                 self.hook_scene, self.table_scene, self.switch_scene, self.generator_scene, self.thread_scene,
                 self.error_scene, self.delegate_scene, self.baselib_scene, self.deep_scene, self.io_scene,
                 self.misc_scene, self.compile_scene, self.precedence_scene, self.sort_scene,
                 self.class_hook_scene, self.clone_scene, self.const_scene, self.combo_scene,
                 self.control_scene, self.order_scene, self.hierarchy_scene]
        return self.pick(kinds)()

    # --- numbers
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

    # --- strings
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

    # --- functions and closures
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

    # --- classes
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

    # --- tables and delegates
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

    # --- generators and threads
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

    # --- errors and compile errors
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

    # --- default delegates and the base library with odd arguments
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

    # --- size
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
