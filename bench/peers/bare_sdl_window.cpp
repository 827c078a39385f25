// The floor of the side-by-side table: an SDL window of the game's size and nothing else.
// Still, it draws one frame and sleeps on events; after a click (or with --animate) it redraws
// the whole window 60 times a second (a bar sweeping over a cleared background), which is the
// least a frame of a game costs.

#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
    bool animate = argc > 1 && std::strcmp(argv[1], "--animate") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare SDL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return 1;
    int frame = 0;
    const auto draw = [&] {
        SDL_SetRenderDrawColor(renderer, 240, 220, 190, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 200, 90, 40, 255);
        const SDL_Rect bar{(frame * 4) % 540, 200, 60, 560};
        SDL_RenderFillRect(renderer, &bar);
        SDL_SetRenderDrawColor(renderer, 60, 120, 200, 255);
        const SDL_Rect box{100, 100, 340, 60};
        SDL_RenderFillRect(renderer, &box);
        SDL_SetRenderDrawColor(renderer, 90, 160, 80, 255);
        const SDL_Rect base{100, 800, 340, 60};
        SDL_RenderFillRect(renderer, &base);
        SDL_RenderPresent(renderer);
        ++frame;
    };
    draw();
    Uint64 next = SDL_GetTicks64() + 16;
    for (;;) {
        SDL_Event e;
        if (animate) {
            while (SDL_PollEvent(&e))
                if (e.type == SDL_QUIT) return 0;
            const Uint64 now = SDL_GetTicks64();
            if (now < next) SDL_Delay(static_cast<Uint32>(next - now));
            next += 16;
            draw();
        } else if (SDL_WaitEvent(&e)) {
            if (e.type == SDL_QUIT) return 0;
            if (e.type == SDL_MOUSEBUTTONUP) {
                animate = true;
                next = SDL_GetTicks64();
            }
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
        }
    }
}
