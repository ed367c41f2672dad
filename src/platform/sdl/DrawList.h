#pragma once
#include <SDL.h>

#include <functional>
#include <vector>

namespace sdl {

// A frame's drawing as plain values: the calls the renderer would make, recorded in order, so
// that a frame can be compared with the one before and only what changed drawn again.
//
// Why: without a GPU (SDL's software renderer, a virtual display) blending every picture of
// the screen sixty times a second costs far more than the game itself, while an idle screen
// changes in a few small places (a gauge, a walking spectator, a counter).
//
// The rules that keep a partial redraw identical to a whole one:
//  - a call's pixels depend only on its own values and on what lies beneath it, so replaying
//    every call in order, cut to a region, gives that region exactly as a whole redraw would;
//  - outside the changed region only calls that are the same, in the same order, as in the
//    previous frame draw, so those pixels are already right on the kept surface;
//  - textures are compared by address: the caches keep every texture of the previous frame
//    alive, so an address seen then cannot stand for another picture now.
class DrawList {
public:
    // Starts a frame for an output of this size (pixels); the clip is off.
    void Begin(int outputWidth, int outputHeight);

    // The clip the next calls are cut to (nullptr: the whole output).
    void SetClip(const SDL_Rect* clip);
    // The clip now, as SDL_RenderGetClipRect would give it; false when it is off.
    bool GetClip(SDL_Rect& clip) const;
    int outputWidth() const { return width_; }
    int outputHeight() const { return height_; }

    void Fill(const SDL_FRect& rect, SDL_Color color);
    // `tint` is the texture's colour and alpha modulation for this call.
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color tint,
              double angle = 0, SDL_RendererFlip flip = SDL_FLIP_NONE);
    void Geometry(SDL_Texture* texture, std::vector<SDL_Vertex> vertices, SDL_Color tint);

    // Draws every call.
    void Execute(SDL_Renderer* renderer) const;
    // Records what `draw` draws, within the renderer's output and clip, and draws it at once.
    static void DrawNow(SDL_Renderer* renderer, const std::function<void(DrawList&)>& draw);
    // Draws, over a surface that shows `previous`, what differs: the changed areas are cleared to
    // black and every call that reaches them is drawn again inside them. Gives those areas; none
    // when nothing changed (nothing drawn).
    std::vector<SDL_Rect> ExecuteChanges(SDL_Renderer* renderer, const DrawList& previous) const;

    std::size_t size() const { return ops_.size(); }

private:
    struct Op {
        enum class Kind { Fill, Copy, Geometry } kind = Kind::Fill;
        SDL_Texture* texture = nullptr;
        bool hasSource = false;
        SDL_Rect source{};
        SDL_FRect target{};
        SDL_Color color{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        std::vector<SDL_Vertex> vertices;
        SDL_Rect clip{};  // always set: the whole output when the clip is off
        SDL_Rect bounds{};  // the pixels it can touch (inside the clip); empty when none

        bool operator==(const Op& other) const;
    };

    void Add(Op op, SDL_FRect reach);
    static void Run(SDL_Renderer* renderer, const Op& op, const SDL_Rect& clip);

    int width_ = 0;
    int height_ = 0;
    bool clipOn_ = false;
    SDL_Rect clip_{};
    std::vector<Op> ops_;
};

}  // namespace sdl
