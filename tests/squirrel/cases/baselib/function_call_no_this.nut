// call and pcall with no arguments at all (not even 'this'): the callee
// refuses the call.
foreach (f in [@() 1, print, function(...) { return vargv.len(); }, type, @(a = 1) a]) {
    foreach (m in ["call", "pcall"]) {
        try { local r = f[m](); print(m + " " + r + "\n"); } catch (e) print(m + " E " + e + "\n");
    }
}
print((@() 1).call.getinfos().paramscheck + " " + (@() 1).pcall.getinfos().paramscheck + "\n");
// expect: call E wrong number of parameters
// expect: pcall E wrong number of parameters
// expect: call E wrong number of parameters
// expect: pcall E wrong number of parameters
// expect: call E wrong number of parameters
// expect: pcall E wrong number of parameters
// expect: call E wrong number of parameters
// expect: pcall E wrong number of parameters
// expect: call E wrong number of parameters
// expect: pcall E wrong number of parameters
// expect: -1 -1
