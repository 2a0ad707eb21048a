// The error handler runs once for each script call made with error raising
// (call, acall, thread calls, dofile) that no try block inside it catches,
// and never for calls that do not raise (pcall, callbacks, metamethods).
seterrorhandler(function(e) {
    local where = getstackinfos(2);
    ::print("handler [" + e + "] in " + (where ? where.func : "-") + "\n");
});
function thrower() { throw "boom"; }
function mid() { thrower.call(this); }
function run(label, f) {
    print(label + "\n");
    try { f(); } catch (e) { print("caught " + e + "\n"); }
}
run("call", @() thrower.call(this));
run("acall", @() thrower.acall([this]));
run("nested call", @() mid.call(this));
run("caught inside", @() (function() { try { thrower(); } catch (e) { print("inner " + e + "\n"); } }).call(this));
run("pcall", @() thrower.pcall(this));
run("pacall", @() thrower.pacall([this]));
run("direct", @() thrower());
run("sort", @() [3, 1, 2].sort(@(a, b) thrower()));
run("map", @() [1].map(@(a) thrower()));
run("metamethod", @() (class { function _get(k) { ::thrower(); } })().x);
run("constructor", @() (class { constructor() { thrower(); } })());
run("generator", function() { local g = (function() { yield 1; thrower(); })(); resume g; resume g; });
run("thread call", @() newthread(thrower).call());
run("thread wakeup", function() { local t = newthread(function() { suspend(1); thrower(); }); t.call(); t.wakeup(); });
run("wrong arguments", @() (function(a, b) {}).call(this));
run("dofile", @() dofile("handler_reports_per_call.inc"));
// expect: call
// expect: handler [boom] in thrower
// expect: caught boom
// expect: acall
// expect: handler [boom] in thrower
// expect: caught boom
// expect: nested call
// expect: handler [boom] in thrower
// expect: handler [boom] in mid
// expect: caught boom
// expect: caught inside
// expect: inner boom
// expect: pcall
// expect: caught boom
// expect: pacall
// expect: caught boom
// expect: direct
// expect: caught boom
// expect: sort
// expect: caught boom
// expect: map
// expect: caught boom
// expect: metamethod
// expect: caught boom
// expect: constructor
// expect: caught boom
// expect: generator
// expect: caught boom
// expect: thread call
// expect: handler [boom] in thrower
// expect: caught boom
// expect: thread wakeup
// expect: handler [boom] in thrower
// expect: caught boom
// expect: wrong arguments
// expect: caught wrong number of parameters
// expect: dofile
// expect: handler [in dofile] in main
// expect: caught in dofile
