// INI-style config: write a file, parse it back into nested tables, query it
local text = "; comment line\n[general]\nname = Cart Reader\nversion = 3\nratio=0.75\n\n[device]\nport = /dev/ttyUSB0\nbaud = 115200\nenabled = true\n[empty]\n# another comment\n[paths]\nout = ./dumps\n";
local f = file("config.ini", "w"); foreach (c in text) f.writen(c, 'b'); f.close();
function readLines(path) { local f = file(path, "r"), lines = [], cur = ""; while (!f.eos()) { local c = f.readn('b'); if (c == '\n') { lines.push(cur); cur = ""; } else cur += c.tochar(); } if (cur.len()) lines.push(cur); f.close(); return lines; }
function trim(s) { local a = 0, b = s.len(); while (a < b && (s[a] == ' ' || s[a] == '\t')) a++; while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) b--; return s.slice(a, b); }
function convert(v) { if (v == "true") return true; if (v == "false") return false; local isNum = v.len() > 0; foreach (c in v) if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) isNum = false; if (isNum) return v.find(".") != null ? v.tofloat() : v.tointeger(); return v; }
local cfg = {}, section = null, errors = [];
foreach (n, line in readLines("config.ini")) {
  line = trim(line); if (line == "" || line[0] == ';' || line[0] == '#') continue;
  if (line[0] == '[') { section = line.slice(1, -1); cfg[section] <- {}; continue; }
  local eq = line.find("="); if (eq == null || section == null) { errors.push(n + 1); continue; }
  cfg[section][trim(line.slice(0, eq))] <- convert(trim(line.slice(eq + 1)));
}
local secs = []; foreach (k, v in cfg) secs.push(k); secs.sort();
foreach (s in secs) { local keys = []; foreach (k, v in cfg[s]) keys.push(k); keys.sort(); print("[" + s + "] " + keys.len() + "\n"); foreach (k in keys) print("  " + k + " = " + cfg[s][k] + " (" + typeof cfg[s][k] + ")\n"); }
print(cfg.device.baud / 100 + " " + cfg.general.ratio * 4 + " " + (cfg.device.enabled ? "on" : "off") + " errors " + errors.len() + "\n");
