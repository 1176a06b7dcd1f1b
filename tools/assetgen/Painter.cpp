/*
 * Builds one painter table on first use and finds painters in it by name; paintInto fills a Frame
 * and runs the painter inside a box of a larger picture.
 */
#include "Painter.h"

namespace assetgen {

const PainterTable& painters() {
    static const PainterTable table = [] {
        PainterTable t;
        addCreaturePainters(t);
        addSceneryPainters(t);
        addGameplayPainters(t);
        addLinkPainters(t);
        addEffectPainters(t);
        addInterfacePainters(t);
        addPicturePainters(t);
        addEditorPainters(t);
        return t;
    }();
    return table;
}

const Painter* findPainter(std::string_view name) {
    const auto& t = painters();
    const auto it = t.find(name);
    // The pointer stays valid until exit, since the table is static and const.
    return it == t.end() ? nullptr : &it->second;
}

void paintInto(cairo_t* cr, std::string_view painter, const Params& params, double x, double y, double w, double h,
               int index, int count) {
    const Painter* p = findPainter(painter);
    // An unknown name or an empty box draws nothing and reports nothing.
    if (!p || w <= 0 || h <= 0) return;
    Frame f;
    f.name = std::string(painter);
    f.params = &params;
    f.index = index;
    f.count = count;
    f.w = w;
    f.h = h;
    scoped(cr, [&] {
        cairo_translate(cr, x, y);
        cairo_new_path(cr);
        p->paint(cr, f);
    });
}

} // namespace assetgen
