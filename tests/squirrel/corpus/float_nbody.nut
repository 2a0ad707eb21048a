local PI = 3.141592653589793, SOLAR_MASS = 4 * PI * PI, DAYS = 365.24;
function body(x, y, z, vx, vy, vz, m) { return { x = x, y = y, z = z, vx = vx * DAYS, vy = vy * DAYS, vz = vz * DAYS, m = m * SOLAR_MASS }; }
local bodies = [
  body(0, 0, 0, 0, 0, 0, 1),
  body(4.84143144246472090e+00, -1.16032004402742839e+00, -1.03622044471123109e-01, 1.66007664274403694e-03, 7.69901118419740425e-03, -6.90460016972063023e-05, 9.54791938424326609e-04),
  body(8.34336671824457987e+00, 4.12479856412430479e+00, -4.03523417114321381e-01, -2.76742510726862411e-03, 4.99852801234917238e-03, 2.30417297573763929e-05, 2.85885980666130812e-04),
  body(1.28943695621391310e+01, -1.51111514016986312e+01, -2.23307578892655734e-01, 2.96460137564761618e-03, 2.37847173959480950e-03, -2.96589568540237556e-05, 4.36624404335156298e-05),
  body(1.53796971148509165e+01, -2.59193146099879641e+01, 1.79258772950371181e-01, 2.68067772490389322e-03, 1.62824170038242295e-03, -9.51592254519715870e-05, 5.15138902046611451e-05)];
function sqrt_(x) { if (x <= 0) return 0.0; local g = x > 1 ? x / 2 : 1.0; for (local i = 0; i < 30; i++) g = 0.5 * (g + x / g); return g; }
function energy() { local e = 0.0; foreach (i, b in bodies) { e += 0.5 * b.m * (b.vx * b.vx + b.vy * b.vy + b.vz * b.vz); for (local j = i + 1; j < bodies.len(); j++) { local c = bodies[j]; local dx = b.x - c.x, dy = b.y - c.y, dz = b.z - c.z; e -= b.m * c.m / sqrt_(dx * dx + dy * dy + dz * dz); } } return e; }
local px = 0.0, py = 0.0, pz = 0.0; foreach (b in bodies) { px += b.vx * b.m; py += b.vy * b.m; pz += b.vz * b.m; }
bodies[0].vx = -px / SOLAR_MASS; bodies[0].vy = -py / SOLAR_MASS; bodies[0].vz = -pz / SOLAR_MASS;
print(energy() + "\n");
function advance(dt) { local n = bodies.len(); for (local i = 0; i < n; i++) { local b = bodies[i]; for (local j = i + 1; j < n; j++) { local c = bodies[j]; local dx = b.x - c.x, dy = b.y - c.y, dz = b.z - c.z; local d2 = dx * dx + dy * dy + dz * dz; local mag = dt / (d2 * sqrt_(d2)); b.vx -= dx * c.m * mag; b.vy -= dy * c.m * mag; b.vz -= dz * c.m * mag; c.vx += dx * b.m * mag; c.vy += dy * b.m * mag; c.vz += dz * b.m * mag; } } foreach (b in bodies) { b.x += dt * b.vx; b.y += dt * b.vy; b.z += dt * b.vz; } }
for (local i = 0; i < 200; i++) advance(0.01);
print(energy() + "\n");
foreach (b in bodies) print(b.x + " " + b.y + " " + b.z + "\n");
