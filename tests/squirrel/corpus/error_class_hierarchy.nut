// exception class hierarchy, rethrow, cleanup via closures, error values of every type
class Error { msg = ""; cause = null; constructor(m, c = null) { msg = m; cause = c; } function _tostring() { return typeof this + "(" + msg + ")" + (cause ? " <- " + cause : ""); } function _typeof() { return "Error"; } }
class IOError extends Error { function _typeof() { return "IOError"; } }
class ParseError extends Error { line = 0; constructor(m, l) { base.constructor(m); line = l; } function _typeof() { return "ParseError"; } }
function withCleanup(body, cleanup) { local err = null, res = null; try { res = body(); } catch (e) { err = e; } cleanup(); if (err != null) throw err; return res; }
function parse(s, line) { if (s == "") throw ParseError("empty", line); if (s[0] == '!') throw "plain string error"; return s.len(); }
local log = [];
foreach (i, input in ["abc", "", "!x", "defg"]) {
  try { local r = withCleanup(@() parse(input, i + 1), function() { log.push("cleanup" + i); }); print("parsed " + r + "\n"); }
  catch (e) {
    if (e instanceof ParseError) print("ParseError line " + e.line + ": " + e + "\n");
    else if (e instanceof Error) print("Error: " + e + "\n");
    else print("other (" + typeof e + "): " + e + "\n");
  }
}
print(log.len() + " " + log.top() + "\n");
try { try { throw IOError("disk"); } catch (e) { throw Error("wrapped", e); } } catch (e) { print(e + " | cause is IOError: " + (e.cause instanceof IOError) + "\n"); }
foreach (v in [1, 2.5, true, null, "s", [1, 2], { k = 1 }, @() 1, Error("x")]) { try { throw v; } catch (e) { print(typeof e + " " + (e == v) + "\n"); } }
function depth(n) { try { if (n == 0) throw Error("bottom"); return depth(n - 1); } catch (e) { e.msg += "<" + n; throw e; } }
try { depth(4); } catch (e) { print(e + "\n"); }
local counted = 0; function retry(times, f) { for (local i = 1; i <= times; i++) { try { return f(i); } catch (e) { counted++; if (i == times) throw "gave up after " + i + ": " + e; } } }
print(retry(5, function(n) { if (n < 3) throw "fail" + n; return "ok on " + n; }) + " " + counted + "\n");
try { retry(2, @(n) 1 / 0); } catch (e) { print(e + "\n"); }
