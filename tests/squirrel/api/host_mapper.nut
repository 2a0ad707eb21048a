// Mapper-shaped script for the embedding test: reads through a native into
// the host's buffer and reports through print.
function cpu_dump(d, size, size2) {
    local addr = 0x10000000;
    for (local done = 0; done < size; done += 4) {
        cpu_read(d, addr, 4);
        addr += 4;
    }
    print("dumped " + size + " " + size2);
}
function bad_call(d, size, size2) {
    cpu_read(d, "not a number", 4);
}
function throws(d, size, size2) {
    throw "script failure";
}
