#include "engine/display/Dump.h"

#include <cmath>

#include "engine/core/NumText.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"

namespace engine::display {
namespace {

std::string num(double v) { return numToText(std::round(v * 100) / 100); }

// A text's content, quoted so a script can read it back: a quote or a
// backslash gets a backslash before it, a line break is written \n.
std::string quoted(const std::string& s) {
    std::string out = " text=\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

void dumpOne(const DisplayObject& o, int depth, const DumpNote& note, std::string& out) {
    const Point at = o.parent() ? o.parent()->contentTransform().apply({o.x, o.y}) : Point{o.x, o.y};
    const Bounds b = o.contentBounds();
    out += std::to_string(depth) + " " + o.kind();
    if (!o.id.empty()) out += " id=" + o.id;
    if (!o.name.empty()) out += " name=" + o.name;
    out += " x=" + num(at.x) + " y=" + num(at.y) + " w=" + num(b.width()) + " h=" + num(b.height()) +
           " alpha=" + num(o.alpha) + " visible=" + (o.isVisible ? "true" : "false") + (note ? note(o) : "");
    if (const auto* t = dynamic_cast<const Text*>(&o)) out += quoted(t->text());
    out += "\n";
    if (const auto* g = dynamic_cast<const Group*>(&o))
        for (const auto& c : g->children()) dumpOne(*c, depth + 1, note, out);
}

} // namespace

std::string dumpTree(const DisplayObject& root, const DumpNote& note) {
    std::string out;
    dumpOne(root, 0, note, out);
    return out;
}

} // namespace engine::display
