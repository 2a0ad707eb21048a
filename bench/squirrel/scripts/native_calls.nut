// One million calls of a native registered by the host (native_add).
local x = 0;
for (local i = 0; i < 1000000; i++) x = native_add(x, i) & 0xFFFF;
return x;
