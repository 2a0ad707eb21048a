// Array default delegate: argument counts and types, indexes at and past the
// ends, float indexes, comparators and callbacks with the wrong arity or results.
function show(v) {
    local ty = typeof v;
    if (ty == "string") return "'" + v + "'";
    if (v == null) return "null";
    if (ty == "integer" || ty == "float" || ty == "bool") return ty + ":" + v;
    return "<" + ty + ">";
}
function run(cases) {
    foreach (i, f in cases) {
        try { print(i + " " + show(f()) + "\n"); }
        catch (e) { print(i + " E: " + e + "\n"); }
    }
}
local a = [1, 2, 3];
local cmp = @(x, y) x <=> y;
run([
 @() a.len(), @() a.len(1),
 @() a.append(4), @() a.append(), @() a.append(1, 2), @() a.push(5) == a, @() a.push(), @() a.push(1, 2), @() a.len(),
 @() a.extend([6]) == a, @() a.extend(), @() a.extend(1), @() a.extend({}), @() a.extend([], 1), @() a.extend("ab"), @() a.len(),
 @() a.pop(), @() a.pop(1), @() [].pop(), @() a.top(), @() a.top(1), @() [].top(),
 @() a.insert(0, 0) == a, @() a[0], @() a.insert(a.len(), 9), @() a.top(), @() a.insert(a.len() + 1, 9), @() a.insert(-1, 9), @() a.insert(0), @() a.insert("a", 1),
 @() a.insert(1.5, 7), @() a[1], @() a.insert(0, 1, 2),
 @() a.remove(0), @() a.remove(100), @() a.remove(-1), @() a.remove(), @() a.remove("a"), @() a.remove(1.9), @() [].remove(0), @() a.remove(0, 1),
 @() a.resize(2) == a, @() a.len(), @() a.resize(4, "f"), @() a[3], @() a.resize(), @() a.resize("a"), @() a.resize(2.5), @() a.len(), @() a.resize(2, 1, 1),
 @() [3, 1, 2].sort() == null, @() [3, 1, 2].sort(1), @() [3, 1, 2].sort(cmp, 1), @() [3, 1, 2].sort(@(x) 0), @() [3, 1, 2].sort(@(x, y) "a"),
 @() [3, 1, 2].sort(@(x, y) null), @() [3, 1, 2].sort(@(x, y) 1.5), @() [1, "a"].sort(), @() [1, 1.5, 0].sort(),
 @() [3, 1].reverse(), @() [].reverse(), @() [3].reverse(1),
 @() a.slice(), @() a.slice(0).len(), @() a.slice(-1)[0], @() a.slice(1, 0), @() a.slice(0, 10), @() a.slice(-10), @() a.slice(3), @() a.slice(2, 2).len(), @() a.slice("a"),
 @() a.slice(0, "a"), @() a.slice(0, 1, 2), @() a.slice(0.5, 1.9).len(),
 @() a.weakref().ref() == a, @() a.weakref(1), @() a.tostring().slice(0, 7), @() a.tostring(1),
 @() [1].clear(), @() [1].clear(1),
 @() a.map(@(x) x).len(), @() a.map(), @() a.map(1), @() a.map(@() 0), @() a.map(@(x, y) 0), @() a.map(@(x) 0, 1), @() [].map(@(x) 1).len(), @() a.map(print.bindenv({})),
 @() [1, 2].apply(@(x) x * 2), @() [1].apply(), @() [1].apply(@() 0), @() [1].apply(@(x, y) 0), @() [1].apply(2),
 @() [].reduce(@(p, c) p + c), @() [5].reduce(@(p, c) p + c), @() [1, 2, 3].reduce(@(p, c) p + c), @() [1].reduce(), @() [1, 2].reduce(@(p) p), @() [1, 2].reduce(1),
 @() [1, 2].reduce(@(p, c) p + c, 10), @() [1, 2].reduce(@(p, c) p + c, 10, 11),
 @() [1, 2, 3].filter(@(i, v) v > 1).len(), @() [1].filter(), @() [1].filter(@(v) 1), @() [1].filter(1), @() [1, 2].filter(@(i, v) "yes").len(), @() [1, 2].filter(@(i, v) 0).len(),
 @() [1, 2].filter(@(i, v) 0.0).len(), @() [1, 2].filter(@(i, v) null).len(),
 @() a.find(1), @() a.find(99), @() a.find(), @() a.find(1, 2), @() [1.0].find(1), @() [1].find(1.0), @() ["a"].find("a"), @() [null].find(null), @() [[]].find([]),
 @() [true].find(1), @() [0].find(false), @() [0].find(null),
 @() a.foo, @() [].call, @() [1, 2, 3][-1], @() [1][1], @() [1]["a"], @() [1][0.5],
]);
// expect: 0 integer:3
// expect: 1 E: wrong number of parameters
// expect: 2 null
// expect: 3 E: wrong number of parameters
// expect: 4 E: wrong number of parameters
// expect: 5 bool:false
// expect: 6 E: wrong number of parameters
// expect: 7 E: wrong number of parameters
// expect: 8 integer:5
// expect: 9 bool:false
// expect: 10 E: wrong number of parameters
// expect: 11 E: parameter 1 has an invalid type 'integer' ; expected: 'array'
// expect: 12 E: parameter 1 has an invalid type 'table' ; expected: 'array'
// expect: 13 E: wrong number of parameters
// expect: 14 E: parameter 1 has an invalid type 'string' ; expected: 'array'
// expect: 15 integer:6
// expect: 16 integer:6
// expect: 17 E: wrong number of parameters
// expect: 18 E: empty array
// expect: 19 integer:5
// expect: 20 E: wrong number of parameters
// expect: 21 E: top() on a empty array
// expect: 22 bool:false
// expect: 23 integer:0
// expect: 24 null
// expect: 25 integer:9
// expect: 26 E: index out of range
// expect: 27 E: index out of range
// expect: 28 E: wrong number of parameters
// expect: 29 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 30 null
// expect: 31 integer:7
// expect: 32 E: wrong number of parameters
// expect: 33 integer:0
// expect: 34 E: idx out of range
// expect: 35 E: idx out of range
// expect: 36 E: wrong number of parameters
// expect: 37 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 38 integer:1
// expect: 39 E: idx out of range
// expect: 40 E: wrong number of parameters
// expect: 41 bool:false
// expect: 42 integer:2
// expect: 43 null
// expect: 44 'f'
// expect: 45 E: wrong number of parameters
// expect: 46 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 47 null
// expect: 48 integer:2
// expect: 49 null
// expect: 50 bool:true
// expect: 51 E: parameter 1 has an invalid type 'integer' ; expected: 'function|function'
// expect: 52 null
// expect: 53 E: wrong number of parameters
// expect: 54 E: numeric value expected as return value of the compare function
// expect: 55 E: numeric value expected as return value of the compare function
// expect: 56 null
// expect: 57 E: comparison between '1' and 'a'
// expect: 58 null
// expect: 59 null
// expect: 60 null
// expect: 61 E: wrong number of parameters
// expect: 62 <array>
// expect: 63 integer:2
// expect: 64 integer:2
// expect: 65 E: wrong indexes
// expect: 66 E: slice out of range
// expect: 67 E: slice out of range
// expect: 68 E: wrong indexes
// expect: 69 integer:0
// expect: 70 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 71 E: parameter 2 has an invalid type 'string' ; expected: 'integer|float'
// expect: 72 <array>
// expect: 73 integer:1
// expect: 74 bool:true
// expect: 75 E: wrong number of parameters
// expect: 76 '(array '
// expect: 77 E: wrong number of parameters
// expect: 78 null
// expect: 79 E: wrong number of parameters
// expect: 80 integer:2
// expect: 81 E: wrong number of parameters
// expect: 82 E: parameter 1 has an invalid type 'integer' ; expected: 'function|function'
// expect: 83 E: wrong number of parameters
// expect: 84 E: wrong number of parameters
// expect: 85 E: wrong number of parameters
// expect: 86 integer:0
// expect: 7287 <array>
// expect: 88 null
// expect: 89 E: wrong number of parameters
// expect: 90 E: wrong number of parameters
// expect: 91 E: wrong number of parameters
// expect: 92 E: parameter 1 has an invalid type 'integer' ; expected: 'function|function'
// expect: 93 null
// expect: 94 integer:5
// expect: 95 integer:6
// expect: 96 E: wrong number of parameters
// expect: 97 E: wrong number of parameters
// expect: 98 E: parameter 1 has an invalid type 'integer' ; expected: 'function|function'
// expect: 99 E: wrong number of parameters
// expect: 100 E: wrong number of parameters
// expect: 101 integer:2
// expect: 102 E: wrong number of parameters
// expect: 103 E: wrong number of parameters
// expect: 104 E: parameter 1 has an invalid type 'integer' ; expected: 'function|function'
// expect: 105 integer:2
// expect: 106 integer:0
// expect: 107 integer:0
// expect: 108 integer:0
// expect: 109 null
// expect: 110 null
// expect: 111 E: wrong number of parameters
// expect: 112 E: wrong number of parameters
// expect: 113 integer:0
// expect: 114 integer:0
// expect: 115 integer:0
// expect: 116 integer:0
// expect: 117 null
// expect: 118 null
// expect: 119 null
// expect: 120 null
// expect: 121 E: the index 'foo' does not exist
// expect: 122 E: the index 'call' does not exist
// expect: 123 E: the index '-1' does not exist
// expect: 124 E: the index '1' does not exist
// expect: 125 E: the index 'a' does not exist
// expect: 126 integer:1
