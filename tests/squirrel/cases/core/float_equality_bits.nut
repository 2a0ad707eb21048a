// == on two floats compares their bits, and so does ordering first: floats
// with different bits are never equal (0.0 <=> -0.0 is 1); int/float mixes
// convert to float.
local z = 0.0, nz = -0.0, nan = 0.0 / 0.0;
print((z == nz) + " " + (z != nz) + " " + (nan == nan) + "\n");
print((z <= nz) + " " + (z >= nz) + " " + (z <=> nz) + "\n");
print((0 == nz) + " " + (16777217 == 16777216.0) + "\n");
local t = {};
t[z] <- "plus"; t[nz] <- "minus";
print(t.len() + " " + t[0.0] + " " + t[-0.0] + "\n");
// expect: false true true
// expect: false true 1
// expect: true true
// expect: 2 plus minus
