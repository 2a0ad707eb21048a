// class registry with static factory, attributes and introspection
class Component </ tag = "base" /> { static registry = {}; name = null; constructor(n) { name = n; } function describe() { return getclass().getattributes(null).tag + ":" + name; } static function register(cls) { Component.registry[cls.getattributes(null).tag] <- cls; } static function make(tag, n) { if (!(tag in Component.registry)) throw "unknown component " + tag; return Component.registry[tag](n); } }
class Button extends Component </ tag = "button", clickable = true /> { clicks = 0; function click() { clicks++; return this; } }
class Label extends Component </ tag = "label" /> { text = ""; function set(t) { text = t; return this; } function describe() { return base.describe() + "='" + text + "'"; } }
Component.register(Button); Component.register(Label);
local ui = [Component.make("button", "ok"), Component.make("label", "title").set("Hello"), Component.make("button", "cancel").click().click()];
foreach (c in ui) print(c.describe() + (c instanceof Button ? " clicks=" + c.clicks : "") + "\n");
try { Component.make("slider", "x"); } catch (e) { print(e + "\n"); }
local tags = []; foreach (k, v in Component.registry) tags.push(k); tags.sort(); print(tags.len() + " " + tags[0] + " " + tags[1] + "\n");
print(("clickable" in Button.getattributes(null)) + " " + ("clickable" in Label.getattributes(null)) + " " + (Button.getbase() == Component) + "\n");
print((ui[0].getclass() == Button) + " " + (ui[1].getclass().getbase().getattributes(null).tag) + "\n");
