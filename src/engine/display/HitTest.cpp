/*
 * Finds what lies under a content point by walking the tree from the top child down, carrying the
 * composed transform along. The tap check runs the same walk at the centre of an object's bounds.
 */
#include "engine/display/HitTest.h"

#include "engine/display/Group.h"

namespace engine::display {
namespace {

bool shown(const DisplayObject& o) { return o.isVisible && o.alpha > 0; }

void collect(DisplayObject& obj, const Affine& toContent, Point content, std::vector<DisplayObject*>& out) {
    if (auto* g = dynamic_cast<Group*>(&obj)) {
        // Children on top are listed first.
        const auto& kids = g->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            DisplayObject& c = **it;
            const Affine m = toContent * c.localTransform();
            // isHitTestable does not rescue a hidden group; it counts for leaf objects only.
            if (dynamic_cast<Group*>(&c)) {
                if (shown(c)) collect(c, m, content, out);
            } else if (shown(c) || c.isHitTestable) {
                // The point is taken back into the leaf's own space, so rotation and scale need no
                // special handling.
                if (c.hitsLocal(m.inverse().apply(content))) out.push_back(&c);
            }
        }
    }
}

} // namespace

std::vector<DisplayObject*> hitTest(DisplayObject& root, Point content) {
    std::vector<DisplayObject*> out;
    if (!shown(root)) return out;
    collect(root, root.contentTransform(), content, out);
    return out;
}

bool canTapCentre(DisplayObject& root, const DisplayObject& target, Point* centre) {
    const Bounds b = target.contentBounds();
    const Point at{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    if (centre) *centre = at;
    // Every hit counts, not just the topmost, so an object covering target does not make this
    // false.
    for (const DisplayObject* hit : hitTest(root, at))
        for (const DisplayObject* o = hit; o; o = o->parent())
            if (o == &target) return true;
    return false;
}

} // namespace engine::display
