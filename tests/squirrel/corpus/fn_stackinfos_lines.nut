function where() { local si = getstackinfos(2); return si.func + ":" + si.line; }
function log(msg) { print(where() + " " + msg + "\n"); }
log("simple");
log(
  "multi-line args"
);
log("a" +
    "b");
local t = {
  f = function() { log("in table fn"); },
  g = function() {
    return where();
  }
};
t.f(); print(t.g() + "\n");
local x = [1, 2,
  where(),
  4];
print(x[2] + "\n");
if (true &&
    where() != null) log("cond");
for (local i = 0;
     i < 1;
     i++) log("loop");
local r = (function() {
  return where();
})();
print(r + "\n");
class C {
  constructor() {
    log("ctor");
  }
  function m() { return where(); }
}
C(); print(C().m() + "\n");
local v = 1 +
  2 +
  t.g().len();
print(v + "\n");
try {
  throw "x";
} catch (e) {
  log("catch");
}
local vs = @"verbatim
spans
lines";
log("after verbatim");
/* comment
   spanning */ log("after comment");
switch (1) {
  case 1:
    log("case");
    break;
}
local g = function() {
  yield where();
  yield where();
}();
print(resume g + " " + resume g + "\n");
log(
  where()
);
function deep() {
  return getstackinfos(1).line;
}
print(deep() + " " + deep(
) + "\n");
