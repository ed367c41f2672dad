/*
 * Drawing calls are turned into Op values, each with its clip and the pixels it may touch, and
 * calls that can show nothing are dropped. Execute replays them all; ExecuteChanges compares them
 * with an earlier list, gathers the differing bounds into separate rectangles and replays only
 * what reaches those. Both go through Run, which sets the renderer state each call uses. Begin
 * must come first, since Add cuts every call to the output size it stores.
 */
#include "platform/sdl/DrawList.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool Same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool Same(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && Same(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Without an overlap the result is all zeros, which Empty recognises.
SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// A few separate rectangles that never overlap (an overlap would be drawn twice and blend
// twice): touching or overlapping ones are joined, and past a handful everything is one.
class Region {
public:
    // Joining makes the rectangle larger, so it may now reach ones already passed over; the scan
    // starts again until a whole pass joins nothing.
    void Add(SDL_Rect rect) {
        if (Empty(rect)) return;
        for (bool joined = true; joined;) {
            joined = false;
            for (auto it = rects_.begin(); it != rects_.end(); ++it) {
                // One pixel of margin makes rectangles that merely touch count as meeting:
                // {0,0,10,10} grows to cover x from -1 to 10, so a neighbour starting at x = 10 is
                // joined and one at 11 is not.
                const SDL_Rect grown{it->x - 1, it->y - 1, it->w + 2, it->h + 2};
                if (SDL_HasIntersection(&grown, &rect)) {
                    rect = Union(rect, *it);
                    rects_.erase(it);
                    joined = true;
                    // The erase has invalidated the iterator, so this pass cannot go on.
                    break;
                }
            }
        }
        rects_.push_back(rect);
        if (rects_.size() > kMaxRects) {
            SDL_Rect all = rects_.front();
            for (const SDL_Rect& r : rects_) all = Union(all, r);
            rects_ = {all};
        }
    }
    const std::vector<SDL_Rect>& rects() const { return rects_; }

private:
    static constexpr std::size_t kMaxRects = 8;
    std::vector<SDL_Rect> rects_;
};

}  // namespace

// Bounds are not compared because they follow from the target, angle, vertices and clip, which
// are. A field added to Op that alters its pixels must be compared here, or a change in it would
// not be redrawn.
bool DrawList::Op::operator==(const Op& other) const {
    if (kind != other.kind || texture != other.texture || hasSource != other.hasSource || !Same(target, other.target) ||
        !Same(color, other.color) || angle != other.angle || flip != other.flip || !Same(clip, other.clip) ||
        vertices.size() != other.vertices.size())
        return false;
    if (hasSource && !Same(source, other.source)) return false;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        if (!Same(vertices[i], other.vertices[i])) return false;
    return true;
}

void DrawList::Begin(int outputWidth, int outputHeight) {
    width_ = outputWidth;
    height_ = outputHeight;
    clipOn_ = false;
    ops_.clear();
}

void DrawList::SetClip(const SDL_Rect* clip) {
    clipOn_ = clip != nullptr;
    if (clip != nullptr) clip_ = *clip;
}

// When the clip is off, `clip` is left untouched; ClipToView relies on this by filling in the
// whole output beforehand.
bool DrawList::GetClip(SDL_Rect& clip) const {
    if (!clipOn_) return false;
    clip = clip_;
    return true;
}

void DrawList::Add(Op op, SDL_FRect reach) {
    const SDL_Rect whole{0, 0, width_, height_};
    op.clip = clipOn_ ? Intersection(clip_, whole) : whole;
    if (Empty(op.clip)) return;  // SDL draws nothing through an empty clip either
    // A pixel more on each side than the shape covers: SDL rounds float edges its own way.
    const int x0 = static_cast<int>(std::floor(reach.x)) - 1, y0 = static_cast<int>(std::floor(reach.y)) - 1;
    const int x1 = static_cast<int>(std::ceil(reach.x + reach.w)) + 1, y1 = static_cast<int>(std::ceil(reach.y + reach.h)) + 1;
    op.bounds = Intersection({x0, y0, x1 - x0, y1 - y0}, op.clip);
    // An unseen call is not recorded, so its changes cause no redraw.
    if (Empty(op.bounds)) return;
    ops_.push_back(std::move(op));
}

void DrawList::Fill(const SDL_FRect& rect, SDL_Color color) {
    Op op;
    op.kind = Op::Kind::Fill;
    op.target = rect;
    op.color = color;
    Add(std::move(op), rect);
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color tint, double angle,
                    SDL_RendererFlip flip) {
    if (texture == nullptr) return;
    Op op;
    op.kind = Op::Kind::Copy;
    op.texture = texture;
    op.hasSource = source != nullptr;
    if (source != nullptr) op.source = *source;
    op.target = target;
    op.color = tint;
    op.angle = angle;
    op.flip = flip;
    SDL_FRect reach = target;
    if (angle != 0) {  // turned about its centre: within the circle through its corners
        // A 30 by 40 target at the origin has radius 25, so its reach is {-10, -5, 50, 50} at any
        // angle.
        const float radius = std::hypot(target.w, target.h) / 2;
        reach = {target.x + target.w / 2 - radius, target.y + target.h / 2 - radius, 2 * radius, 2 * radius};
    }
    Add(std::move(op), reach);
}

// The reach is the box around all the vertices, worked out before they are moved into the op.
// Unlike Copy, this accepts a null texture, which SDL draws as plain coloured triangles.
void DrawList::Geometry(SDL_Texture* texture, std::vector<SDL_Vertex> vertices, SDL_Color tint) {
    if (vertices.empty()) return;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    Op op;
    op.kind = Op::Kind::Geometry;
    op.texture = texture;
    op.color = tint;
    op.vertices = std::move(vertices);
    Add(std::move(op), {x0, y0, x1 - x0, y1 - y0});
}

namespace {

// A texture keeps the blend mode of its own pixels (none for an opaque picture, which copies
// faster); a call that fades it blends, whatever the pixels are, and leaves the mode as it was.
class BlendWhileFaded {
public:
    BlendWhileFaded(SDL_Texture* texture, Uint8 alpha) : texture_(texture) {
        // An alpha of 255 needs no blending, and a mode other than none is left alone. In both
        // cases changed_ stays false and the destructor restores nothing.
        if (alpha == 255 || SDL_GetTextureBlendMode(texture, &kept_) != 0 || kept_ != SDL_BLENDMODE_NONE) return;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        changed_ = true;
    }
    ~BlendWhileFaded() {
        if (changed_) SDL_SetTextureBlendMode(texture_, kept_);
    }
    BlendWhileFaded(const BlendWhileFaded&) = delete;
    BlendWhileFaded& operator=(const BlendWhileFaded&) = delete;

private:
    SDL_Texture* texture_;
    SDL_BlendMode kept_ = SDL_BLENDMODE_NONE;
    bool changed_ = false;
};

}  // namespace

// `clip` is separate from op.clip so that ExecuteChanges can cut a call further, to one changed
// area.
void DrawList::Run(SDL_Renderer* renderer, const Op& op, const SDL_Rect& clip) {
    SDL_RenderSetClipRect(renderer, &clip);
    switch (op.kind) {
        case Op::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRectF(renderer, &op.target);
            break;
        case Op::Kind::Copy: {
            // Lives until the end of this case, so the texture's mode is put back only after the
            // copy is issued.
            const BlendWhileFaded blend(op.texture, op.color.a);
            SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
            SDL_SetTextureAlphaMod(op.texture, op.color.a);
            if (op.angle == 0 && op.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(renderer, op.texture, op.hasSource ? &op.source : nullptr, &op.target);
            else
                SDL_RenderCopyExF(renderer, op.texture, op.hasSource ? &op.source : nullptr, &op.target, op.angle, nullptr,
                                  op.flip);
            break;
        }
        case Op::Kind::Geometry: {
            const BlendWhileFaded blend(op.texture, op.color.a);
            SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
            SDL_SetTextureAlphaMod(op.texture, op.color.a);
            // With no index list, each three vertices in a row form a triangle.
            SDL_RenderGeometry(renderer, op.texture, op.vertices.data(), static_cast<int>(op.vertices.size()), nullptr, 0);
            break;
        }
    }
}

void DrawList::Execute(SDL_Renderer* renderer) const {
    for (const Op& op : ops_) Run(renderer, op, op.clip);
    SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawList::DrawNow(SDL_Renderer* renderer, const std::function<void(DrawList&)>& draw) {
    DrawList list;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    list.Begin(width, height);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    // Asked separately because SDL also gives an empty rectangle when clipping is off. The clip is
    // read before drawing since Execute ends by turning it off.
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    if (clipped) list.SetClip(&clip);
    draw(list);
    list.Execute(renderer);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
}

// The renderer's target must still hold the pixels of `previous`. A new output size redraws
// everything; equal counts are compared call by call; otherwise the common start and end are
// skipped.
std::vector<SDL_Rect> DrawList::ExecuteChanges(SDL_Renderer* renderer, const DrawList& previous) const {
    Region changed;
    if (width_ != previous.width_ || height_ != previous.height_) {
        changed.Add({0, 0, width_, height_});
    } else if (ops_.size() == previous.ops_.size()) {
        for (std::size_t i = 0; i < ops_.size(); ++i)
            if (!(ops_[i] == previous.ops_[i])) {
                // Both places count: the old one to wipe what was there, the new one to show what
                // is there now.
                changed.Add(ops_[i].bounds);
                changed.Add(previous.ops_[i].bounds);
            }
    } else {
        // Something appeared or went: what lies between the common start and the common end of
        // the two frames is new, in either.
        const std::size_t shorter = std::min(ops_.size(), previous.ops_.size());
        std::size_t head = 0;
        while (head < shorter && ops_[head] == previous.ops_[head]) ++head;
        // From A B C D to A B X C D, head is 2 and tail is 2, leaving only X. The limit of shorter
        // - head stops the two runs sharing a call: from A A to A A A, head is 2 and tail must
        // stay 0, or the third A would be missed.
        std::size_t tail = 0;
        while (tail < shorter - head && ops_[ops_.size() - 1 - tail] == previous.ops_[previous.ops_.size() - 1 - tail]) ++tail;
        for (std::size_t i = head; i < ops_.size() - tail; ++i) changed.Add(ops_[i].bounds);
        for (std::size_t i = head; i < previous.ops_.size() - tail; ++i) changed.Add(previous.ops_[i].bounds);
    }
    for (const SDL_Rect& area : changed.rects()) {
        SDL_RenderSetClipRect(renderer, &area);
        // Opaque black overwrites under either blend mode that Run sets for fills.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer, &area);
        // Replay starts from the first call because the clearing also wiped the unchanged layers
        // beneath. Cutting each call to the area keeps translucent ones from blending again over
        // the kept pixels around it.
        for (const Op& op : ops_)
            if (SDL_HasIntersection(&op.bounds, &area)) Run(renderer, op, Intersection(op.clip, area));
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    return changed.rects();
}

}  // namespace sdl
