// type() ignores _typeof; typeof uses it.
class K { function _typeof() { return "k"; } }
print(type(K()) + " " + typeof K() + " " + type(@() 0) + " " + type(stdout) + "\n");
// expect: instance k function instance
