#!/usr/bin/env python3
"""Seeded, grammar-driven generator of test programs for the script engine.

    tools/squirrel-gen.py SEED [SIZE] > program.nut
    SQUIRREL_GEN_SCENES=tail,compound tools/squirrel-gen.py SEED ...   (scenes of those kinds only)

The same seed always gives the same program. Programs use only the base and
io libraries and print nothing that may differ between two correct
interpreters: tables are printed through their sorted keys, functions,
tables, instances and the like through their type, so any difference in
output is a difference in behaviour. Every top-level statement runs in its
own try block and a caught error prints its message, so one error does not
hide the rest of the program.
"""
import random
import sys

from squirrel_gen_scenes import Scenes

PRELUDE = r'''
// The address in the text of a container ("(table : 0x...)") differs from
// run to run: keep the type only.
function scrub(s) {
    local i = s.find(" : 0x");
    while (i != null) {
        local j = s.find(")", i);
        if (j == null) break;
        s = s.slice(0, i) + s.slice(j);
        i = s.find(" : 0x", i);
    }
    return s;
}
// Containers are shown with their values down to a few levels.
function show(x, d = 0) {
    switch (typeof x) {
    case "null": return "null";
    case "float": return x != x ? "nan" : "" + x;
    case "integer": case "bool": return "" + x;
    case "string": return "'" + scrub(x) + "'";
    case "array": {
        if (d > 3) return "[...]";
        local s = "[";
        foreach (i, v in x) s += (i ? "," : "") + (v == x ? "self" : show(v, d + 1));
        return s + "]";
    }
    case "table": {
        // the root table holds whatever libraries the interpreter registers
        if (x == getroottable()) return "<root>";
        if (d > 2) return "{...}";
        local ks = [];
        foreach (k, v in x) ks.push(k);
        ks.sort(@(a, b) (typeof a + a) <=> (typeof b + b));
        local s = "{";
        foreach (i, k in ks) s += (i ? "," : "") + show(k) + ":" + (x[k] == x ? "self" : show(x[k], d + 1));
        return s + "}";
    }
    default: return scrub("<" + typeof x + ">");
    }
}
function p(...) {
    local s = "";
    foreach (i, v in vargv) s += (i ? " " : "") + show(v);
    print(s + "\n");
}
'''

INT_EDGES = ["0", "1", "-1", "2", "7", "10", "31", "32", "255", "0x7FFFFFFF", "-2147483648",
             "0xFFFFFFFF", "0x80000000", "012", "007", "00", "'a'", "'\\n'", "'\\x41'", "100000"]
FLOAT_EDGES = ["0.0", "-0.0", "1.5", "-2.5", "0.1", "1e3", "1.5e-3", "3.0", "1e38", "1e39",
               "2147483648.0", "-2147483649.0", "0.5", "1e-45", "123.456"]
STRINGS = ['""', '"a"', '"abc"', '"Hello World"', '"  12  "', '"12"', '"-7"', '"0x1F"', '"1.5e2"',
           '"abcabc"', '"\\t\\n"', '"x\\x41y"', '@"ve""rb"', '"\\0z"', '"ABC def"', '"3.0"', '"nan"',
           '"-0.0"', '"1e40"', '"ff"', '"99999999999"']

# No "%": with a non-number operand the reference silently yields the left
# operand where we raise; it comes only between numbers (NUMOPS).
BINOPS = ["+", "-", "*", "/", "&", "|", "^", "<<", ">>", ">>>", "==", "!=", "<", "<=", ">",
          ">=", "<=>", "&&", "||"]

STRING_METHODS = [("len", 0), ("tointeger", 0), ("tointeger", 1), ("tofloat", 0), ("tostring", 0),
                  ("slice", 1), ("slice", 2), ("find", 1), ("find", 2), ("tolower", 0), ("toupper", 0),
                  ("tolower", 1), ("toupper", 2)]
NUMBER_METHODS = [("tointeger", 0), ("tofloat", 0), ("tostring", 0), ("tochar", 0)]
ARRAY_METHODS = [("len", 0), ("append", 1), ("push", 1), ("extend", 1), ("pop", 0), ("top", 0),
                 ("insert", 2), ("remove", 1), ("resize", 1), ("resize", 2), ("sort", 0), ("sort", 1),
                 ("reverse", 0), ("slice", 1), ("slice", 2), ("clear", 0), ("map", 1), ("apply", 1),
                 ("reduce", 1), ("filter", 1), ("find", 1)]
TABLE_METHODS = [("len", 0), ("rawget", 1), ("rawset", 2), ("rawdelete", 1), ("rawin", 1), ("clear", 0),
                 ("setdelegate", 1), ("getdelegate", 0)]
META = ["_add", "_sub", "_mul", "_div", "_modulo", "_unm", "_typeof", "_get", "_set", "_newslot",
        "_delslot", "_tostring", "_cmp", "_call", "_cloned", "_nexti"]


class Gen(Scenes):
    def __init__(self, seed, size):
        self.r = random.Random(seed)
        self.size = size
        self.depth = 0
        self.scopes = [[]]
        self.funcs = []
        self.classes = []
        self.counter = 0
        self.in_func = False
        self.in_loop = False
        self.in_gen = False

    # --- helpers
    def pick(self, xs):
        return self.r.choice(xs)

    def chance(self, p):
        return self.r.random() < p

    def fresh(self, prefix="v"):
        self.counter += 1
        return "%s%d" % (prefix, self.counter)

    def vars(self):
        return [v for s in self.scopes for v in s]

    # --- expressions
    def lit(self):
        k = self.r.randrange(8)
        if k < 3:
            return self.pick(INT_EDGES) if self.chance(0.4) else str(self.r.randrange(-20, 100))
        if k < 5:
            return self.pick(FLOAT_EDGES)
        if k < 7:
            return self.pick(STRINGS)
        return self.pick(["true", "false", "null"])

    def expr(self, d=0):
        if d > 3 or self.chance(0.25):
            vs = self.vars()
            if vs and self.chance(0.6):
                return self.pick(vs)
            return self.lit()
        k = self.r.randrange(26)
        e = lambda: self.expr(d + 1)
        if k < 6:
            op = self.pick(BINOPS)
            if op == "+":
                # a number on the right: adding a string to a container would
                # print a pointer, which differs between any two runs
                return "(%s + %s)" % (e(), self.pick(INT_EDGES + FLOAT_EDGES))
            if op in ("<", "<=", ">", ">=", "<=>"):
                # a literal on the right: two containers compare by address
                return "(%s %s %s)" % (e(), op, self.lit())
            return "(%s %s %s)" % (e(), op, e())
        if k == 6:
            return "(%s %s)" % (self.pick(["-", "!", "~", "typeof"]), e())
        if k == 7:
            # (the condition is never a bare name: beside an operand in a
            # temporary the reference tests that operand instead)
            return "(!!%s ? %s : %s)" % (e(), e(), e())
        if k == 8:
            return "[%s]" % ", ".join(e() for _ in range(self.r.randrange(4)))
        if k == 9:
            return "{%s}" % ", ".join("%s = %s" % (self.pick("abcxyz"), e()) for _ in range(self.r.randrange(3)))
        if k == 10:
            return "%s[%s]" % (e(), e())
        if k == 11:
            return "(%s in %s)" % (e(), e())
        if k in (12, 13, 14):
            return self.method_call(d)
        if k == 15 and self.funcs:
            f, n = self.pick(self.funcs)
            return "%s(%s)" % (f, ", ".join(e() for _ in range(max(0, n + self.r.randrange(-1, 2)))))
        if k == 16 and self.classes:
            return "%s(%s)" % (self.pick(self.classes), ", ".join(e() for _ in range(self.r.randrange(3))))
        if k == 17:
            return "(@(x) x %s %s)(%s)" % (self.pick(BINOPS), e(), e())
        if k == 18:
            return "(%s instanceof %s)" % (e(), self.pick(self.classes) if self.classes else "(class {})")
        if k == 19:
            return "clone %s" % e()
        if k == 20:
            return self.pick(["(\"print\" in getroottable())", "type(%s)" % e(), "typeof (%s).weakref()" % e(),
                              "callee() != null", "getstackinfos(1) != null", "_intsize_", "_charsize_",
                              "_floatsize_", "typeof _version_"])
        if k == 21:
            # (a literal first: the reference tests a leading comparison instead
            # of the last value when a comma expression is a condition; and in
            # a function of its own: inside a ?: branch the reference's
            # registers get mixed up and an operand beside it changes)
            return "(@() (%s, %s))()" % (self.lit(), e())
        if k == 22:
            return "(%s).%s" % (e(), self.pick(["len", "a", "x", "tostring", "foo"]))
        if k == 23:
            return "(!!%s ? %s : %s)" % (e(), e(), e())
        if k == 24:
            return "(%s).tostring()" % self.pick(INT_EDGES + FLOAT_EDGES)
        if self.chance(0.5):
            # (never by an integer zero: the reference leaves garbage there)
            num = INT_EDGES + FLOAT_EDGES
            return "(%s %% %s)" % (self.pick(num), self.pick([x for x in num if x not in ("0", "00")]))
        op = self.pick(BINOPS)
        return "(%s %s %s)" % (e(), op, self.pick(INT_EDGES + FLOAT_EDGES) if op == "+" else self.lit())

    def callback(self, arity):
        args = ["a", "b", "c"][:arity]
        body = self.pick(["a", "a * 2", "a > 1", "b <=> a" if arity > 1 else "a <=> 1", "typeof a == \"integer\"",
                          "typeof a + \"\"", "-1", "0", "1", "null", "a" + (" + b" if arity > 1 else ""),
                          "(function() { throw \"cb\"; })()"])
        return "@(%s) %s" % (", ".join(args), body)

    def method_call(self, d):
        e = lambda: self.expr(d + 1)
        kind = self.r.randrange(5)
        if kind == 0:
            m, n = self.pick(STRING_METHODS)
            recv = self.pick(STRINGS) if self.chance(0.6) else e()
        elif kind == 1:
            m, n = self.pick(NUMBER_METHODS)
            recv = "(%s)" % self.pick(INT_EDGES + FLOAT_EDGES + ["true", "false"]) if self.chance(0.6) else e()
        elif kind == 2:
            m, n = self.pick(ARRAY_METHODS)
            recv = "[%s]" % ", ".join(self.lit() for _ in range(self.r.randrange(5)))
            if self.chance(0.3):
                vs = self.vars()
                recv = self.pick(vs) if vs else recv
        elif kind == 3:
            m, n = self.pick(TABLE_METHODS)
            recv = "{a = 1, b = \"x\"}"
        else:
            m, n = self.pick([("call", 1), ("pcall", 1), ("acall", 1), ("getinfos", 0), ("bindenv", 1)])
            recv = self.callback(self.r.randrange(1, 3))
            if m == "acall":
                return "(%s).acall([this, %s])" % (recv, e())
            if m == "getinfos":
                return "(%s).getinfos().parameters.len()" % recv
            return "(%s).%s(this, %s)" % (recv, m, e())
        args = []
        for _ in range(n):
            if m in ("map", "apply", "filter", "reduce", "sort"):
                args.append(self.callback({"map": 1, "apply": 1, "filter": 2, "reduce": 2, "sort": 2}[m]))
            elif self.chance(0.7):
                args.append(self.pick(["0", "1", "2", "-1", "3", "-2", "100", "16", "8", "\"\"", "\"a\"", "\"b\""]))
            else:
                args.append(e())
        return "(%s).%s(%s)" % (recv, m, ", ".join(args))

    # --- statements
    def block(self, n, ind):
        self.scopes.append([])
        out = [self.stmt(ind) for _ in range(n)]
        self.scopes.pop()
        return "\n".join(out)

    def lvalue(self):
        # (never a loop's counter: the loop would not end)
        vs = [v for v in self.vars() if not v.startswith(("i", "n"))]
        if not vs:
            return None
        v = self.pick(vs)
        k = self.r.randrange(4)
        if k == 0:
            return "%s[%s]" % (v, self.pick(["0", "1", "\"a\"", "\"x\"", "-1"]))
        return v

    def stmt(self, ind, top=False):
        pad = "    " * ind
        self.depth += 1
        try:
            if self.depth > 4:
                return pad + "p(%s);" % self.expr()
            k = self.r.randrange(30)
            if k < 5:
                return pad + "p(%s);" % self.expr()
            if k < 8:
                name = self.fresh()
                if ind == 0:
                    s = "local %s = null;\ntry { %s = %s; } catch (e) p(\"caught\", e);" % (name, name, self.expr())
                else:
                    s = pad + "local %s = %s;" % (name, self.expr())
                self.scopes[-1].append(name)
                return s
            if k < 10:
                lv = self.lvalue()
                if lv:
                    op = self.pick(["=", "+=", "-=", "*=", "/=", "=", "++", "--"])
                    if lv.endswith("]") and self.chance(0.2):
                        op = "<-"
                    if op in ("++", "--"):
                        return pad + "p(%s%s, %s%s);" % (lv, op, op, lv)
                    rhs = self.pick(INT_EDGES + FLOAT_EDGES) if op == "+=" else self.expr()  # (see "+")
                    return pad + "p(%s %s %s);" % (lv, op, rhs)
                return pad + "p(%s);" % self.expr()
            if k == 10:
                return (pad + "if (%s) {\n%s\n%s} else {\n%s\n%s}" %
                        (self.expr(), self.block(2, ind + 1), pad, self.block(1, ind + 1), pad))
            if k == 11:
                i = self.fresh("i")
                old = self.in_loop
                self.in_loop = True
                self.scopes.append([i])
                body = self.block(2, ind + 1)
                self.scopes.pop()
                self.in_loop = old
                return pad + "for (local %s = 0; %s < %d; %s++) {\n%s\n%s}" % (i, i, self.r.randrange(4), i, body, pad)
            if k == 12:
                kk, vv = self.fresh("k"), self.fresh("e")
                old = self.in_loop
                self.in_loop = True
                self.scopes.append([kk, vv])
                coll = self.pick(["[1, \"a\", 2.5, null]", self.pick(STRINGS), "[]", self.expr()])
                body = self.block(2, ind + 1)
                self.scopes.pop()
                self.in_loop = old
                return pad + "foreach (%s, %s in %s) {\n%s\n%s}" % (kk, vv, coll, body, pad)
            if k == 13:
                c = self.fresh("n")
                old = self.in_loop
                self.in_loop = True
                body = self.block(2, ind + 1)
                self.in_loop = old
                if self.chance(0.5):
                    return pad + "local %s = 0; while (%s++ < 3) {\n%s\n%s}" % (c, c, body, pad)
                return pad + "local %s = 0; do {\n%s\n%s} while (%s++ < 2);" % (c, body, pad, c)
            if k == 14 and self.in_loop:
                return pad + self.pick(["break;", "continue;"])
            if k == 15:
                return pad + "switch (%s) {\n%s\n%s}" % (self.expr(), "\n".join(
                    pad + "case %s: %s" % (self.lit(), self.stmt(0).strip()) for _ in range(self.r.randrange(1, 4))
                ) + "\n" + pad + "default: p(\"default\");", pad)
            if k == 16:
                return pad + "try {\n%s\n%s} catch (err) { p(\"caught\", err); }" % (self.block(2, ind + 1), pad)
            if k == 17:
                return pad + "throw %s;" % self.expr()
            if k == 18 and ind == 0:
                return self.func_decl(pad)
            if k == 19 and ind == 0:
                return self.class_decl(pad)
            if k == 20 and ind == 0:
                return self.generator_stmt(pad)
            if k == 21 and ind == 0:
                return self.thread_stmt(pad)
            if k == 22 and ind == 0:
                return self.io_stmt(pad)
            if k == 23 and ind == 0:
                return self.delegate_stmt(pad)
            if k == 24 and ind == 0:
                return self.const_stmt(pad)
            if k == 25:
                return pad + "p(compilestring(%s)());" % self.pick([
                    '"return 1 + 2"', '"return vargv.len()"', '"local x = 012; return x"', '"return"',
                    '"return 1 +"', '"local a = 1, a = 2"', '"function f(a, b = 1, c) {}"', '"return ::x"',
                    '"class A { x = 1 x = 2 }"', '"base.x = 1"', '"const C = 1; C = 2;"', '"break"',
                    '"return 1e"', '"return 0x"', '"local s = @\\"a\\";return s"', '"enum E { A = 1, B } return E.B"',
                    '"return \\"\\\\z\\""', '"function(...) { return vargv; }"'])
            if k == 26:
                return pad + "p(%s);" % self.method_call(0)
            if k == 27 and ind == 0:
                return self.weakref_stmt(pad)
            if k == 28 and ind == 0:
                return self.serialize_stmt(pad)
            return pad + "p(%s);" % self.method_call(0)
        finally:
            self.depth -= 1

    def func_decl(self, pad):
        name = self.fresh("f")
        nparams = self.r.randrange(4)
        params = ["a%d" % i for i in range(nparams)]
        ndef = self.r.randrange(nparams + 1) if nparams else 0
        ps = [p if i < nparams - ndef else "%s = %s" % (p, self.lit()) for i, p in enumerate(params)]
        if ndef == 0 and self.chance(0.2):
            ps.append("...")
        self.scopes.append(list(params))
        in_loop, self.in_loop = self.in_loop, False  # (no break or continue out of the body)
        body = self.block(self.r.randrange(1, 4), 1)
        ret = "    return %s;" % self.expr()
        self.in_loop = in_loop
        self.scopes.pop()
        self.funcs.append((name, nparams))
        return "%sfunction %s(%s) {\n%s\n%s\n%s}" % (pad, name, ", ".join(ps), body, ret, pad)

    def class_decl(self, pad):
        name = self.fresh("C")
        base = self.pick(self.classes) if self.classes and self.chance(0.4) else None
        members = []
        members.append("    x = %s;" % self.lit())
        members.append("    static s = %s;" % self.lit())
        members.append("    constructor(...) { p(\"ctor %s\", vargv.len()); %s}" %
                       (name, "base.constructor(); " if base and self.chance(0.5) else ""))
        for m in self.r.sample(META, self.r.randrange(0, 5)):
            body = {
                "_add": "return %s;", "_sub": "return %s;", "_mul": "return %s;", "_div": "return %s;",
                "_modulo": "return %s;", "_typeof": "return %s;", "_tostring": "return %s;",
                "_cmp": "return %s;", "_call": "return %s;", "_get": "if (o == \"z\") return %s; throw null;",
                "_set": "p(\"set\", o, w); return %s;", "_newslot": "p(\"newslot\", o, w);",
                "_delslot": "p(\"delslot\", o);", "_unm": "return %s;", "_cloned": "p(\"cloned\");",
                "_nexti": "return o == null ? 0 : o < 2 ? o + 1 : null;",
            }[m]
            args = {"_unm": "", "_set": "o, w", "_newslot": "o, w", "_call": "o, w", "_cloned": "o"}.get(m, "o")
            if "%s" in body:
                body = body % self.pick(["o", "1", "-1", "\"s\"", "x", "null", "0.5", "[]", "this"])
            members.append("    function %s(%s) { %s }" % (m, args, body))
        if self.chance(0.3):
            members.append("    function _inherited(attr) { p(\"inherited\", typeof this, typeof attr); }")
        if self.chance(0.3):
            members.append("    function _newmember(i, v, a, s) { p(\"newmember\", i, typeof v, a, s); "
                           "this.rawset(i, v); }")
        members.append("    function m(k = 1) { return x + k; }")
        ext = " extends %s" % base if base else ""
        attr = " </ tag = %s />" % self.lit() if self.chance(0.2) else ""
        self.classes.append(name)
        inst = self.fresh("o")
        self.scopes[0].append(inst)
        use = self.pick(["p(%s.x, %s.m(), %s.s);", "p(%s + 1, %s - %s);", "p(-%s, %s.tostring() == null, typeof %s);",
                         "p(%s <=> %s, %s < 1, 1);", "p(%s.z, %s(), %s.q);", "%s.q <- 1; %s.x = 5; p(delete %s.x);",
                         "foreach (k, v in %s) p(k, v); p(%s.getclass() == null, %s instanceof %s);",
                         "p(clone %s, %s, %s == null);",
                         "local c = %s.getclass(); c.newmember(\"nm\", 1); c.rawnewmember(\"rn\", 2, null, true); p(c.nm, c.rn, typeof c.getattributes(null), %s instanceof c, %s.x);",
                         "p(%s.getclass().rawin(\"x\"), %s.rawget(\"x\"), %s.rawin(\"m\"));",
                         "p(%s.m.call(%s), %s.m.acall([%s, 5]), typeof %s.m.getinfos());"])
        use = use.replace("instanceof %s", "instanceof " + name)
        use = use % ((inst,) * use.count("%s"))
        return ("%sclass %s%s%s {\n%s\n%s}\n%slocal %s = %s();\n%stry { %s } catch (e) p(\"caught\", e);" %
                (pad, name, ext, attr, "\n".join(members), pad, pad, inst, name, pad, use))

    def generator_stmt(self, pad):
        g = self.fresh("g")
        return ("%sfunction %s(n) { for (local i = 0; i < n; i++) yield %s; return %s; }\n"
                "%slocal %s_i = %s(%d);\n"
                "%sp(typeof %s_i, %s_i.getstatus(), resume %s_i, %s_i.getstatus());\n"
                "%sforeach (x in %s(%d)) p(x);\n"
                "%stry { p(resume %s_i, resume %s_i, resume %s_i); } catch (e) p(\"caught\", e);" %
                (pad, g, self.pick(["i", "i * 2", "\"y\" + i", "null"]), self.lit(),
                 pad, g, g, self.r.randrange(3), pad, g, g, g, g, pad, g, self.r.randrange(4), pad, g, g, g))

    def thread_stmt(self, pad):
        t = self.fresh("t")
        body = self.pick(["local r = suspend(a); p(\"in\", r); r = suspend(); p(\"in2\", r); return a + 1;",
                          "return a * 2;", "throw \"thr\";", "p(::suspend(1)); return 5;",
                          "[1, 2].map(@(x) suspend(x)); return 0;"])
        return ("%slocal %s = newthread(function(a) { %s });\n"
                "%sp(%s.getstatus());\n"
                "%stry { p(%s.call(%s), %s.getstatus()); p(%s.wakeup(%s), %s.getstatus()); p(%s, %s.getstatus()); }"
                " catch (e) p(\"caught\", e, %s.getstatus());" %
                (pad, t, body, pad, t, pad, t, self.lit(), t, t, self.lit(), t,
                 self.pick(["%s.wakeup()" % t, "%s.wakeupthrow(%s)" % (t, self.lit()),
                            "%s.wakeupthrow(%s, false)" % (t, self.lit()), "%s.call()" % t]), t, t))

    def io_stmt(self, pad):
        f = self.fresh("fh")
        path = '"sqgen_%s.bin"' % f  # relative: each run has its own folder
        # (no read-only files: a write to one is an error here, while the
        # reference reports the buffered write as a success)
        mode = self.pick(['"wb+"', '"w"', '"r+"', '"a"', '"x"', '"wb"'])
        ops = [self.pick(["%s.writen(%s, 'i')" % (f, self.lit()), "%s.writen(%s, 'b')" % (f, self.lit()),
                          "%s.writen(1.5, 'f')" % f, "%s.writen(%s, 'c')" % (f, self.lit()),
                          "%s.writen(1, 's')" % f, "%s.writen(1, 'q')" % f,
                          "%s.seek(0)" % f, "%s.seek(0, 'e')" % f, "%s.seek(-1, 'c')" % f, "%s.seek(2, 'z')" % f,
                          "%s.tell()" % f, "%s.len()" % f, "%s.eos()" % f, "%s.readn('i')" % f,
                          "%s.readn('b')" % f, "%s.readn('w')" % f, "%s.readn('d')" % f, "%s.flush()" % f,
                          "%s.close()" % f, "%s.close()" % f, "%s.readblob(0)" % f])
               for _ in range(self.r.randrange(2, 7))]
        lines = ["%stry { local %s = file(%s, %s);" % (pad, f, path, mode)]
        for op in ops:
            lines.append("%s    try { p(%s); } catch (e) p(\"caught\", e);" % (pad, op))
        lines.append("%s} catch (e) p(\"caught\", e);" % pad)
        return "\n".join(lines)

    def delegate_stmt(self, pad):
        d = self.fresh("d")
        self.scopes[0].append(d)
        mm = self.pick(["_get(k) { return \"dg_\" + k; }", "_add(o) { return 42; }",
                        "_call(t, a) { return a; }", "_cmp(o) { return 1; }", "_tostring() { return \"T\"; }",
                        "_typeof() { return \"tt\"; }", "_unm() { return 9; }", "_nexti(k) { return null; }"])
        dg = "{ function %s }" % mm
        chained = self.chance(0.4)
        if chained:
            dg = "{}.setdelegate(%s)" % dg  # metamethods are looked up through the chain
        # tables without a _cmp of their own compare by address: only a direct
        # _cmp gives an order that does not change from run to run
        cmp = "%s <=> {}.setdelegate(%s.getdelegate()), " % (d, d) if mm.startswith("_cmp") and not chained else ""
        return ("%slocal %s = {a = 1}.setdelegate(%s);\n"
                "%stry { p(%s.a, %s.zz, %s + 1, %s(3), %s-%s, typeof %s, %s.getdelegate() != null); }"
                " catch (e) p(\"caught\", e);" %
                (pad, d, dg, pad, d, d, d, d, cmp, d, d, d))

    def const_stmt(self, pad):
        c = self.fresh("K")
        return self.pick([
            "%sconst %s = %s;\n%sp(%s);" % (pad, c, self.pick(INT_EDGES + FLOAT_EDGES + STRINGS), pad, c),
            "%senum %s { A, B = %s, C }\n%sp(%s.A, %s.B, %s.C);" % (pad, c, self.pick(INT_EDGES), pad, c, c, c),
            "%stry { setconsttable(%s); } catch (e) p(\"caught\", e);" % (pad, self.pick(["null", "1", "{}"])),
            "%stry { setroottable(%s); } catch (e) p(\"caught\", e);" % (pad, self.pick(["1", "[]"])),
        ])

    def weakref_stmt(self, pad):
        w = self.fresh("w")
        return ("%slocal %s = (%s).weakref();\n%sp(typeof %s, %s.ref(), typeof %s.ref());\n"
                "%slocal %s_c = [%s]; collectgarbage(); p(typeof %s_c[0]);" %
                (pad, w, self.lit(), pad, w, w, w, pad, w, "{}.weakref()", w))

    def serialize_stmt(self, pad):
        path = '"sqgen_%s.cnut"' % self.fresh("c")
        # (no default parameters: the reference loses them in the file)
        fn = self.pick(["function(a, b) { return a * b; }", "function(...) { return vargv.len(); }",
                        "@(x) x + 1", "function() { local t = {q = 1}; return t.q; }",
                        "function(s) { return s + s; }"])
        return ("%stry { writeclosuretofile(%s, %s); local lf = loadfile(%s); p(lf(3)); } catch (e) p(\"caught\", e);" %
                (pad, path, fn, path))

    def program(self):
        out = [PRELUDE]
        for _ in range(self.size):
            # half of the statements are scenes: focused fragments on one
            # area each (see squirrel_gen_scenes.py)
            s = self.scene() if self.chance(0.5) else self.stmt(0, top=True)
            if s.lstrip().startswith(("function ", "class ", "local ", "const ", "enum ")):
                out.append(s)
            else:
                out.append("try {\n%s\n} catch (e) p(\"caught\", e);" % s)
        # The marker lets tools/squirrel-reduce.py drop whole statements.
        return "\n//--\n".join(out) + "\n"


def main():
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else 0
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 25
    sys.stdout.write(Gen(seed, size).program())


if __name__ == "__main__":
    main()
