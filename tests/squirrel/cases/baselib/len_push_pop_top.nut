// len, push, append, pop and top, in the ordinary case and in every unusual
// one: another 'this', other argument counts, empty arrays, weak references.
local a = [];
local cases = [
    @() a.push(1), @() a.append(2), @() a.len(), @() a.top(), @() a.pop(), @() a.pop(), @() a.pop(),
    @() a.top(), @() a.len(), @() a.push(), @() a.push(1, 2), @() a.len(1), @() a.pop(1),
    @() "abc".len(), @() "".len(), @() { x = 1, y = 2 }.len(), @() {}.len(),
    @() [].len.call("abc"), @() [].push.call({}, 1), @() [].pop.call([9]), @() "".len.call([1]),
    @() [].top.bindenv([5, 6])(), @() [].push.bindenv(a)(7), @() a.len(),
    @() [[1], [2]].top().len(),
];
foreach (i, c in cases) {
    try { print(i + ": " + c() + "\n"); }
    catch (e) { print(i + ": E " + e + "\n"); }
}
// what the array holds is handed out as it is: a weak reference stays one
local t = {};
local w = [t.weakref()];
print(typeof w.top() + " " + typeof w[0] + " " + typeof w.pop() + " " + w.len() + "\n");
local b = [];
for (local i = 0; i < 1000; i++) b.push(i);
while (b.len() > 10) b.pop();
print(b.len() + " " + b.top() + "\n");
// expect: 0: (null : 0x(nil))
// expect: 1: (null : 0x(nil))
// expect: 2: 2
// expect: 3: 2
// expect: 4: 2
// expect: 5: 1
// expect: 6: E empty array
// expect: 7: E top() on a empty array
// expect: 8: 0
// expect: 9: E wrong number of parameters
// expect: 10: E wrong number of parameters
// expect: 11: E wrong number of parameters
// expect: 12: E wrong number of parameters
// expect: 13: 3
// expect: 14: 0
// expect: 15: 2
// expect: 16: 0
// expect: 17: E parameter 0 has an invalid type 'string' ; expected: 'array'
// expect: 18: E parameter 0 has an invalid type 'table' ; expected: 'array'
// expect: 19: 9
// expect: 20: E parameter 0 has an invalid type 'array' ; expected: 'string'
// expect: 21: E parameter 1 has an invalid type 'array' ; expected: 'table|class|instance'
// expect: 22: E parameter 1 has an invalid type 'array' ; expected: 'table|class|instance'
// expect: 23: 0
// expect: 24: 1
// expect: weakref table weakref 0
// expect: 10 9
