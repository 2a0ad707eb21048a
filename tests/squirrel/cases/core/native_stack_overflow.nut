// Script -> native -> script recursion stops with 'Native stack overflow':
// each nested run of the interpreter and each native counts one level, of a
// hundred; a metamethod entered from the interpreter counts one level only.
::depth <- 0;
function viaPcall(n) { ::depth = n; viaPcall.pcall(this, n + 1); }
try { viaPcall(0); } catch (e) { print("pcall " + e + " " + ::depth + "\n"); }
print("pcall " + ::depth + "\n");
function viaMap(n) { ::depth = n; [1].map(@(x) viaMap(n + 1)); }
try { viaMap(0); } catch (e) { print("map " + e + " " + ::depth + "\n"); }
class Loop { function _get(k) { ::depth = k; return this[k + 1]; } }
try { Loop()[0]; } catch (e) { print("get " + e + " " + ::depth + "\n"); }
class T { function _tostring() { ::depth++; return this.tostring(); } }
::depth = 0;
try { T().tostring(); } catch (e) { print("tostring " + e + " " + ::depth + "\n"); }
// expect: pcall Native stack overflow 49
// expect: pcall 49
// expect: map Native stack overflow 49
// expect: get Native stack overflow 98
// expect: tostring Native stack overflow 49
