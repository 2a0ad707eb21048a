// writen on stdout interleaves with print in order.
print("a");
stdout.writen('b', 'b');
print("c\n");
// expect: abc
