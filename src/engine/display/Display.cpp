/*
 * Builds display objects, sets their position and passes them to adopt, which inserts them into
 * the given group or the stage and returns a weak handle. Shapes and text placed by their top-left
 * corner are shifted by half their size, because x and y mark their middle. When a sheet, frame or
 * image file is missing, the image constructors return an absent handle and insert nothing.
 */
#include "engine/display/Display.h"

#include "engine/Engine.h"
#include "engine/display/detail/Texture.h"

namespace engine::display {

// The current engine is consulted only when the parent names no group.
Group& parentOrStage(Parent parent) { return parent.group ? *parent.group : Engine::current().stage(); }

ObjRef<Group> newGroup(Parent parent) { return adopt(Engine::current().makeGroup(), parent); }

ObjRef<ImageGroup> newImageGroup(std::shared_ptr<ImageSheet>, Parent parent) {
    return adopt(std::make_shared<ImageGroup>(), parent);
}

ObjRef<Rect> newRect(double left, double top, double w, double h, Parent parent) {
    auto r = std::make_shared<Rect>(w, h);
    // x is the middle: left = 10 and w = 40 give 30.
    r->x = left + w / 2;
    r->y = top + h / 2;
    return adopt(std::move(r), parent);
}

ObjRef<RoundedRect> newRoundedRect(double left, double top, double w, double h, double radius, Parent parent) {
    auto r = std::make_shared<RoundedRect>(w, h, radius);
    r->x = left + w / 2;
    r->y = top + h / 2;
    return adopt(std::move(r), parent);
}

ObjRef<Circle> newCircle(double x, double y, double radius, Parent parent) {
    auto c = std::make_shared<Circle>(radius);
    c->x = x;
    c->y = y;
    return adopt(std::move(c), parent);
}

ObjRef<Line> newLine(double x1, double y1, double x2, double y2, Parent parent) {
    // Points are stored relative to the first end, which becomes the object's position: (10, 20)
    // to (40, 60) is kept as (0, 0), (30, 40) at x = 10, y = 20.
    auto l = std::make_shared<Line>(std::vector<Point>{{0, 0}, {x2 - x1, y2 - y1}});
    l->x = x1;
    l->y = y1;
    return adopt(std::move(l), parent);
}

ObjRef<Image> newImage(const std::shared_ptr<ImageSheet>& sheet, int frame, Parent parent) {
    // Checked here as well as in newImageRect, because the frame's size is asked for before that
    // call.
    if (!sheet || !sheet->frame(frame)) return {};
    return newImageRect(sheet, frame, sheet->frameWidth(frame), sheet->frameHeight(frame), parent);
}

ObjRef<Image> newImageRect(const std::shared_ptr<ImageSheet>& sheet, int frame, double w, double h, Parent parent) {
    if (!sheet || !sheet->frame(frame)) return {};
    return adopt(std::make_shared<Image>(sheet, frame, w, h), parent);
}

ObjRef<Image> newImage(const std::string& path, Parent parent) {
    auto tex = graphics::loadTexture(path);
    if (!tex) return {};
    const double w = tex->width(), h = tex->height();
    return adopt(std::make_shared<Image>(std::move(tex), w, h), parent);
}

ObjRef<Image> newImageRect(const std::string& path, double w, double h, Parent parent) {
    auto tex = graphics::loadTexture(path);
    if (!tex) return {};
    return adopt(std::make_shared<Image>(std::move(tex), w, h), parent);
}

ObjRef<Text> newText(const std::string& text, double left, double top, const std::string& font, double size,
                     Parent parent) {
    // The text must exist before it can be placed, since its width and height come from the
    // finished object. The shift uses the size at creation.
    auto t = std::make_shared<Text>(text, font, size);
    t->x = left + t->width() / 2;
    t->y = top + t->height() / 2;
    return adopt(std::move(t), parent);
}

// Loads the texture to learn that the file can be read and how large it is; the mask records just
// the path and size. On failure the object keeps the mask it had.
bool setMask(DisplayObject& obj, const std::string& path) {
    auto tex = graphics::loadTexture(path);
    if (!tex) return false;
    Mask m;
    m.file = path;
    m.width = tex->width();
    m.height = tex->height();
    obj.setMask(m);
    return true;
}

ObjRef<Sprite> newSprite(const std::shared_ptr<ImageSheet>& sheet, std::vector<SpriteSequence> sequences,
                         Parent parent) {
    if (!sheet) return {};
    return adopt(std::make_shared<Sprite>(sheet, std::move(sequences)), parent);
}

} // namespace engine::display
