// An error in _tostring during print reaches the caller.
class P { function _tostring() { throw "no text"; } }
print(P());
// expect runtime error: no text
