// Generators in every state: getstatus and resume before, during, after and
// on a failed run, a generator resuming itself, resume of what is no generator.
function show(v) {
    local ty = typeof v;
    if (ty == "string") return "'" + v + "'";
    if (v == null) return "null";
    if (ty == "integer" || ty == "float" || ty == "bool") return ty + ":" + v;
    return "<" + ty + ">";
}
function run(cases) {
    foreach (i, f in cases) {
        try { print(i + " " + show(f()) + "\n"); }
        catch (e) { print(i + " E: " + e + "\n"); }
    }
}
local g;
function gf() { yield 1; return 5; }
run([
 @() (g = gf()).getstatus(), @() resume g, @() g.getstatus(), @() resume g, @() g.getstatus(), @() resume g,
 @() (function() { local g2; g2 = (function() { yield g2.getstatus(); })(); return resume g2; })(),
 @() (function() { local g2; g2 = (function() { yield resume g2; })(); return resume g2; })(),
 @() (function() { local g3 = (function() { throw "in gen"; yield 1; })(); try { resume g3; } catch (e) {} return g3.getstatus(); })(),
 @() (function() { local g4 = (function() { yield 1; })(); return typeof g4; })(),
 @() resume 5, @() resume null, @() resume (@() 1),
 @() (function() { local g5 = (function(a, b = 2) { yield a + b; })(1); return resume g5; })(),
 @() (function() { local g6 = (function(...) { yield vargv.len(); })(1, 2); return resume g6; })(),
 @() (function() { local g8 = (function() { foreach (i in [1, 2]) yield i; })(); local s = 0; foreach (v in g8) s += v; return s; })(),
 @() (function() { local g9 = (function() { yield 1; })(); foreach (v in g9) {} return g9.getstatus(); })(),
]);
// expect: 0 'suspended'
// expect: 1 integer:1
// expect: 2 'suspended'
// expect: 3 integer:5
// expect: 4 'dead'
// expect: 5 E: resuming dead generator
// expect: 6 'running'
// expect: 7 E: resuming active generator
// expect: 8 'dead'
// expect: 9 'generator'
// expect: 10 E: trying to resume a 'integer',only genenerator can be resumed
// expect: 11 E: trying to resume a 'null',only genenerator can be resumed
// expect: 12 E: trying to resume a 'function',only genenerator can be resumed
// expect: 13 integer:3
// expect: 14 integer:2
// expect: 15 integer:3
// expect: 16 'dead'
