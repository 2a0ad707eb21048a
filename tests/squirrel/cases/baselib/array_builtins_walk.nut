// Every array method and array(), with argument errors and edge values.
function t(n, f) { try { local r = f(); print(n + " " + (r == null ? "null" : typeof r == "array" ? "[" + r.len() + ":" + (r.len() ? (r[0] == null ? "null" : r[0]) : "") + "]" : typeof r == "table" ? "table" : r) + "\n"); } catch (e) print(n + " E: " + e + "\n"); }
local cases = [
 @() [].pop(), @() [].top(), @() [1,2].pop(), @() [1].top(), @() [1,2,3].remove(5), @() [1,2,3].remove(-1), @() [1,2,3].remove(1.5), @() [1,2].remove("a"),
 @() [1].insert(5, 1), @() [1].insert(-1, 1), @() [1].insert(1, 2), @() [1].insert(0.5, 9), @() [1].insert("a", 1),
 @() [1].resize(3, "x"), @() [1, 2, 3].resize(1), @() [1].resize(2.5), @() [1].resize("a"),
 @() [1,2,3].slice(-1), @() [1,2,3].slice(1, -1), @() [1,2,3].slice(2, 1), @() [1,2,3].slice(0, 5), @() [1,2,3].slice(5), @() [1,2,3].slice(-5),
 @() [1,2].extend(3), @() [1,2].extend([3]), @() [1].append(), @() [1].push(1, 2),
 @() [3,1,2].sort(@(a, b) a <=> b), @() [3,1,2].sort(@(a, b) 1.5), @() [3,1,2].sort(@(a, b) "x"), @() [3,1,2].sort(@(a) 0), @() [3,1,2].sort(1),
 @() [1,2].map(@(x) x * 2), @() [1,2].map(@() 1), @() [1,2].map(@(a, b) b), @() [1,2].map(1), @() [1,2].apply(@(x) x + 1), @() [1,2].apply(@(a, b) 0),
 @() [1,2,3].reduce(@(a, b) a + b), @() [].reduce(@(a, b) a + b), @() [1].reduce(@(a, b) a + b), @() [1,2].reduce(@(a) a),
 @() [1,2,3].filter(@(i, v) v > 1), @() [1,2,3].filter(@(v) v > 1), @() [1,2].filter(@(i, v) null),
 @() [1,2,3].find(2), @() [1,2,3].find(5), @() [1, 2.0].find(2), @() ["a"].find("a"), @() [null].find(null), @() [].find(1),
 @() [1,2].reverse(), @() [].reverse(), @() [1].clear(), @() [1,2].len(), @() [1].tostring() == null, @() [1].weakref() != null,
 @() array(3), @() array(2, "x"), @() array(0), @() array(1.5), @() array("a"),
 @() [1,2,3][1.9], @() [1][-1], @() [1]["len"] != null, @() ("len" in [1]), @() (0 in [1]), @() (-1 in [1]),
 @() [1] + [2], @() clone [1, [2]], @() [1] == [1], @() [1,2,3].slice(1.5, 2.5), @() [3, "a", 1].sort(), @() [null, 1, "a", 2.5, true].sort(),
];
foreach (i, c in cases) t(i, c);
// expect: 0 E: empty array
// expect: 1 E: top() on a empty array
// expect: 2 2
// expect: 3 1
// expect: 4 E: idx out of range
// expect: 5 E: idx out of range
// expect: 6 2
// expect: 7 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 8 E: index out of range
// expect: 9 E: index out of range
// expect: 10 null
// expect: 11 null
// expect: 12 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 13 null
// expect: 14 null
// expect: 15 null
// expect: 16 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 17 [1:3]
// expect: 18 [1:2]
// expect: 19 E: wrong indexes
// expect: 20 E: slice out of range
// expect: 21 E: wrong indexes
// expect: 22 E: slice out of range
// expect: 23 E: parameter 1 has an invalid type 'integer' ; expected: 'array'
// expect: 24 null
// expect: 25 E: wrong number of parameters
// expect: 26 E: wrong number of parameters
// expect: 27 null
// expect: 28 null
// expect: 29 E: numeric value expected as return value of the compare function
// expect: 30 E: wrong number of parameters
// expect: 31 E: parameter 1 has an invalid type 'integer' ; expected: 'function|function'
// expect: 32 [2:2]
// expect: 33 E: wrong number of parameters
// expect: 34 E: wrong number of parameters
// expect: 35 E: parameter 1 has an invalid type 'integer' ; expected: 'function|function'
// expect: 36 null
// expect: 37 E: wrong number of parameters
// expect: 38 6
// expect: 39 null
// expect: 40 1
// expect: 41 E: wrong number of parameters
// expect: 42 [2:2]
// expect: 43 E: wrong number of parameters
// expect: 44 [0:]
// expect: 45 1
// expect: 46 null
// expect: 47 1
// expect: 48 0
// expect: 49 0
// expect: 50 null
// expect: 51 null
// expect: 52 null
// expect: 53 null
// expect: 54 2
// expect: 55 false
// expect: 56 true
// expect: 57 [3:null]
// expect: 58 [2:x]
// expect: 59 [0:]
// expect: 60 [1:null]
// expect: 61 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 62 2
// expect: 63 E: the index '-1' does not exist
// expect: 64 true
// expect: 65 false
// expect: 66 true
// expect: 67 false
// expect: 68 E: arith op + on between 'array' and 'array'
// expect: 69 [2:1]
// expect: 70 false
// expect: 71 [1:2]
// expect: 72 E: comparison between 'a' and '1'
// expect: 73 E: comparison between 'a' and 'bool'
