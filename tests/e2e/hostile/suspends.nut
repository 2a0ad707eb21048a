// suspend() in the entry function: nothing ever resumes it.
function cpu_dump(d, s, t) { suspend(1); cpu_read(d, 0x10000000, s); }
