// The locals of a frame in the error report: the function's free variables
// first (in the order it captured them), then its locals, the innermost
// scope first; a foreach over a local variable shows its iterator, one over
// any other expression does not; the index without a key name is @INDEX@.
// getstackinfos() sees the same names.
local count = 3;
local label = "xy";
function walk(list) {
    local total = count + label.len();
    foreach (v in [10]) {
        foreach (i, w in list) {
            local inner = w * 2;
            foreach (c in label) {
                if (c == 'y') {
                    local names = [];
                    foreach (name, value in getstackinfos(1).locals) names.append(name);
                    names.sort();
                    print(names.reduce(@(a, b) a + " " + b) + "\n");
                    throw "stop";
                }
            }
        }
    }
}
walk([5, 6]);
// expect runtime error: stop
// expect stderr in order: LOCALS
// expect stderr in order: [count] 3
// expect stderr in order: [label] "xy"
// expect stderr in order: [c] 121
// expect stderr in order: [@INDEX@] 1
// expect stderr in order: [inner] 10
// expect stderr in order: [@ITERATOR@] 1
// expect stderr in order: [w] 5
// expect stderr in order: [i] 0
// expect stderr in order: [v] 10
// expect stderr in order: [@INDEX@] 0
// expect stderr in order: [total] 5
// expect stderr in order: [list] ARRAY
// expect stderr in order: [this] TABLE
// expect stderr in order: [label] "xy"
// expect stderr in order: [count] 3
// expect stderr in order: [vargv] ARRAY
// expect: @INDEX@ @ITERATOR@ c count i inner label list names this total v w
