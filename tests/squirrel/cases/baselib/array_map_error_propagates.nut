// An error inside the map callback reaches the caller.
[1].map(function(v) { throw "boom"; });
// expect runtime error: boom
