// text adventure style state machine with tables of rooms and commands
local rooms = {
  hall = { desc = "a long hall", exits = { north = "library", east = "kitchen" }, items = ["lamp"] },
  library = { desc = "dusty shelves", exits = { south = "hall" }, items = ["book", "key"] },
  kitchen = { desc = "a cold kitchen", exits = { west = "hall", down = "cellar" }, items = [] },
  cellar = { desc = "darkness", exits = { up = "kitchen" }, items = ["treasure"], locked = true }
};
local state = { room = "hall", inv = [], moves = 0 };
function cmd(line) {
  local parts = []; local cur = ""; foreach (c in line + " ") { if (c == ' ') { if (cur.len()) parts.push(cur); cur = ""; } else cur += c.tochar(); }
  if (!parts.len()) return "what?";
  local verb = parts[0], arg = parts.len() > 1 ? parts[1] : null; local r = rooms[state.room];
  switch (verb) {
    case "look": { local its = r.items.len() ? " items: " + r.items.reduce(@(a, b) a + "," + b) : ""; local ex = []; foreach (k, v in r.exits) ex.push(k); ex.sort(); return r.desc + its + " exits: " + ex.reduce(@(a, b) a + "," + b); }
    case "go": { if (!(arg in r.exits)) return "can't go " + arg; local dest = rooms[r.exits[arg]]; if ("locked" in dest && dest.locked) { if (state.inv.find("key") == null) return "locked"; dest.locked = false; } state.room = r.exits[arg]; state.moves++; return "you go " + arg; }
    case "take": { local i = r.items.find(arg); if (i == null) return "no " + arg; state.inv.push(r.items.remove(i)); return "taken " + arg; }
    case "inv": return state.inv.len() ? state.inv.reduce(@(a, b) a + " " + b) : "empty";
    default: return "unknown verb " + verb;
  }
}
foreach (l in ["look", "take lamp", "go east", "go down", "go west", "go north", "look", "take key", "take sword", "go south", "go east", "go down", "look", "take treasure", "inv", "dance", "", "go up"]) print("> " + l + "\n" + cmd(l) + "\n");
print("moves " + state.moves + "\n");
