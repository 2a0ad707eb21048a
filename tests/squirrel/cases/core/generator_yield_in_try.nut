// A generator may yield inside a try block: the block stays open while the
// generator is suspended and catches what is thrown after it resumes, while
// an error raised by the caller in between is not the generator's.
function g(n) {
    try { yield 1; throw "gx"; } catch (e) { yield e; }
    try {
        try { yield 2; } catch (e) { print("never\n"); }
        yield 3;
        throw "outer";
    } catch (e) { yield "caught " + e; }
    for (local i = 0; i < n; i++) {
        try { if (i == 1) throw i; yield i; } catch (e) { yield "c" + e; continue; }
    }
    yield "end";
}
try {
    foreach (k, v in g(3)) print(k + " " + v + "\n");
    local it = g(0);
    print(resume it); print(resume it); print(resume it); print("\n");
    function h() { try { yield 1; } catch (e) { print("wrong\n"); } yield 2; }
    local hi = h();
    try { resume hi; throw "after"; } catch (e) print("outside " + e + "\n");
    print(resume hi); print("\n");
    function k() { try { yield 1; throw "k"; } catch (e) { throw "re" + e; } }
    local ki = k();
    try { resume ki; resume ki; } catch (e) print("got " + e + " " + ki.getstatus() + "\n");
} catch (e) print("top " + e + "\n");
// expect: 0 1
// expect: 1 gx
// expect: 2 2
// expect: 3 3
// expect: 4 caught outer
// expect: 5 0
// expect: 6 c1
// expect: 7 2
// expect: 8 end
// expect: 1gx2
// expect: outside after
// expect: 2
// expect: got rek dead
