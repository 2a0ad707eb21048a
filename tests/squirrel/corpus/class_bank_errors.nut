class Account {
  static nextId = [1000];
  id = 0; owner = ""; balance = 0; history = null;
  constructor(owner, initial = 0) { this.owner = owner; id = nextId[0]++; balance = initial; history = []; if (initial) history.push(["open", initial]); }
  function deposit(amt) { if (amt <= 0) throw InvalidAmount(amt); balance += amt; history.push(["dep", amt]); return this; }
  function withdraw(amt) { if (amt > balance) throw Insufficient(this, amt); balance -= amt; history.push(["wd", amt]); return this; }
  function describe() { return "#" + id + " " + owner + ": " + balance; } function _tostring() { return describe(); }
}
class BankError { msg = ""; constructor(m) { msg = m; } function _tostring() { return typeof this + ": " + msg; } }
class InvalidAmount extends BankError { constructor(a) { base.constructor("invalid amount " + a); } function _typeof() { return "InvalidAmount"; } }
class Insufficient extends BankError { acct = null; constructor(ac, a) { acct = ac; base.constructor("need " + a + ", have " + ac.balance); } function _typeof() { return "Insufficient"; } }
class Savings extends Account { rate = 0.0; constructor(owner, initial, rate) { base.constructor(owner, initial); this.rate = rate; } function accrue() { local i = (balance * rate).tointeger(); deposit(i); return i; } function describe() { return base.describe() + " (savings " + rate + ")"; } }
local accts = [Account("ann", 100), Savings("bob", 1000, 0.05), Account("cid")];
foreach (a in accts) print(a + "\n");
local ops = [[0, "deposit", 50], [1, "withdraw", 2000], [2, "deposit", -5], [2, "deposit", 30], [0, "withdraw", 149], [1, "accrue", null], [1, "accrue", null]];
foreach (op in ops) {
  local a = accts[op[0]];
  try { local r = op[2] == null ? a[op[1]]() : a[op[1]](op[2]); print("ok " + op[1] + " -> " + r + "\n"); }
  catch (e) { if (e instanceof Insufficient) print("INSUFFICIENT " + e + " acct=" + e.acct.id + "\n"); else if (e instanceof BankError) print("BANK " + e + "\n"); else print("OTHER " + e + "\n"); }
}
foreach (a in accts) { local s = a + " |"; foreach (h in a.history) s += " " + h[0] + ":" + h[1]; print(s + "\n"); }
print((accts[1] instanceof Account) + " " + (accts[1] instanceof Savings) + " " + (accts[0] instanceof Savings) + " " + Account.nextId[0] + "\n");
local total = accts.reduce(@(s, a) (typeof s == "integer" ? s : s.balance) + a.balance); print("total " + total + "\n");
