// A table that grows until the engine's memory runs out.
function cpu_dump(d, s, t) {
    local grown = {};
    for (local i = 0; ; i++) grown[i] <- "value " + i;
}
