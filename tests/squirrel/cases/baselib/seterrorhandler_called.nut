// seterrorhandler installs a script handler for uncaught errors; errors
// caught by try do not reach it.
seterrorhandler(function(e) { print("handler: " + e + "\n"); });
try { throw "caught"; } catch (e) { print("try: " + e + "\n"); }
throw "uncaught";
// expect: try: caught
// expect: handler: uncaught
// expect exit status: 1
