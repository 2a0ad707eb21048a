// dates: leap years, day of week, days between, calendar
function isLeap(y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
local mdays = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];
function daysIn(y, m) { return m == 2 && isLeap(y) ? 29 : mdays[m - 1]; }
function dow(y, m, d) { local t = [0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4]; if (m < 3) y -= 1; return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7; }
function ordinal(y, m, d) { local n = d; for (local i = 1; i < m; i++) n += daysIn(y, i); return n; }
function epochDays(y, m, d) { local n = 0; for (local yy = 1970; yy < y; yy++) n += isLeap(yy) ? 366 : 365; return n + ordinal(y, m, d) - 1; }
local names = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"];
foreach (dt in [[2000, 1, 1], [1999, 12, 31], [2024, 2, 29], [1970, 1, 1], [2038, 1, 19], [1900, 3, 1]]) print(dt[0] + "-" + dt[1] + "-" + dt[2] + " " + names[dow(dt[0], dt[1], dt[2])] + " day " + ordinal(dt[0], dt[1], dt[2]) + " epoch " + epochDays(dt[0], dt[1], dt[2]) + "\n");
local leaps = []; for (local y = 1896; y <= 1912; y++) if (isLeap(y)) leaps.push(y); foreach (y in leaps) print(y + " "); print("\n");
print("secs at 2038-01-19: " + (epochDays(2038, 1, 19) * 86400) + " " + (epochDays(2038, 1, 19) * 86400 + 3 * 3600 + 14 * 60 + 8) + " " + (epochDays(2038, 1, 19) * 86400 + 3 * 3600 + 14 * 60 + 8 + 1) + "\n");
function cal(y, m) { print("     " + y + "-" + m + "\nSu Mo Tu We Th Fr Sa\n"); local first = dow(y, m, 1), line = ""; for (local i = 0; i < first; i++) line += "   "; for (local d = 1; d <= daysIn(y, m); d++) { line += (d < 10 ? " " : "") + d + " "; if ((first + d) % 7 == 0) { print(line + "\n"); line = ""; } } if (line.len()) print(line + "\n"); }
cal(2024, 2); cal(2023, 10);
