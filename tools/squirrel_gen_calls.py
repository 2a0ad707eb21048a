"""Scenes on calls for tools/squirrel-gen.py: recursion deep enough to grow
the stack (plain, mutual, with a try block in each frame, over long lists,
inside metamethods), which `return f(...)` replaces its caller's frame (seen
through getstackinfos), the identity of weak references, and compound
assignments of every operator on every kind of target. See
squirrel_gen_scenes.py.

Avoided: an integer %= zero on a local or an outer variable (the reference
silently keeps the left operand there; on a field or an element it raises),
and metamethod recursion near the depth where the reference's stack stops
it: about 250 frames on the main thread, far less on a thread's, and past
that as deep as the calls before went (here up to a half more).
"""

from squirrel_gen_values import FLOATS, INT32, MINUS_ONE, MIN_INT, STRS

# Where the probe reports from: every frame above it, with its line.
WHERE = ('function %s() { local s = "", i = 2; while (true) { local si = getstackinfos(i); '
         'if (!si) break; s += si.func + ":" + si.line + " "; i++; } return s; }')

COMPOUND_OPS = ["+=", "-=", "*=", "/=", "%="]


class CallScenes:
    """Mixed into the generator with Scenes (which gives guard)."""

    def recursion_scene(self):
        f = self.fresh("rf")
        depth = self.pick([100, 1000, 20000, 100000])
        k = self.r.randrange(6)
        if k == 0:
            return ("// plain recursion, %d deep\nfunction %s(n) { return n == 0 ? 0 : 1 + %s(n - 1); }\n%s"
                    % (depth, f, f, self.guard("%s(%d)" % (f, depth), "")))
        if k == 1:
            return ("// mutual recursion\nfunction %s_a(n) { return n <= 0 ? \"a\" : %s_b(n - 1) + \"\"; }\n"
                    "function %s_b(n) { local r = %s_a(n - %d); return r; }\n%s"
                    % (f, f, f, f, self.pick([1, 2]), self.guard("%s_a(%d)" % (f, depth), "")))
        if k == 2:
            thrower = self.pick(["throw 0;", "return 0;", "throw \"x\";"])
            rethrow = self.pick(["throw typeof e == \"integer\" ? e + 1 : e;", "return -1;", "throw e;"])
            return ("// a try block in each frame\nfunction %s(n) { if (n == 0) %s\n"
                    "  try { return 1 + %s(n - 1); } catch (e) { %s } }\n%s"
                    % (f, thrower, f, rethrow, self.guard("%s(%d)" % (f, depth), "")))
        if k == 3:
            n = self.pick([10, 3000, 30000])
            return ("// recursive walk of a list\nlocal %s_l = null; for (local i = 0; i < %d; i++) %s_l = {v = i %% 7, next = %s_l};\n"
                    "function %s(node) { return node == null ? 0 : node.v + %s(node.next); }\n"
                    "function %s_len(node) { if (node == null) return 0; local c = %s_len(node.next); return c + 1; }\n%s"
                    % (f, n, f, f, f, f, f, f, self.guard("%s(%s_l), %s_len(%s_l)" % (f, f, f, f), "")))
        if k == 4:
            # well inside the stack a metamethod may use, or past any stack
            # the other scenes' recursion may have grown
            d = self.pick([5, 40, 300000])
            mm = self.pick(["_get(k) { return ::%s(k); }" % f, "_add(k) { return ::%s(k); }" % f,
                            "_call(t, k) { return ::%s(k); }" % f, "_tostring() { return \"\" + ::%s(%d); }" % (f, d)])
            use = {"_get": "%s_o[%d]", "_add": "%s_o + %d", "_cal": "%s_o(%d)", "_tos": "%s_o.tostring() + %d"}[mm[:4]]
            return ("// recursion in a metamethod\nfunction %s(n) { return n == 0 ? 0 : 1 + %s(n - 1); }\n"
                    "local %s_o = class { function %s }();\n%s"
                    % (f, f, f, mm, self.guard(use % (f, d), "")))
        return ("// recursion through a generator and a class\nfunction %s(n) { if (n > 0) yield %s(n - 1); yield n; }\n"
                "class %s_C { d = 0; constructor(n) { d = n == 0 ? 0 : %s_C(n - 1).d + 1; } }\n%s\n%s"
                % (f, f, f, f, self.guard("typeof %s(3), resume %s(%d)" % (f, f, self.pick([1, 50, 500])), ""),
                   self.guard("%s_C(%d).d" % (f, self.pick([10, 300, 3000])), "")))

    def tail_scene(self):
        """`return f()` in every position, the frames above the callee shown."""
        w, pr = self.fresh("where"), self.fresh("probe")
        lines = ["// tail positions", WHERE % w,
                 "function %s(...) { ::%s_seen <- %s(); return vargv.len(); }" % (pr, pr, w)]
        forms = [
            "function %%s() { return %s(); }" % pr,
            "function %%s() { local q = %s; return q(1); }" % pr,
            "function %%s() { local x; return x = %s(); }" % pr,
            "function %%s() { try { return %s(); } catch (e) {} }" % pr,
            "function %%s() { try {} catch (e) {} return %s(2); }" % pr,
            "function %%s() { return (%s()); }" % pr,
            "function %%s() { return 1, %s(); }" % pr,
            "function %%s() { return true && %s(); }" % pr,
            "function %%s() { return null || %s(); }" % pr,
            "function %%s() { return %s() + 0; }" % pr,
            "function %%s() { return ::%s(); }" % pr,
            "function %%s() { return {f = %s}.f(); }" % pr,
            "function %%s() { return (@() %s())(); }" % pr,
            "function %%s() { local t = 1; return t ? %s() : %s(1); }" % (pr, pr),
            "function %%s() { return [%s][0](); }" % pr,
            "function %%s() { return %s.call(this); }" % pr,
            "function %%s() { return %s.acall([this, 1]); }" % pr,
        ]
        names = []
        for form in self.r.sample(forms, self.r.randrange(3, 7)):
            n = self.fresh("tf")
            names.append(n)
            lines.append(form % n)
        for n in names:
            lines.append(self.guard("%s(), ::%s_seen" % (n, pr), ""))
        g = self.fresh("tg")
        lines.append("function %s(a) { yield a; return %s(a); }" % (g, pr))
        lines.append(self.guard("(function() { local g = %s(1); resume g; return [resume g, ::%s_seen, g.getstatus()]; })()"
                                % (g, pr), ""))
        c = self.fresh("TC")
        lines.append("class %s { v = 1; constructor() { v = 2; return %s(); } }" % (c, pr))
        lines.append(self.guard("typeof %s(), %s().v, ::%s_seen" % (c, c, pr), ""))
        lines.append(self.guard("compilestring(\"return %s();\", \"chunk\")(), ::%s_seen" % (pr, pr), ""))
        lines.append(self.guard("compilestring(\"local f = function() { return %s(); }; return f();\")(), ::%s_seen"
                                % (pr, pr), ""))
        if self.chance(0.5):
            # the depth limit: tail calls do not grow the stack
            t = self.fresh("tl")
            lines.append("function %s(n, acc) { if (n == 0) return acc; return %s(n - 1, acc + 1); }" % (t, t))
            lines.append(self.guard("%s(%d, 0)" % (t, self.pick([100, 200000, 2000000])), ""))
        return "\n".join(lines)

    def weakref_identity_scene(self):
        w = self.fresh("wr")
        obj = self.pick(["{}", "[1, 2]", "class {}", "(class {})()", "@(x) x", "print", "\"wstr\"",
                         "(function() { yield 1; })()", "newthread(@() 1)", "{a = {}}.a"])
        lines = ["// weak reference identity",
                 "local %s_o = %s, %s_1 = %s_o.weakref(), %s_2 = %s_o.weakref();" % (w, obj, w, w, w, w)]
        lines.append(self.guard("%s_1 == %s_2, typeof %s_1, %s_1.ref() == %s_o" % (w, w, w, w, w), ""))
        lines.append("local %s_t = {}; %s_t[%s_1] <- 1; %s_t[%s_2] <- 2;" % (w, w, w, w, w))
        lines.append(self.guard("%s_t.len(), %s_t[%s_1], %s_2 in %s_t" % (w, w, w, w, w), ""))
        lines.append(self.guard("%s_1.weakref() == %s_1.weakref(), %s_1.weakref() == %s_1, %s_1.weakref().ref() == %s_1"
                                % ((w,) * 6), ""))
        lines.append("collectgarbage();")
        lines.append(self.guard("%s_o.weakref() == %s_1, [%s_1].find(%s_2)" % (w, w, w, w), ""))
        lines.append("local %s_d = (%s).weakref(); collectgarbage();" % (w, self.pick(["{}", "[]", "@() 0"])))
        lines.append(self.guard("%s_d.ref(), {}.weakref() == %s_d" % (w, w), ""))
        v = self.pick(INT32[:6] + FLOATS[:3] + ["true", "null"])
        lines.append(self.guard("typeof (%s).weakref(), (%s).weakref() == (%s)" % (v, v, v), ""))
        return "\n".join(lines)

    def compound_scene(self):
        """Every compound operator on one kind of target."""
        c = self.fresh("ca")
        kind = self.r.randrange(9)
        init = self.pick(["7", "-7", "2.5", "0", "\"s\"", "null", "[]", "0x7FFFFFFF", "-2147483648"])
        setup, target, field_like = {
            0: ("local %s = %s;" % (c, init), c, False),
            1: ("local %s_t = {v = %s};" % (c, init), "%s_t.v" % c, True),
            2: ("local %s_a = [%s];" % (c, init), "%s_a[0]" % c, True),
            3: ("::%s <- %s;" % (c, init), "::%s" % c, True),
            4: ("local %s_i = class { v = %s; }();" % (c, init), "%s_i.v" % c, True),
            5: ("local %s_k = class { static v = %s; };" % (c, init), "%s_k.v" % c, True),
            6: ("local %s_m = class { s = {v = %s}; function _get(k) { return s[k]; } function _set(k, x) { s[k] = x; } }();"
                % (c, init), "%s_m.v" % c, True),
            7: ("local %s_x = %s; local %s_f = function() { return %s_x; };" % (c, init, c, c), "%s_x" % c, False),
            8: ("local %s_s = \"abc\";" % c, "%s_s[0]" % c, True),
        }[kind]
        lines = ["// compound assignments", setup]
        numeric = init not in ("\"s\"", "null", "[]")
        if kind == 7:
            # through a closure: the target is the closure's outer variable
            body = []
            for _ in range(self.r.randrange(3, 7)):
                op, rhs = self.compound_rhs(False, numeric)
                body.append(self.guard("%s %s %s" % (target, op, rhs)))
            lines.append("(function() {\n%s\n})();" % "\n".join(body))
            lines.append(self.guard("%s_f()" % c, ""))
            return "\n".join(lines)
        for _ in range(self.r.randrange(3, 8)):
            op, rhs = self.compound_rhs(field_like, numeric or field_like)
            lines.append(self.guard(self.pick(["%s %s %s", "(%s %s %s) + 0"]) % (target, op, rhs), ""))
            if self.chance(0.3):
                lines.append(self.guard(self.pick(["%s++", "--%s", "%s--", "++%s"]) % target, ""))
        lines.append(self.guard(target, ""))
        return "\n".join(lines)

    def compound_rhs(self, field_like, numeric):
        """An operator and its operand. On a local or outer variable %= takes
        numbers only, and += then adds numbers only so that the variable stays
        one: there the reference keeps the left operand of % silently when it
        is no number or the divisor is an integer zero."""
        ops = COMPOUND_OPS if numeric else COMPOUND_OPS[:-1]
        op = self.pick(ops)
        rhs = self.pick(INT32 + FLOATS[:8] + STRS[:4] + ["null", "[]", "true"])
        if op == "+=" and (self.chance(0.5) or not field_like):
            rhs = self.pick(INT32 + FLOATS[:8])
        # (the smallest integer over -1 wraps differently)
        if op in ("/=", "%=") and rhs in MINUS_ONE + MIN_INT:
            rhs = "3"
        if op == "%=" and not field_like and (rhs in ("0", "0x0") or rhs not in INT32 + FLOATS):
            rhs = "5"
        return op, rhs
