// Out of registers is reported where the lexer stands: a name is passed
// before its register is taken, so the error is on the next token's line.
function f(...) {}
f(x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x,
  x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x,
  x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x,
  x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x,
  x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x,
  x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x,
  x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x,
  x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x,
  x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x,
  x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x,
  x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x,
  x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
, x
);
// expect: Error [internal compiler error: too many locals]
// expect exit status: 1
// expect stderr: registers_args_per_line.nut line = (29) column = (2) : error internal compiler error: too many locals
