// With debug info on when a script is compiled, the hook also sees a line
// event where each statement starts on a new line, and one at the end of
// each function; a block or loop gives way to its first statement's line.
function show(t, src, line, fn) {
    ::print(t.tochar() + " " + line + " " + (fn == null ? "-" : fn) + "\n");
}
enabledebuginfo(true);
local f = compilestring(@"local a = 1;

local b = a +
  2;
function g(x) {
  if (x > 1)
    return x;
  else {
    return -x;
  }
}
function e1() {}
function e2()
{
}
function e3()
{
;
  local x = 1;
}
for (local i = 0; i < 2; i++)
  g(i);
while (a < 3) { a++; }
local t = {
  k = 1,
  m = g(5)
};
foreach (k, v in [1, 2]) {
}
do {
  a++;
} while (a < 5)
{

  a = {}
  ;
  a = {};
  {}
  {};
}
switch (b) {
  case 3:
    b = 4;
    break;
}
try {
  throw 1;
} catch (e) {
  b = e;
}
e1(); e2(); e3();
local gen = function() { yield 1;
  yield 2; }();
resume gen;
resume gen;
return b;
", "chunk");
setdebughook(show);
print("r " + f() + "\n");
setdebughook(null);

// expect: c 1 main
// expect: l 1 main
// expect: l 3 main
// expect: l 5 main
// expect: l 12 main
// expect: l 13 main
// expect: l 16 main
// expect: l 21 main
// expect: l 22 main
// expect: c 6 g
// expect: l 6 g
// expect: l 9 g
// expect: r 9 g
// expect: l 22 main
// expect: c 6 g
// expect: l 6 g
// expect: l 9 g
// expect: r 9 g
// expect: l 23 main
// expect: l 24 main
// expect: c 6 g
// expect: l 6 g
// expect: l 7 g
// expect: r 7 g
// expect: l 27 main
// expect: l 28 main
// expect: l 31 main
// expect: l 35 main
// expect: l 37 main
// expect: l 38 main
// expect: l 39 main
// expect: l 41 main
// expect: l 43 main
// expect: l 44 main
// expect: l 46 main
// expect: l 47 main
// expect: l 49 main
// expect: l 51 main
// expect: c 12 e1
// expect: l 12 e1
// expect: l 12 e1
// expect: r 12 e1
// expect: c 14 e2
// expect: l 14 e2
// expect: l 15 e2
// expect: r 15 e2
// expect: c 18 e3
// expect: l 18 e3
// expect: l 19 e3
// expect: l 20 e3
// expect: r 20 e3
// expect: l 52 main
// expect: c 52 -
// expect: r 52 -
// expect: l 54 main
// expect: c 52 -
// expect: l 52 -
// expect: r 52 -
// expect: l 55 main
// expect: c 52 -
// expect: l 53 -
// expect: r 53 -
// expect: l 56 main
// expect: r 56 main
// expect: r 1
