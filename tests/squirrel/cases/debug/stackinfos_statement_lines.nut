// A frame's line is that of the statement it is in, however many lines the
// statement spans; code compiled out of order (a for loop's increment, a
// do-while condition) has the line of the statement compiled before it.
function w() { return getstackinfos(2).line; }
local r = [];
local a = 1 +
  w();
local b = [
  w()];
local d = 0; d =
  w();
local obj = { m = function(x) { return getstackinfos(2).line; } };
local j = obj
  .m(
  1);
local n = w(); local o =
 w();
r.push(a - 1 + " " + b[0] + " " + d + " " + j + " " + n + " " + o);
function inc() { r.push("inc@" + getstackinfos(2).line); return 1; }
for (local i = 0; i < 2; i += inc()) {
  local x = 1;

  local y = 2;
}
local k = 0;
do {
  k++;
  local z = 3;
} while (k < 2 && r.push("cond@" + w()) == null);
local m = 0;
while (m++ < 1 &&
   r.push("wcond@" + w()) == null) {
  local q = 1;
}
local t = { a = 1,
  b = w(), c = w()
};
r.push("table@" + t.b + "," + t.c);
r.push(
"last@" + w());
foreach (x in r) print(x + "\n");
try {
  local e = t.a +
    t.missing;
} catch (e) {
  print(e + " at " + getstackinfos(1).line + "\n");
}
// expect: 6 8 10 13 16 16
// expect: inc@23
// expect: inc@23
// expect: cond@28
// expect: wcond@31
// expect: table@35,35
// expect: last@39
// expect: the index 'missing' does not exist at 46
