// Runtime error texts that quote values: compare errors cut each at 50 characters.
foreach (x in [1e38, 0.1, 1.5, -0.0, 123456789.0, 1e-10, 3]) {
  try { x < {}; } catch (e) print(e + "\n");
  try { {}[x]; } catch (e) print(e + "\n");
  try { x.foo(); } catch (e) print(e + "\n");
  try { [][x]; } catch (e) print(e + "\n");
  try { x(); } catch (e) print(e + "\n");
}
try { "abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnop" < 1; } catch (e) print(e + "\n");
try { {}["abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnop"]; } catch (e) print(e + "\n");
try { {}[true]; } catch (e) print(e + "\n");
try { {}[null]; } catch (e) print(e + "\n");
try { {}[[]]; } catch (e) print(e + "\n");
// expect: comparison between '9.9999996802857e+37' and 'table'
// expect: the index 'foo' does not exist
// expect: the index '9.9999996802857e+37' does not exist
// expect: attempt to call 'float'
// expect: comparison between '0.10000000149012' and 'table'
// expect: the index 'foo' does not exist
// expect: the index '0.10000000149012' does not exist
// expect: attempt to call 'float'
// expect: comparison between '1.5' and 'table'
// expect: the index 'foo' does not exist
// expect: the index '1.5' does not exist
// expect: attempt to call 'float'
// expect: comparison between '-0' and 'table'
// expect: the index 'foo' does not exist
// expect: the index '-0' does not exist
// expect: attempt to call 'float'
// expect: comparison between '123456792' and 'table'
// expect: the index 'foo' does not exist
// expect: the index '123456792' does not exist
// expect: attempt to call 'float'
// expect: comparison between '1.0000000133514e-10' and 'table'
// expect: the index 'foo' does not exist
// expect: the index '1.0000000133514e-10' does not exist
// expect: attempt to call 'float'
// expect: comparison between '3' and 'table'
// expect: the index 'foo' does not exist
// expect: the index '3' does not exist
// expect: attempt to call 'integer'
// expect: comparison between 'abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmn' and '1'
