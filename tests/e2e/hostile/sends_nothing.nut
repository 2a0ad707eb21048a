// A save write that sends nothing at all.
function save_write(d, s, t) {}
